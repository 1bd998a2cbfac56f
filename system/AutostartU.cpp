#include "system/AutostartU.h"

#include "system/XdgAutostartU.h"

namespace {
TXdgAutostart desktopAutostart;
TAutostart* current = &desktopAutostart;
}

TAutostart& Autostart()
{
    return *current;
}

void SetAutostart(TAutostart* autostart)
{
    current = autostart ? autostart : &desktopAutostart;
}
