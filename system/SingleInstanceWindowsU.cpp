#include "system/SingleInstanceU.h"

#include <QDir>

#include <windows.h>

namespace {
HANDLE OpenFolder(const QString& folder)
{
    return CreateFileW(QDir::toNativeSeparators(folder).toStdWString().c_str(), 0,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool SameFile(HANDLE a, HANDLE b)
{
    BY_HANDLE_FILE_INFORMATION first {}, second {};
    return GetFileInformationByHandle(a, &first) && GetFileInformationByHandle(b, &second)
        && first.dwVolumeSerialNumber == second.dwVolumeSerialNumber && first.nFileIndexHigh == second.nFileIndexHigh
        && first.nFileIndexLow == second.nFileIndexLow;
}

// Windows locks files, not folders: the lock is a byte of a hidden file in the data folder, held for as long
// as this copy runs. The system drops it when the copy ends, also when it dies. The held folder is kept open
// to tell later whether its path still names it.
class TLockFile final : public TSingleInstance
{
public:
    ~TLockFile() override { Release(); }

    bool Claim(const QString& folder) override
    {
        Release();
        unclaimable_ = false;
        folder_ = OpenFolder(folder);
        const QString path = QDir(folder).filePath(QStringLiteral("stickora.lock"));
        lock_ = CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (folder_ == INVALID_HANDLE_VALUE || lock_ == INVALID_HANDLE_VALUE) {
            // A folder where no file can be made cannot be written to either.
            Release();
            unclaimable_ = true;
            return true;
        }
        OVERLAPPED start {};
        if (LockFileEx(lock_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start))
            return true;
        const bool held = GetLastError() == ERROR_LOCK_VIOLATION;
        Release();
        return !held;
    }

    bool Holds(const QString& folder) const override
    {
        if (folder_ == INVALID_HANDLE_VALUE)
            return unclaimable_;
        const HANDLE now = OpenFolder(folder);
        if (now == INVALID_HANDLE_VALUE)
            return false;
        const bool same = SameFile(folder_, now);
        CloseHandle(now);
        return same;
    }

private:
    void Release()
    {
        for (HANDLE* handle : {&lock_, &folder_}) {
            if (*handle != INVALID_HANDLE_VALUE)
                CloseHandle(*handle);
            *handle = INVALID_HANDLE_VALUE;
        }
    }

    HANDLE folder_ = INVALID_HANDLE_VALUE;
    HANDLE lock_ = INVALID_HANDLE_VALUE;
    bool unclaimable_ = false;
};
}

std::unique_ptr<TSingleInstance> CreateSingleInstance()
{
    return std::make_unique<TLockFile>();
}
