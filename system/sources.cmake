# One interface per service of the operating system, each with its implementations; the recording stand-ins
# for tests lie in testing/. No widgets.
list(APPEND STICKORA_SOURCES
    system/AutostartU.cpp system/AutostartU.h
    system/ClockU.cpp system/ClockU.h
    system/DBusSessionControlU.cpp system/DBusSessionControlU.h
    system/DesktopEntryU.cpp system/DesktopEntryU.h
    system/DesktopLayerU.cpp system/DesktopLayerU.h system/PlatformDesktopLayerU.h
    system/GlobalShortcutsU.cpp system/GlobalShortcutsU.h
    system/LinuxProgramsU.cpp system/LinuxProgramsU.h
    system/LinuxTimeChangesU.cpp system/LinuxTimeChangesU.h
    system/MessagesU.cpp system/MessagesU.h
    system/NotificationAreaU.cpp system/NotificationAreaU.h
    system/ProcessListU.cpp system/ProcessListU.h
    system/ProgramPartsU.cpp system/ProgramPartsU.h
    system/ProgramsU.cpp system/ProgramsU.h
    system/QtMessagesU.cpp system/QtMessagesU.h
    system/QtSoundU.cpp system/QtSoundU.h system/SoundModuleU.h
    system/RunningCopyU.cpp system/RunningCopyU.h
    system/SessionControlU.cpp system/SessionControlU.h
    system/ShellU.cpp system/ShellU.h
    system/SingleInstanceU.cpp system/SingleInstanceU.h
    system/SoundU.cpp system/SoundU.h
    system/TimeChangesU.cpp system/TimeChangesU.h
    system/WindowCloserU.h
    system/WindowSystemChoiceU.cpp system/WindowSystemChoiceU.h
    system/XdgAutostartU.cpp system/XdgAutostartU.h
)
# The window system's own parts: the X11 ones on Linux, with the X11 client library.
if(UNIX AND NOT APPLE)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
    list(APPEND STICKORA_SOURCES system/DesktopLayerX11U.cpp system/GlobalShortcutsX11U.cpp system/WindowCloserX11U.cpp
         system/NotificationAreaLinuxU.cpp system/X11AtomsU.cpp system/X11AtomsU.h)
    list(APPEND STICKORA_PLATFORM_LIBRARIES PkgConfig::XCB)
endif()
