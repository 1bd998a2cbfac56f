/*
 * Returns the installed area if there is one. Otherwise it returns the platform's area, which is
 * created on first use and kept for the rest of the process.
 */
#include "system/NotificationAreaU.h"

namespace {
TNotificationArea* installed = nullptr;

TNotificationArea& PlatformArea()
{
    static const std::unique_ptr<TNotificationArea> area = CreatePlatformNotificationArea();
    return *area;
}
}

TNotificationArea& NotificationArea()
{
    return installed ? *installed : PlatformArea();
}

void SetNotificationArea(TNotificationArea* area)
{
    installed = area;
}
