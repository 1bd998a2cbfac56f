#include "system/SingleInstanceU.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
class TFolderLock final : public TSingleInstance
{
public:
    ~TFolderLock() override { Release(); }

    bool Claim(const QString& folder) override
    {
        Release();
        unclaimable_ = false;
        // Not inherited by the programs that the system actions start, which would otherwise hold the
        // lock after this copy has ended.
        fd_ = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) {
            unclaimable_ = true;
            return true;
        }
        // flock belongs to the open file, not to the process: a second open of the same folder is kept out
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

    bool Holds(const QString& folder) const override
    {
        if (fd_ < 0)
            return unclaimable_;
        struct stat held {}, now {};
        return fstat(fd_, &held) == 0 && stat(QFile::encodeName(folder).constData(), &now) == 0
            && held.st_dev == now.st_dev && held.st_ino == now.st_ino;
    }

private:
    void Release()
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
    }

    int fd_ = -1;
    bool unclaimable_ = false;
};
}

std::unique_ptr<TSingleInstance> CreateSingleInstance()
{
    return std::make_unique<TFolderLock>();
}
