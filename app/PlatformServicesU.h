#pragma once
// The system services of the platform the program runs on. Each platform's file makes its own; this is the
// one place, besides the factories of the desktop's layer, tray, autostart and shell in system/, that names
// a platform's classes.

#include <QtGlobal>

#include <memory>

class TGlobalShortcuts;
class TMessages;
class TPrograms;
class TSessionControl;
class TSound;
class TTimeChanges;

class TPlatformServices
{
public:
    // Makes the window system's global shortcuts, where it has them.
    TPlatformServices();
    // Restores the fallbacks.
    virtual ~TPlatformServices();
    Q_DISABLE_COPY_MOVE(TPlatformServices)

protected:
    // Puts the platform's services in use; they must outlive this object's base.
    void Install(TMessages& messages, TSound& sound, TSessionControl& session, TPrograms& programs,
                 TTimeChanges& timeChanges);

private:
    const std::unique_ptr<TGlobalShortcuts> shortcuts_;
};

// Makes the platform's services and installs them, for as long as the returned object lives.
std::unique_ptr<TPlatformServices> InstallPlatformServices();
