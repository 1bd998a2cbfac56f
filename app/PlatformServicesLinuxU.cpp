/*
 * Builds the Linux set of system services: Qt message boxes and sound, D-Bus session control,
 * program handling that closes windows through the platform's window closer, and time-change
 * watching. The constructor installs all of them at once.
 */
#include "app/PlatformServicesU.h"

#include "system/DBusSessionControlU.h"
#include "system/LinuxProgramsU.h"
#include "system/LinuxTimeChangesU.h"
#include "system/QtMessagesU.h"
#include "system/QtSoundU.h"
#include "system/WindowCloserU.h"

namespace {
class TLinuxServices final : public TPlatformServices
{
public:
    TLinuxServices() { Install(messages_, sound_, sessionControl_, programs_, timeChanges_); }

private:
    TQtMessages messages_;
    TQtSound sound_;
    TDBusSessionControl sessionControl_;
    // Declared before programs_, so the closer exists when programs_ gets its pointer, and it is
    // destroyed only after programs_.
    const std::unique_ptr<TWindowCloser> windowCloser_ = CreatePlatformWindowCloser();
    TLinuxPrograms programs_ {windowCloser_.get()};
    TLinuxTimeChanges timeChanges_;
};
}

std::unique_ptr<TPlatformServices> InstallPlatformServices()
{
    return std::make_unique<TLinuxServices>();
}
