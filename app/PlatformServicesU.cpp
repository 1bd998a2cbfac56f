/*
 * Puts one platform's services into the global accessors of system/ and takes them out again when
 * the object is destroyed. A derived class owns the services and passes them to Install from its
 * constructor, while this base owns the global shortcuts.
 */
#include "app/PlatformServicesU.h"

#include "system/GlobalShortcutsU.h"
#include "system/MessagesU.h"
#include "system/ProgramsU.h"
#include "system/SessionControlU.h"
#include "system/SoundU.h"
#include "system/TimeChangesU.h"

TPlatformServices::TPlatformServices() : shortcuts_(CreatePlatformGlobalShortcuts()) { }

TPlatformServices::~TPlatformServices()
{
    // Runs after the derived class's services are already destroyed, and clears each accessor in
    // the reverse order of Install.
    SetGlobalShortcuts(nullptr);
    SetTimeChanges(nullptr);
    SetPrograms(nullptr);
    SetSessionControl(nullptr);
    SetSound(nullptr);
    SetMessages(nullptr);
}

void TPlatformServices::Install(TMessages& messages, TSound& sound, TSessionControl& session, TPrograms& programs,
                                TTimeChanges& timeChanges)
{
    SetMessages(&messages);
    SetSound(&sound);
    SetSessionControl(&session);
    SetPrograms(&programs);
    SetTimeChanges(&timeChanges);
    // The shortcuts belong to this base, so each platform does not pass them in.
    SetGlobalShortcuts(shortcuts_.get());
}
