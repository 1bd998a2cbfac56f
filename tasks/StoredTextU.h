#pragma once
// How the files of the data folder are read and written. They are written as UTF-8 with CR LF line ends,
// through a temporary file renamed over the old one, so a crash or a full disk never leaves half a file.
// They are read as UTF-8 unless they look like Windows-1250 (folders written on Windows), with lines
// ending in CR LF or LF. Only regular files are read, and nothing is ever written through a link.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <limits>

class TFolderHandle;

// A task holds a few fields and a note's text; a larger file is no task of ours, and showing it would cost
// minutes and gigabytes at every start. Nothing larger is ever written as a task file either.
constexpr qint64 MaxTaskFileBytes = 1 << 20;

// The store writes a list of at most 100,000 short names; a far larger file is no list of ours.
constexpr qint64 MaxListFileBytes = 16 << 20;

// "plik ma <size>, a może mieć najwyżej <limit>", each size in bytes as well, so that a difference of a few
// bytes shows.
QString SizeLimitText(qint64 size, qint64 maxBytes);

// UTF-8 when the bytes hold at least as many valid multi-byte sequences as bytes that fit no sequence
// (each such byte becomes U+FFFD); otherwise, when there are such bytes, Windows-1250.
QString DecodeStoredText(const QByteArray& bytes);

// The lines of a file; a line end after the last line does not start another line.
QStringList SplitStoredLines(const QString& text);

// The position of the first CR LF in text, or -1. Reads each stored task's lines: faster than a search for
// the two characters as a text.
qsizetype IndexOfLineEnd(QStringView text);

// The lines of a file joined with CR LF, as SplitStoredLines and a join would give them; a file whose lines
// all end in CR LF is not split for that.
QString JoinedStoredLines(QString text);

// A line of a damaged file may be as long as the file: a message shows only its first 40 characters and "…".
QString ElidedLine(const QString& text);

// Reads a whole file. Throws EError with the system's description when it cannot be read, and when it is
// not a regular file (a link, a folder, a device) or is larger than maxBytes.
QByteArray ReadStoredBytes(const QString& path, qint64 maxBytes = std::numeric_limits<qint64>::max());
// The same for the file of that name, as the file system holds it, in the folder held open (by its full path
// when the folder could not be opened).
QByteArray ReadStoredBytesIn(const TFolderHandle& folder, const QByteArray& name, qint64 maxBytes);
// The same for a plain name given as text.
QByteArray ReadStoredBytesIn(const TFolderHandle& folder, const QString& name, qint64 maxBytes);

// The file read as ReadStoredBytes reads it, decoded and split into lines.
QStringList ReadStoredLines(const QString& path, qint64 maxBytes = std::numeric_limits<qint64>::max());

// Replaces the file with text (already holding its CR LF line ends); the old file stays whole when
// anything fails. A link in the file's place is replaced by the file, never written through. Throws
// EError with the system's description.
void SaveStoredText(const QString& path, const QString& text);

// Replaces the file with exactly these bytes, in the same safe way, also in place of a link.
void SaveStoredBytes(const QString& path, const QByteArray& bytes);
// A save writes to the temporary file "." + name + ".stickora-" + six random letters or digits beside the
// file, then renames it over the file. For the name of such a temporary file (left behind when the program
// was killed during a save), that file's name; for any other name an empty text.
QString SavedNameOfLeftover(const QString& name);
