#include "system/SingleInstanceU.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>

namespace {
class TLockFileInstance final : public TSingleInstance
{
public:
    bool Claim(const QString& folder) override
    {
        const QByteArray key = QCryptographicHash::hash(QDir::cleanPath(folder).toUtf8(), QCryptographicHash::Sha1);
        lock_ = std::make_unique<QLockFile>(RuntimeFolder() + QStringLiteral("/stickora-")
                                            + QString::fromLatin1(key.toHex().left(16)) + QStringLiteral(".lock"));
        // Held for the program's whole life: the age of the lock never makes it stale, only its owner's death.
        lock_->setStaleLockTime(0);
        return lock_->tryLock(0);
    }

private:
    static QString RuntimeFolder()
    {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        return !runtime.isEmpty() && QDir(runtime).exists() ? runtime : QDir::tempPath();
    }

    std::unique_ptr<QLockFile> lock_;
};
}

std::unique_ptr<TSingleInstance> CreateSingleInstance()
{
    return std::make_unique<TLockFileInstance>();
}
