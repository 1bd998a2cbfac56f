/*
 * Implements the same file system calls on Windows through the wide-character API, with native
 * separators in paths and file names held as UTF-8 bytes. TFolderHandle holds the folder open, but
 * reaches its files by joining path_ and the name, so its Facts, Remove, MoveIn and MoveOut go
 * through the plain path calls. Renames and deletes are retried while another process briefly
 * holds the file. Failures go through FailWithLastError or ErrnoOfWindowsError, and the readers
 * throw EError.
 */
#include "tasks/FileSystemU.h"

#include "base/ErrorU.h"
#include "base/SystemReasonU.h"
#include "base/WindowsErrorU.h"

#include <QDir>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <windows.h>

namespace {
// Windows has no openat(): a file in a held folder is reached by the folder's path, which the held handle
// keeps from being renamed or deleted meanwhile (it is opened without sharing deletion).
std::wstring Wide(const QString& path)
{
    // Only turns '/' into '\'; a relative path stays relative.
    return QDir::toNativeSeparators(path).toStdWString();
}

QString PathOf(const QString& folder, const QByteArray& name)
{
    // path_ always ends in '/', so the name is appended with no separator.
    return folder + FileNameText(name);
}

constexpr DWORD reparse = FILE_ATTRIBUTE_REPARSE_POINT;

qint64 UnixSeconds(const FILETIME& time)
{
    const quint64 ticks = (quint64(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    // FILETIME counts 100-nanosecond ticks since 1601, so dividing by 10^7 gives seconds, and
    // 11644473600 seconds span 1601 to 1970: 116444736000000000 ticks give 11644473600 −
    // 11644473600 = 0.
    return qint64(ticks / 10000000) - 11644473600LL;
}

TPathFacts FactsOf(DWORD attributes, const FILETIME& written)
{
    TPathFacts facts;
    facts.Exists = true;
    // A reparse point counts only as a link, even when it also carries the directory bit.
    facts.Link = attributes & reparse;
    facts.Folder = !facts.Link && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    // A device counts as neither a folder nor a regular file.
    facts.Regular = !facts.Link && !facts.Folder && !(attributes & FILE_ATTRIBUTE_DEVICE);
    facts.ModifiedSecs = UnixSeconds(written);
    return facts;
}

// A virus scanner, an indexer or a sync client may hold a file open for a moment just after it was
// written: a replace that meets such a file tries again for up to about two seconds before it fails.
template<class Attempt> bool RetriedWhileHeld(Attempt attempt)
{
    for (int round = 0;; ++round) {
        if (attempt())
            return true;
        const DWORD error = GetLastError();
        // Round 0 is the first attempt, so there are 41 tries and 40 sleeps of 50 ms, about two
        // seconds; any other error fails at once.
        if (round == 40
            || (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED && error != ERROR_LOCK_VIOLATION))
            return FailWithLastError();
        QThread::msleep(50);
    }
}

HANDLE AsHandle(qintptr handle)
{
    return reinterpret_cast<HANDLE>(handle);
}
}

TPathFacts PathFacts(const QString& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data {};
    // On failure every fact is false.
    if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data)) {
        FailWithLastError();
        return {};
    }
    return FactsOf(data.dwFileAttributes, data.ftLastWriteTime);
}

bool RenamePath(const QString& from, const QString& to)
{
    const std::wstring source = Wide(from), target = Wide(to);
    return RetriedWhileHeld([&] {
        // MOVEFILE_WRITE_THROUGH returns only once the move is flushed to disk; the wide strings
        // are made once, outside the retries.
        return MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    });
}

bool RemovePath(const QString& path)
{
    const std::wstring file = Wide(path);
    return RetriedWhileHeld([&] { return DeleteFileW(file.c_str()) != 0; });
}

bool MakeFolder(const QString& path)
{
    // An existing name counts as success whatever it is; GetLastError is read only after
    // CreateDirectoryW failed.
    return CreateDirectoryW(Wide(path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS
        || FailWithLastError();
}

QString FileNameText(const QByteArray& name)
{
    // UTF-8 matches the bytes ForEachName hands out, so names round-trip between text and bytes.
    return QString::fromUtf8(name);
}

QByteArray FileNameBytes(const QString& name)
{
    return name.toUtf8();
}

TFolderHandle::TFolderHandle(const QString& path, bool followLink)
    : path_(path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'))
{
    // FILE_FLAG_BACKUP_SEMANTICS is needed to open a folder at all; FILE_FLAG_OPEN_REPARSE_POINT
    // opens a link itself rather than its target.
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    const HANDLE folder = CreateFileW(Wide(path).c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, flags, nullptr);
    if (folder == INVALID_HANDLE_VALUE) {
        FailWithLastError();
        return;
    }
    BY_HANDLE_FILE_INFORMATION info {};
    // A file, or a reparse point when links are not followed, is closed again and reported as
    // ENOTDIR, leaving handle_ closed.
    if (!GetFileInformationByHandle(folder, &info) || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        || (!followLink && (info.dwFileAttributes & reparse))) {
        CloseHandle(folder);
        errno = ENOTDIR;
        return;
    }
    handle_ = reinterpret_cast<qintptr>(folder);
}

TFolderHandle::~TFolderHandle()
{
    if (IsOpen())
        CloseHandle(AsHandle(handle_));
}

void TFolderHandle::ForEachName(const std::function<void(const char*, size_t, bool)>& visit) const
{
    if (!IsOpen())
        return;
    WIN32_FIND_DATAW found {};
    // The search goes by path_ with '*', not through the held handle; FindExInfoBasic skips short
    // names.
    const HANDLE search = FindFirstFileExW(Wide(path_ + QLatin1Char('*')).c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const QByteArray name = QString::fromWCharArray(found.cFileName).toUtf8();
        // continue in a do-while still runs FindNextFileW, so skipping "." and ".." does not end
        // the loop.
        if (name == "." || name == "..")
            continue;
        const DWORD attributes = found.dwFileAttributes;
        // A reparse point to a folder is reported as not a folder.
        visit(name.constData(), size_t(name.size()),
              (attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & reparse));
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

TPathFacts TFolderHandle::Facts(const QByteArray& name) const
{
    return PathFacts(PathOf(path_, name));
}

bool TFolderHandle::Remove(const QByteArray& name) const
{
    return RemovePath(PathOf(path_, name));
}

bool TFolderHandle::MoveIn(const QString& fromPath, const QByteArray& name) const
{
    return RenamePath(fromPath, PathOf(path_, name));
}

bool TFolderHandle::MoveOut(const QByteArray& name, const QString& toPath) const
{
    return RenamePath(PathOf(path_, name), toPath);
}

TReadableFile::TReadableFile(const TFolderHandle* folder, const QByteArray& name)
{
    // The folder's path is used whether or not the folder is open; with no folder, name is the
    // UTF-8 path itself.
    const QString path = folder ? PathOf(folder->Path(), name) : FileNameText(name);
    // A reparse point in the file's place is opened as itself, never followed; the checks look at what was
    // opened, so nothing can be swapped in between.
    const HANDLE file
        = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A folder cannot be opened as a file at all.
        if (error == ERROR_ACCESS_DENIED && PathFacts(path).Folder)
            throw EError(NotRegularFileText());
        // Any other failure is turned into an errno value for the reason text.
        throw EError(SystemReasonText(ErrnoOfWindowsError(error)));
    }
    BY_HANDLE_FILE_INFORMATION info {};
    if (!GetFileInformationByHandle(file, &info)) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        throw EError(SystemReasonText(ErrnoOfWindowsError(error)));
    }
    if ((info.dwFileAttributes & (reparse | FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        || GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        throw EError(NotRegularFileText());
    }
    handle_ = reinterpret_cast<qintptr>(file);
    // The two 32-bit halves form the 64-bit size.
    size_ = (qint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

TReadableFile::~TReadableFile()
{
    CloseHandle(AsHandle(handle_));
}

qint64 TReadableFile::ReadSome(char* into, qint64 count)
{
    DWORD read = 0;
    // ReadFile takes a 32-bit count, so a request is capped at 1 GiB: asking for 3 GiB reads at
    // most 1 GiB and the caller reads again; 0 bytes read means the end.
    if (!ReadFile(AsHandle(handle_), into, DWORD(std::min<qint64>(count, 1 << 30)), &read, nullptr))
        throw EError(SystemReasonText(ErrnoOfWindowsError(GetLastError())));
    return read;
}

bool TNewFile::Create(const QString& path)
{
    // CREATE_NEW takes no name that is there already, a link included.
    const HANDLE file
        = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    // With share mode 0 no one else can open the file while it is held; on failure the reason goes
    // through FailWithLastError.
    if (file == INVALID_HANDLE_VALUE)
        return FailWithLastError();
    path_ = path;
    handle_ = reinterpret_cast<qintptr>(file);
    return true;
}

TNewFile::~TNewFile()
{
    if (handle_ != -1)
        CloseHandle(AsHandle(handle_));
    // Without Keep the new file is deleted, after its handle was closed above.
    if (!path_.isEmpty() && !kept_)
        DeleteFileW(Wide(path_).c_str());
}

void TNewFile::TakeRightsOf(const QString&)
{
    // A new file takes its folder's access rights, as the replaced file did.
}

bool TNewFile::WriteAndFlush(const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        DWORD count = 0;
        // Each write is capped at 1 GiB to fit WriteFile's 32-bit count; a write of zero bytes is
        // reported as ENOSPC.
        const DWORD chunk = DWORD(std::min<qsizetype>(bytes.size() - written, 1 << 30));
        if (!WriteFile(AsHandle(handle_), bytes.constData() + written, chunk, &count, nullptr))
            return FailWithLastError();
        if (count == 0) {
            errno = ENOSPC;
            return false;
        }
        written += count;
    }
    // FlushFileBuffers waits for the data to reach the disk before success is reported.
    return FlushFileBuffers(AsHandle(handle_)) || FailWithLastError();
}

bool TNewFile::Close()
{
    const HANDLE file = AsHandle(handle_);
    // handle_ is cleared first so the destructor does not close the handle again.
    handle_ = -1;
    return CloseHandle(file) || FailWithLastError();
}
