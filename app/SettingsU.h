#pragma once
// The addresses the program links to. Each has a default chosen at build time and can be overridden by the
// environment variable of the same name (STICKORA_AUTHOR_EMAIL, STICKORA_HOME_PAGE, STICKORA_UPDATE_URL,
// STICKORA_DOWNLOAD_URL).

#include <QString>
#include <QUrl>

QString AuthorEmail();
// A new e-mail to the author, as the desktop's mail program opens it.
QUrl AuthorMailUrl();
QUrl HomePage();
QUrl UpdateUrl();
QUrl DownloadUrl();
// The program's own version text, compared with the published one.
QString VersionText();
