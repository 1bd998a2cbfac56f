#pragma once
// A notification area that comes and goes when a test says so; installed for as long as it lives.

#include "system/NotificationAreaU.h"

class TTestNotificationArea final : public TNotificationArea
{
public:
    explicit TTestNotificationArea(bool present) : present_(present) { SetNotificationArea(this); }
    ~TTestNotificationArea() override { SetNotificationArea(nullptr); }

    bool Present() const override { return present_; }
    void SetPresent(bool present)
    {
        present_ = present;
        emit PresentChanged(present);
    }

private:
    bool present_;
};
