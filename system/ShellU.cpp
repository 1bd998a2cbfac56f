#include "system/ShellU.h"

#include <QDesktopServices>

namespace {
class TDesktopShell final : public TShell
{
public:
    bool Open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

TDesktopShell desktopShell;
TShell* current = &desktopShell;
}

TShell& Shell()
{
    return *current;
}

void SetShell(TShell* shell)
{
    current = shell ? shell : &desktopShell;
}
