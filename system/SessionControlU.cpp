#include "system/SessionControlU.h"

#include <QTimer>

namespace {
// In use until the program installs the system's own; tools and tests that install nothing end nothing.
class TRefusingSessionControl final : public TSessionControl
{
public:
    void Request(TSessionRequest, std::function<void(const TSessionAnswer&)> done) override
    {
        QTimer::singleShot(
            0, [done = std::move(done)] { done({false, QStringLiteral("sterowanie sesją jest niedostępne")}); });
    }
};

TRefusingSessionControl fallback;
TSessionControl* current = &fallback;
}

void SetSessionControl(TSessionControl* control)
{
    current = control ? control : &fallback;
}

TSessionControl& SessionControl()
{
    return *current;
}
