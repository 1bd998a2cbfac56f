#pragma once
// How the files of the data folder are read and written. They are written as UTF-8 with CR LF line ends,
// through a temporary file renamed over the old one, so a crash or a full disk never leaves half a file.
// They are read as UTF-8 unless they look like Windows-1250 (folders written on Windows), with lines
// ending in CR LF or LF.

#include <QByteArray>
#include <QString>
#include <QStringList>

// UTF-8 when the bytes hold at least as many valid multi-byte sequences as bytes that fit no sequence
// (each such byte becomes U+FFFD); otherwise, when there are such bytes, Windows-1250.
QString DecodeStoredText(const QByteArray& bytes);

// The lines of a file; a line end after the last line does not start another line.
QStringList SplitStoredLines(const QString& text);

// Reads a whole file; throws EError with the system's description when it cannot be read.
QByteArray ReadStoredBytes(const QString& path);

// Reads a whole file as lines; throws EError with the system's description when it cannot be read.
QStringList ReadStoredLines(const QString& path);

// Replaces the file with text (already holding its CR LF line ends); the old file stays whole when
// anything fails. Throws EError with the system's description.
void SaveStoredText(const QString& path, const QString& text);

// Replaces the file with exactly these bytes, in the same safe way.
void SaveStoredBytes(const QString& path, const QByteArray& bytes);
