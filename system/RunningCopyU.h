#pragma once
// Lets a second start reach the copy that already runs on the same data folder. The running copy listens on a
// local socket named after the data folder; a second start knocks on it and ends, and the running copy shows
// itself. Only the user's own processes may knock.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <vector>

class QSocketNotifier;

class TRunningCopy final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TRunningCopy)

public:
    explicit TRunningCopy(QObject* parent = nullptr);
    // Removes the socket file while it is still the one this copy made.
    ~TRunningCopy() override;

    // Listens for knocks on folder's socket; call only while holding the folder. A socket left behind by a
    // copy that died is replaced. Returns false when the socket cannot be made.
    bool Listen(const QString& folder);
    // Asks the copy listening on folder's socket to show itself. Returns false when no copy took the whole
    // knock within timeoutMs. Touches no file.
    static bool Knock(const QString& folder, int timeoutMs = 2000);

    // The socket's name: the user's runtime folder ($XDG_RUNTIME_DIR, else the temporary folder) and a key
    // made of the data folder's path with its links resolved, so that every path to the folder knocks at
    // the same door.
    static QString SocketName(const QString& folder);

signals:
    void ShowRequested();

private:
    // A connection that may carry a knock: read a little at a time as it arrives, never waited for.
    struct TVisitor
    {
        int fd;
        QSocketNotifier* notifier;
        QByteArray line;
    };

    void StopListening();
    void Admit();
    void Hear(QSocketNotifier* notifier);
    void Drop(QSocketNotifier* notifier);
    std::vector<TVisitor>::iterator Find(QSocketNotifier* notifier);

    int listener_ = -1;
    QSocketNotifier* doorbell_ = nullptr;
    // The socket file as this copy made it, so that the file of a later copy is never removed by this one.
    QByteArray path_;
    quint64 device_ = 0;
    quint64 inode_ = 0;
    std::vector<TVisitor> visitors_;
};
