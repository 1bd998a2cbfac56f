#pragma once
// The file system calls that the store makes, in each platform's own terms. On Linux a folder is held open
// and its files are reached by name through it, so a path that comes to name another folder meanwhile leads
// nowhere new; on Windows a held folder cannot be renamed or deleted meanwhile, and each file is checked on
// its handle. Nothing here follows a link (a reparse point on Windows) in a file's place. A failure leaves errno set to
// the system's reason.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

// What the file system says of a name, without following a link in its place.
struct TPathFacts
{
    bool Exists = false;
    bool Regular = false;
    bool Folder = false;
    bool Link = false;
    qint64 ModifiedSecs = 0; // since the epoch
};

TPathFacts PathFacts(const QString& path);
// Renames from to to, replacing a file there; false with errno set.
bool RenamePath(const QString& from, const QString& to);
// Removes a file (or a link, never what it leads to); false with errno set.
bool RemovePath(const QString& path);
// Makes the folder; true also when something of that name is there already, which the caller checks.
bool MakeFolder(const QString& path);

// A file's name as the file system holds it (on Linux bytes that need not be valid UTF-8), and as text.
QString FileNameText(const QByteArray& name);
QByteArray FileNameBytes(const QString& name);

// A folder held open while the files in it are read, listed, moved in or removed by name.
class TFolderHandle
{
public:
    // path may end in "/". With followLink false a link in the folder's place is not opened.
    explicit TFolderHandle(const QString& path, bool followLink = true);
    ~TFolderHandle();
    Q_DISABLE_COPY_MOVE(TFolderHandle)

    bool IsOpen() const { return handle_ != closed; }
    const QString& Path() const { return path_; }

    // Every name in the folder but "." and "..", with whether it is a folder.
    void ForEachName(const std::function<void(const char* name, size_t length, bool folder)>& visit) const;
    TPathFacts Facts(const QByteArray& name) const;
    bool Remove(const QByteArray& name) const;
    // Moves the file at fromPath into this folder as name; false with errno set.
    bool MoveIn(const QString& fromPath, const QByteArray& name) const;
    // Moves the file name out of this folder to toPath, replacing a file there; false with errno set.
    bool MoveOut(const QByteArray& name, const QString& toPath) const;

private:
    friend class TReadableFile;
    static constexpr qintptr closed = -1;
    QString path_; // ends in "/"
    qintptr handle_ = closed;
};

// Only a regular file is read or replaced: a link could lead anywhere, and a device or pipe could feed
// endless data or none.
inline QString NotRegularFileText()
{
    return QStringLiteral("to nie jest zwykły plik");
}

// A regular file opened for reading: its name in a folder, or its path (as FileNameBytes gives it) when
// folder is null. Throws EError
// with the system's reason, or with "to nie jest zwykły plik" for a link, a folder or a device.
class TReadableFile
{
public:
    TReadableFile(const TFolderHandle* folder, const QByteArray& name);
    ~TReadableFile();
    Q_DISABLE_COPY_MOVE(TReadableFile)

    qint64 Size() const { return size_; }
    // Reads up to count bytes; 0 at the end. Throws EError with the system's reason.
    qint64 ReadSome(char* into, qint64 count);

private:
    qintptr handle_;
    qint64 size_ = 0;
};

// A new file, made only where no file or link of that name is; removed again unless Keep is called.
class TNewFile
{
public:
    // False with errno set when the name is taken (EEXIST) or the file cannot be made.
    bool Create(const QString& path);
    ~TNewFile();

    // Gives the file the access rights of the regular file at path, where the platform has such rights.
    void TakeRightsOf(const QString& path);
    // Writes all bytes and waits until they are on the disk; false with errno set.
    bool WriteAndFlush(const QByteArray& bytes);
    // Closes the file; false with errno set when the system reports that the written bytes were lost.
    bool Close();
    void Keep() { kept_ = true; }
    const QString& Path() const { return path_; }

private:
    QString path_;
    qintptr handle_ = -1;
    bool kept_ = false;
};
