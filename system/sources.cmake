list(APPEND STICKORA_CORE_SOURCES
    system/AutostartU.cpp system/AutostartU.h
    system/ClockU.cpp system/ClockU.h
    system/DesktopEntryU.cpp system/DesktopEntryU.h
    system/LinuxProgramsU.cpp system/LinuxProgramsU.h
    system/MessagesU.cpp system/MessagesU.h
    system/ProcessListU.cpp system/ProcessListU.h
    system/ProgramPartsU.cpp system/ProgramPartsU.h
    system/ProgramsU.cpp system/ProgramsU.h
    system/RunningCopyU.cpp system/RunningCopyU.h
    system/SessionControlU.cpp system/SessionControlU.h
    system/SingleInstanceU.cpp system/SingleInstanceU.h
    system/SoundU.cpp system/SoundU.h
    system/TimeChangesU.cpp system/TimeChangesU.h
    system/WindowSystemChoiceU.cpp system/WindowSystemChoiceU.h
    system/XdgAutostartU.cpp system/XdgAutostartU.h
)
list(APPEND STICKORA_GUI_SOURCES
    system/QtMessagesU.cpp system/QtMessagesU.h
    system/QtSoundU.cpp system/QtSoundU.h system/SoundModuleU.h
    system/ShellU.cpp system/ShellU.h
    system/EwCheckBoxU.cpp system/EwCheckBoxU.h
    system/ImgButtonU.cpp system/ImgButtonU.h
    system/PicturesU.cpp system/PicturesU.h
    system/ThemeU.cpp system/ThemeU.h
    system/CursorU.cpp system/CursorU.h
    system/DesktopLayerU.cpp system/DesktopLayerU.h system/PlatformDesktopLayerU.h
    system/NotificationAreaU.cpp system/NotificationAreaU.h
    system/TrackBarU.cpp system/TrackBarU.h
    system/DBusSessionControlU.cpp system/DBusSessionControlU.h
    system/LinuxTimeChangesU.cpp system/LinuxTimeChangesU.h
    system/WindowCloserU.h
)
# One desktop layer per platform.
if(UNIX AND NOT APPLE)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
    list(APPEND STICKORA_GUI_SOURCES system/DesktopLayerX11U.cpp system/WindowCloserX11U.cpp
         system/NotificationAreaLinuxU.cpp system/X11AtomsU.cpp system/X11AtomsU.h)
    list(APPEND STICKORA_GUI_LIBRARIES PkgConfig::XCB)
endif()
