/*
 * Opens a link through the shell; if that fails, shows a warning with the address so the user can
 * use it by hand.
 */
#include "app/OpenLinkU.h"

#include "system/MessagesU.h"
#include "system/ShellU.h"

namespace {
QString CouldNotOpenText(const QUrl& url)
{
    // For a mailto link only the path, the bare address without "mailto:", is shown.
    if (url.scheme() == QLatin1String("mailto"))
        return QStringLiteral("Nie udało się otworzyć programu pocztowego. Napisz na ten adres z dowolnego "
                              "programu pocztowego:\r")
            + url.path();
    return QStringLiteral("Nie udało się otworzyć przeglądarki. Skopiuj ten adres i otwórz go w przeglądarce:\r")
        + url.toString();
}
}

void OpenLink(const QUrl& url)
{
    Shell().Open(url, [url] { ShowMessage(CouldNotOpenText(url), QStringLiteral("Błąd"), TMsgIcon::Warning); });
}
