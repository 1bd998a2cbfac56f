/*
 * Maps groups of related Windows codes onto one C library error number each, e.g. both sharing and
 * lock violations onto EBUSY. FailWithLastError reads GetLastError, so it has to run before any
 * other call can overwrite the calling thread's last error.
 */
#include "base/WindowsErrorU.h"

#include <cerrno>
#include <windows.h>

QString WindowsErrorText(unsigned long error)
{
    // Qt reads the number as a Windows error code on Windows.
    return qt_error_string(int(error)).trimmed();
}

int ErrnoOfWindowsError(unsigned long error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_BUSY:
        return EBUSY;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_CANT_RESOLVE_FILENAME:
        return ELOOP;
    // Every unlisted code becomes EIO, so the result is never 0.
    default:
        return EIO;
    }
}

bool FailWithLastError()
{
    errno = ErrnoOfWindowsError(GetLastError());
    return false;
}
