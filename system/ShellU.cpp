/*
 * Shell returns the installed service, else the platform's, which is created once at first use and
 * kept until exit.
 */
#include "system/ShellU.h"

namespace {
TShell* installed = nullptr;

TShell& PlatformShell()
{
    static const std::unique_ptr<TShell> shell = CreatePlatformShell();
    return *shell;
}
}

TShell& Shell()
{
    return installed ? *installed : PlatformShell();
}

void SetShell(TShell* shell)
{
    installed = shell;
}
