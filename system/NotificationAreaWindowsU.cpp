#include "system/NotificationAreaU.h"

namespace {
// Windows always has its notification area beside the taskbar clock; Explorer restarting is Qt's to handle
// (it shows the icon again).
class TWindowsNotificationArea final : public TNotificationArea
{
public:
    bool Present() const override { return true; }
};
}

std::unique_ptr<TNotificationArea> CreatePlatformNotificationArea()
{
    return std::make_unique<TWindowsNotificationArea>();
}
