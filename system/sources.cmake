# One interface per service of the operating system, each with its implementations; the recording stand-ins
# for tests lie in testing/. No widgets.
list(APPEND STICKORA_SOURCES
    system/AutostartU.cpp system/AutostartU.h
    system/ClockU.cpp system/ClockU.h
    system/DesktopLayerU.cpp system/DesktopLayerU.h system/PlatformDesktopLayerU.h
    system/GlobalShortcutsU.cpp system/GlobalShortcutsU.h
    system/MessagesU.cpp system/MessagesU.h
    system/NotificationAreaU.cpp system/NotificationAreaU.h
    system/ProgramPartsU.cpp system/ProgramPartsU.h
    system/ProgramsU.cpp system/ProgramsU.h
    system/QtMessagesU.cpp system/QtMessagesU.h
    system/RunningCopyU.cpp system/RunningCopyU.h
    system/SessionControlU.cpp system/SessionControlU.h
    system/ShellU.cpp system/ShellU.h
    system/SingleInstanceU.h
    system/SoundU.cpp system/SoundU.h
    system/TimeChangesU.cpp system/TimeChangesU.h
    system/WindowSystemChoiceU.cpp system/WindowSystemChoiceU.h
)
if(WIN32)
    # Windows: the system's own calls, the knock over a named pipe of Qt Network's.
    list(APPEND STICKORA_SOURCES
        system/DesktopLayerWindowsU.cpp
        system/GlobalShortcutsWindowsU.cpp
        system/NotificationAreaWindowsU.cpp
        system/RunningCopyWindowsU.cpp
        system/ShellWindowsU.cpp
        system/SingleInstanceWindowsU.cpp
        system/WindowsAutostartU.cpp system/WindowsAutostartU.h
        system/WindowsProgramsU.cpp system/WindowsProgramsU.h
        system/WindowsSessionControlU.cpp system/WindowsSessionControlU.h
        system/WindowsSoundU.cpp system/WindowsSoundU.h
        system/WindowsTimeChangesU.cpp system/WindowsTimeChangesU.h
    )
    list(APPEND STICKORA_PLATFORM_LIBRARIES Qt6::Network winmm)
else()
    # Linux: the session, logind and the knock of a second start over D-Bus, freedesktop's autostart and opener, the process tree, the
    # sound module, and the X11 parts with the X11 client library.
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
    list(APPEND STICKORA_SOURCES
        system/DBusSessionControlU.cpp system/DBusSessionControlU.h
        system/DesktopEntryU.cpp system/DesktopEntryU.h
        system/DesktopLayerX11U.cpp
        system/GlobalShortcutsX11U.cpp
        system/LinuxProgramsU.cpp system/LinuxProgramsU.h
        system/LinuxTimeChangesU.cpp system/LinuxTimeChangesU.h
        system/NotificationAreaLinuxU.cpp
        system/ProcessListU.cpp system/ProcessListU.h
        system/QtSoundU.cpp system/QtSoundU.h system/SoundModuleU.h
        system/RunningCopyDBusU.cpp
        system/ShellXdgU.cpp
        system/SingleInstanceU.cpp
        system/WindowCloserU.h system/WindowCloserX11U.cpp
        system/X11AtomsU.cpp system/X11AtomsU.h
        system/XdgAutostartU.cpp system/XdgAutostartU.h
    )
    list(APPEND STICKORA_PLATFORM_LIBRARIES PkgConfig::XCB Qt6::DBus)
endif()
