#pragma once
// Lets a second start reach the copy that already runs on the same data folder. The running copy opens a door
// named after the data folder (on Linux a name on the user's session bus, on Windows a pipe of the user's
// session); a second start knocks on it and ends, and the running copy shows itself. Only the user's own
// processes may knock.

#include <QObject>
#include <QString>

#include <memory>

class TRunningCopy final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TRunningCopy)

public:
    explicit TRunningCopy(QObject* parent = nullptr);
    // Closes the door.
    ~TRunningCopy() override;

    // Listens for knocks on folder's door; call only while holding the folder. Returns false when the door
    // cannot be opened (on Linux: no session bus).
    bool Listen(const QString& folder);
    // Asks the copy listening on folder's door to show itself. Returns false when no copy took the knock
    // within timeoutMs. Touches no file.
    static bool Knock(const QString& folder, int timeoutMs = 2000);

    // The door's name, with a key made of the data folder's path with its links resolved, so that every path
    // to the folder knocks at the same door.
    static QString DoorName(const QString& folder);

signals:
    void ShowRequested();

private:
    // 16 hex digits of a hash of folder's path with its links resolved, the letters' case folded where the
    // file system ignores it: the same for every path to the folder, as its lock sees it.
    static QString FolderKey(const QString& folder, Qt::CaseSensitivity paths);

    // The listening end, in the platform's own terms.
    class TDoor;
    std::unique_ptr<TDoor> door_;
};
