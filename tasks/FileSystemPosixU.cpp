/*
 * Implements the file system calls on POSIX by turning each path into bytes with QFile::encodeName
 * and calling the system directly. TFolderHandle keeps a directory descriptor, and its Facts,
 * Remove, MoveIn and MoveOut, like TReadableFile, reach names through the *at calls relative to
 * that descriptor. TNewFile is made with O_EXCL, written and synced, then kept or unlinked by its
 * destructor. Plain calls report failure by returning false with errno left by the system call,
 * while the readers throw EError.
 */
#include "tasks/FileSystemU.h"

#include "base/ErrorU.h"
#include "base/SystemReasonU.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Throws with the text of the current errno, so it must run before any other call that may change
// errno.
[[noreturn]] void ThrowSystemError()
{
    throw EError(SystemReasonText(errno));
}

// The type comes from st_mode as lstat or fstatat gave it, so a link reports Link and neither
// Regular nor Folder; only whole seconds of the modification time are kept.
TPathFacts FactsOf(const struct stat& info)
{
    TPathFacts facts;
    facts.Exists = true;
    facts.Regular = S_ISREG(info.st_mode);
    facts.Folder = S_ISDIR(info.st_mode);
    facts.Link = S_ISLNK(info.st_mode);
    facts.ModifiedSecs = info.st_mtim.tv_sec;
    return facts;
}

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}
}

TPathFacts PathFacts(const QString& path)
{
    struct stat info {};
    // On any failure, a missing name included, every fact is false and errno is left by lstat.
    return ::lstat(Native(path).constData(), &info) == 0 ? FactsOf(info) : TPathFacts();
}

bool RenamePath(const QString& from, const QString& to)
{
    return ::rename(Native(from).constData(), Native(to).constData()) == 0;
}

bool RemovePath(const QString& path)
{
    return ::unlink(Native(path).constData()) == 0;
}

bool MakeFolder(const QString& path)
{
    // The mode is still reduced by the process's umask; EEXIST counts as success whatever kind of
    // entry holds the name.
    return ::mkdir(Native(path).constData(), 0777) == 0 || errno == EEXIST;
}

QString FileNameText(const QByteArray& name)
{
    return QFile::decodeName(name);
}

QByteArray FileNameBytes(const QString& name)
{
    return QFile::encodeName(name);
}

TFolderHandle::TFolderHandle(const QString& path, bool followLink)
    : path_(path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'))
{
    // path_ gets the trailing slash but the open uses the path as given; O_DIRECTORY makes a file
    // fail with ENOTDIR and O_NOFOLLOW refuses a link, and on failure handle_ stays closed with
    // errno set by open.
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (fd >= 0)
        handle_ = fd;
}

TFolderHandle::~TFolderHandle()
{
    if (IsOpen())
        ::close(int(handle_));
}

void TFolderHandle::ForEachName(const std::function<void(const char*, size_t, bool)>& visit) const
{
    // The listing reads through a descriptor of its own, so the folder's stays free for the other calls.
    const int listing = IsOpen() ? ::dup(int(handle_)) : -1;
    // fdopendir takes over listing and closedir later closes it, so listing needs its own close
    // only when fdopendir fails; a dup shares its offset with handle_, hence the rewind before
    // reading.
    DIR* const dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    ::rewinddir(dir);
    while (const dirent* const entry = ::readdir(dir)) {
        const size_t length = std::strlen(entry->d_name);
        if ((length == 1 && entry->d_name[0] == '.') || (length == 2 && std::strcmp(entry->d_name, "..") == 0))
            continue;
        // Where d_type is DT_UNKNOWN, fstatat without following gives the type, and if that fails
        // the name counts as not a folder; a link to a folder is never reported as a folder.
        bool folder = entry->d_type == DT_DIR;
        struct stat info {};
        if (entry->d_type == DT_UNKNOWN && ::fstatat(int(handle_), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0)
            folder = S_ISDIR(info.st_mode);
        visit(entry->d_name, length, folder);
    }
    ::closedir(dir);
}

TPathFacts TFolderHandle::Facts(const QByteArray& name) const
{
    struct stat info {};
    return ::fstatat(int(handle_), name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 ? FactsOf(info) : TPathFacts();
}

bool TFolderHandle::Remove(const QByteArray& name) const
{
    return ::unlinkat(int(handle_), name.constData(), 0) == 0;
}

bool TFolderHandle::MoveIn(const QString& fromPath, const QByteArray& name) const
{
    return ::renameat(AT_FDCWD, Native(fromPath).constData(), int(handle_), name.constData()) == 0;
}

bool TFolderHandle::MoveOut(const QByteArray& name, const QString& toPath) const
{
    return ::renameat(int(handle_), name.constData(), AT_FDCWD, Native(toPath).constData()) == 0;
}

TReadableFile::TReadableFile(const TFolderHandle* folder, const QByteArray& name)
{
    // The checks look at what was opened, not at the name, so nothing can be swapped in between; a link in
    // the file's place is not followed (ELOOP), and a pipe does not hold the open until a writer comes.
    const int at = folder && folder->IsOpen() ? int(folder->handle_) : AT_FDCWD;
    // With a folder that failed to open, the name is joined to the folder's path and opened from
    // the current directory; with no folder, name is the path itself.
    const QByteArray path = folder && !folder->IsOpen() ? FileNameBytes(folder->Path()) + name : name;
    const int fd = ::openat(at, path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ELOOP)
            throw EError(NotRegularFileText());
        ThrowSystemError();
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // errno is saved first because close may overwrite it.
        const int error = errno;
        ::close(fd);
        throw EError(SystemReasonText(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw EError(NotRegularFileText());
    }
    handle_ = fd;
    size_ = info.st_size;
}

TReadableFile::~TReadableFile()
{
    ::close(int(handle_));
}

qint64 TReadableFile::ReadSome(char* into, qint64 count)
{
    for (;;) {
        // A read interrupted by a signal (EINTR) is tried again; 0 means the end of the file.
        const ssize_t read = ::read(int(handle_), into, size_t(count));
        if (read >= 0)
            return read;
        if (errno != EINTR)
            ThrowSystemError();
    }
}

bool TNewFile::Create(const QString& path)
{
    // O_EXCL with O_CREAT fails with EEXIST on any existing name, a dangling link included; 0666
    // is reduced by the umask.
    const int fd = ::open(Native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // path_ is set only once the file exists, so the destructor never unlinks a file this object
    // did not make.
    path_ = path;
    handle_ = fd;
    return true;
}

TNewFile::~TNewFile()
{
    if (handle_ >= 0)
        ::close(int(handle_));
    // Without Keep, the file is unlinked even after a successful Close.
    if (!path_.isEmpty() && !kept_)
        ::unlink(Native(path_).constData());
}

void TNewFile::TakeRightsOf(const QString& path)
{
    struct stat old {};
    // lstat keeps a link at path from lending its target's rights, and & 07777 keeps the
    // permission, setuid, setgid and sticky bits; otherwise the file keeps the rights it was made
    // with.
    if (::lstat(Native(path).constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(int(handle_), old.st_mode & 07777);
}

bool TNewFile::WriteAndFlush(const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(int(handle_), bytes.constData() + written, size_t(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        // A short write continues where it stopped; a write of 0 bytes gets ENOSPC so the caller
        // still has a reason.
        if (count <= 0) {
            if (count == 0)
                errno = ENOSPC;
            return false;
        }
        written += count;
    }
    return ::fsync(int(handle_)) == 0;
}

bool TNewFile::Close()
{
    const int fd = int(handle_);
    // handle_ is cleared first so the destructor does not close the descriptor a second time,
    // whatever close returns.
    handle_ = -1;
    return ::close(fd) == 0;
}
