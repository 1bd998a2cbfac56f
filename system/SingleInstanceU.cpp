#include "system/SingleInstanceU.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
class TFolderLock final : public TSingleInstance
{
public:
    ~TFolderLock() override { Release(); }

    bool Claim(const QString& folder) override
    {
        Release();
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(QStringLiteral("stickora.lock")));
        // Not inherited by the programs that the system actions start, which would otherwise hold the
        // lock after this copy has ended.
        fd_ = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0)
            fd_ = open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0)
            return true;
        // flock belongs to the open file, not to the process: a second open of the same file is kept out
        // even within one process, and the lock goes with the last descriptor when the process ends.
        int result;
        do
            result = flock(fd_, LOCK_EX | LOCK_NB);
        while (result != 0 && errno == EINTR);
        if (result == 0)
            return true;
        const bool held = errno == EWOULDBLOCK;
        Release();
        return !held;
    }

private:
    void Release()
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
    }

    int fd_ = -1;
};
}

std::unique_ptr<TSingleInstance> CreateSingleInstance()
{
    return std::make_unique<TFolderLock>();
}
