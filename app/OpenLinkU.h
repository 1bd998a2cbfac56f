#pragma once
// The program's links: the author's address, the home page and the download page.

#include <QUrl>

// Asks the desktop to open url; when no program could take it, says so in a message that shows the address
// to be copied by hand.
void OpenLink(const QUrl& url);
