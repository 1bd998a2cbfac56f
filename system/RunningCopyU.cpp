#include "system/RunningCopyU.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {
const QByteArray knock = "pokaz\n";
// A knock is one short line, sent at once: a visitor that says more, or nothing for this long, is let go,
// and so is the longest-waiting one when too many wait.
constexpr qsizetype longestLine = 64;
constexpr int silentLimitMs = 1000;
constexpr std::size_t mostVisitors = 8;

QString RuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QDir(runtime).exists() ? runtime : QDir::tempPath();
}

// False when the path does not fit an address with its closing zero.
bool MakeAddress(const QByteArray& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

int OpenSocket()
{
    return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// Waits until fd is ready for events or the deadline passes.
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    pollfd watched {fd, events, 0};
    for (;;) {
        const int ready = poll(&watched, 1, int(std::min<qint64>(deadline.remainingTime(), INT_MAX)));
        if (ready >= 0)
            return ready > 0;
        if (errno != EINTR)
            return false;
    }
}

bool ConnectWithin(int fd, const sockaddr_un& address, const QDeadlineTimer& deadline)
{
    for (;;) {
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return true;
        if (errno == EAGAIN) {
            // The running copy's queue is full; it may take the waiting ones in a moment.
            if (deadline.hasExpired())
                return false;
            const qint64 left = deadline.remainingTime();
            poll(nullptr, 0, left < 0 ? 20 : int(std::min<qint64>(left, 20)));
            continue;
        }
        if (errno != EINPROGRESS && errno != EINTR)
            return false;
        int error = 0;
        socklen_t size = sizeof error;
        return WaitFor(fd, POLLOUT, deadline) && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
}

bool SendWithin(int fd, const QByteArray& data, const QDeadlineTimer& deadline)
{
    qsizetype sent = 0;
    while (sent < data.size()) {
        // A copy that hangs up on us must not end this one with SIGPIPE.
        const ssize_t now = send(fd, data.constData() + sent, std::size_t(data.size() - sent), MSG_NOSIGNAL);
        if (now >= 0)
            sent += now;
        else if (errno == EAGAIN) {
            if (!WaitFor(fd, POLLOUT, deadline))
                return false;
        } else if (errno != EINTR)
            return false;
    }
    return true;
}

bool IsOwnUser(int fd)
{
    ucred peer {};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer && peer.uid == getuid();
}
}

// A local socket file with the user's rights only; a visitor of another user is turned away unheard.
class TRunningCopy::TDoor
{
public:
    explicit TDoor(TRunningCopy& owner) : owner_(owner) { }
    // Removes the socket file while it is still the one this copy made.
    ~TDoor();
    Q_DISABLE_COPY_MOVE(TDoor)

    bool Open(const QByteArray& path);

private:
    // A connection that may carry a knock: read a little at a time as it arrives, never waited for.
    struct TVisitor
    {
        int fd;
        QSocketNotifier* notifier;
        QByteArray line;
    };

    void Admit();
    void Hear(QSocketNotifier* notifier);
    void Drop(QSocketNotifier* notifier);
    std::vector<TVisitor>::iterator Find(QSocketNotifier* notifier);

    TRunningCopy& owner_;
    int listener_ = -1;
    QSocketNotifier* doorbell_ = nullptr;
    // The socket file as this copy made it, so that the file of a later copy is never removed by this one.
    QByteArray path_;
    quint64 device_ = 0;
    quint64 inode_ = 0;
    std::vector<TVisitor> visitors_;
};

TRunningCopy::TRunningCopy(QObject* parent) : QObject(parent) { }

TRunningCopy::~TRunningCopy() = default;

QString TRunningCopy::SocketName(const QString& folder)
{
    // The folder itself, whatever path leads to it, as the lock of the data folder sees it.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QString key = canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
    return RuntimeFolder() + QStringLiteral("/stickora-") + QString::fromLatin1(hash.toHex().left(16))
        + QStringLiteral(".socket");
}

bool TRunningCopy::Listen(const QString& folder)
{
    door_.reset();
    auto door = std::make_unique<TDoor>(*this);
    if (!door->Open(QFile::encodeName(SocketName(folder))))
        return false;
    door_ = std::move(door);
    return true;
}

bool TRunningCopy::TDoor::Open(const QByteArray& path)
{
    sockaddr_un address;
    if (!MakeAddress(path, address))
        return false;
    listener_ = OpenSocket();
    if (listener_ < 0)
        return false;
    // The file takes the socket's own mode when it is made, so it is never open to others, not even for a
    // moment in a shared temporary folder; a chmod after bind would also follow a link put in its place.
    // The caller holds the folder, so a socket that is there belongs to a copy that died.
    struct stat made;
    if (fchmod(listener_, S_IRUSR | S_IWUSR) != 0 || (unlink(path.constData()) != 0 && errno != ENOENT)
        || bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || lstat(path.constData(), &made) != 0 || listen(listener_, SOMAXCONN) != 0) {
        close(listener_);
        listener_ = -1;
        return false;
    }
    path_ = path;
    device_ = made.st_dev;
    inode_ = made.st_ino;
    doorbell_ = new QSocketNotifier(listener_, QSocketNotifier::Read);
    QObject::connect(doorbell_, &QSocketNotifier::activated, &owner_, [this] { Admit(); });
    return true;
}

TRunningCopy::TDoor::~TDoor()
{
    while (!visitors_.empty()) {
        delete visitors_.back().notifier;
        close(visitors_.back().fd);
        visitors_.pop_back();
    }
    if (listener_ < 0)
        return;
    delete doorbell_;
    doorbell_ = nullptr;
    close(listener_);
    listener_ = -1;
    // A later copy that replaced the file keeps it.
    struct stat now;
    if (lstat(path_.constData(), &now) == 0 && now.st_dev == device_ && now.st_ino == inode_)
        unlink(path_.constData());
}

void TRunningCopy::TDoor::Admit()
{
    for (;;) {
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            // Out of descriptors, say: the waiting visitor would wake the listener again at once, so it
            // rests a moment instead of spinning.
            if (errno != EAGAIN) {
                doorbell_->setEnabled(false);
                QTimer::singleShot(100, doorbell_, [this] { doorbell_->setEnabled(true); });
            }
            return;
        }
        if (!IsOwnUser(fd)) {
            close(fd);
            continue;
        }
        if (visitors_.size() >= mostVisitors)
            Drop(visitors_.front().notifier);
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
        visitors_.push_back({fd, notifier, {}});
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this, notifier] { Hear(notifier); });
        // The timer goes with the notifier, so it never fires for a later visitor.
        QTimer::singleShot(silentLimitMs, notifier, [this, notifier] { Drop(notifier); });
    }
}

void TRunningCopy::TDoor::Hear(QSocketNotifier* notifier)
{
    const auto visitor = Find(notifier);
    if (visitor == visitors_.end())
        return;
    char chunk[longestLine];
    for (;;) {
        const ssize_t got = recv(visitor->fd, chunk, std::size_t(longestLine - visitor->line.size()), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno == EAGAIN)
            return;
        if (got > 0)
            visitor->line.append(chunk, got);
        const qsizetype end = visitor->line.indexOf('\n');
        if (got > 0 && end < 0 && visitor->line.size() < longestLine)
            continue;
        // A whole line, a line too long, the end of the connection or an error: the visit is over.
        // Anything else on the socket is ignored.
        const bool knocked = end >= 0 && visitor->line.left(end + 1) == knock;
        Drop(notifier);
        if (knocked)
            emit owner_.ShowRequested();
        return;
    }
}

std::vector<TRunningCopy::TDoor::TVisitor>::iterator TRunningCopy::TDoor::Find(QSocketNotifier* notifier)
{
    return std::find_if(visitors_.begin(), visitors_.end(),
                        [notifier](const TVisitor& visitor) { return visitor.notifier == notifier; });
}

void TRunningCopy::TDoor::Drop(QSocketNotifier* notifier)
{
    const auto visitor = Find(notifier);
    if (visitor == visitors_.end())
        return;
    // The notifier may be the one whose signal is being handled.
    notifier->setEnabled(false);
    notifier->deleteLater();
    close(visitor->fd);
    visitors_.erase(visitor);
}

bool TRunningCopy::Knock(const QString& folder, int timeoutMs)
{
    sockaddr_un address;
    if (!MakeAddress(QFile::encodeName(SocketName(folder)), address))
        return false;
    const int fd = OpenSocket();
    if (fd < 0)
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    const bool knocked = ConnectWithin(fd, address, deadline) && SendWithin(fd, knock, deadline);
    close(fd);
    return knocked;
}
