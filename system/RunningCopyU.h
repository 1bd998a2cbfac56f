#pragma once
// Lets a second start reach the copy that already runs on the same data folder. The running copy listens on a
// local socket named after the data folder; a second start knocks on it and ends, and the running copy shows
// itself. Only the user's own processes may knock.

#include <QObject>
#include <QString>

#include <memory>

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

    // The socket's name: on Linux in the user's runtime folder ($XDG_RUNTIME_DIR, else the temporary
    // folder), on Windows a pipe of the user's session; with a key made of the data folder's path with its
    // links resolved, so that every path to the folder knocks at the same door.
    static QString SocketName(const QString& folder);

signals:
    void ShowRequested();

private:
    // The listening end, in the platform's own terms.
    class TDoor;
    std::unique_ptr<TDoor> door_;
};
