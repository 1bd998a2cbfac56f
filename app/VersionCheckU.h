#pragma once
// What the program and its helper stickora-version-check agree on. The helper fetches the published version
// text in a process of its own, so that the program never loads the network libraries. It takes the
// address and the time-out in milliseconds as its two arguments and prints, in UTF-8 on standard output and
// at most VersionCheckOutputLimit bytes, either the version text (exit code VersionCheckFound) or why there
// is none (exit code VersionCheckFailed).

#include <QByteArray>
#include <QString>

inline constexpr char VersionCheckProgram[] = "stickora-version-check";
inline constexpr int VersionCheckFound = 0;
inline constexpr int VersionCheckFailed = 1;
inline constexpr qsizetype VersionCheckOutputLimit = 4096;

inline constexpr qsizetype VersionLimit = 32;

// The version the text names: digits and dots with an optional suffix of letters, digits, "-" and ".",
// at most VersionLimit characters once the white space around it is trimmed. Empty when the text is
// anything else.
QString VersionOf(const QByteArray& text);
