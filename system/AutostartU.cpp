/*
 * Returns the autostart service a test installed, or else the platform's own, created on first use
 * and kept until exit.
 */
#include "system/AutostartU.h"

#include <memory>

namespace {
TAutostart* installed = nullptr;

TAutostart& PlatformAutostart()
{
    static const std::unique_ptr<TAutostart> autostart = CreatePlatformAutostart();
    return *autostart;
}
}

TAutostart& Autostart()
{
    return installed ? *installed : PlatformAutostart();
}

void SetAutostart(TAutostart* autostart)
{
    installed = autostart;
}
