/*
 * Builds the Windows set of system services: Qt message boxes, Windows sound, session control,
 * program handling and time-change watching. The constructor installs them for the object's
 * lifetime.
 */
#include "app/PlatformServicesU.h"

#include "system/QtMessagesU.h"
#include "system/WindowsProgramsU.h"
#include "system/WindowsSessionControlU.h"
#include "system/WindowsSoundU.h"
#include "system/WindowsTimeChangesU.h"

namespace {
class TWindowsServices final : public TPlatformServices
{
public:
    TWindowsServices() { Install(messages_, sound_, sessionControl_, programs_, timeChanges_); }

private:
    TQtMessages messages_;
    TWindowsSound sound_;
    TWindowsSessionControl sessionControl_;
    TWindowsPrograms programs_;
    TWindowsTimeChanges timeChanges_;
};
}

std::unique_ptr<TPlatformServices> InstallPlatformServices()
{
    return std::make_unique<TWindowsServices>();
}
