# The version texts, which the update check's helper shares: Qt Core only.
list(APPEND STICKORA_VERSION_TEXT_SOURCES
    app/VersionAnswerU.cpp app/VersionAnswerU.h
    app/VersionCheckU.cpp app/VersionCheckU.h
)
list(APPEND STICKORA_SOURCES
    app/AboutU.cpp app/AboutU.h
    app/ApplicationU.cpp app/ApplicationU.h
    app/ProgramShortcutsU.cpp app/ProgramShortcutsU.h
    app/ProgramU.cpp app/ProgramU.h
    app/ShortcutsDialogU.cpp app/ShortcutsDialogU.h
    app/BackupsWindowU.cpp app/BackupsWindowU.h
    app/BinWindowU.cpp app/BinWindowU.h
    app/OpenLinkU.cpp app/OpenLinkU.h
    app/PlatformServicesU.cpp app/PlatformServicesU.h
    app/SettingsU.cpp app/SettingsU.h
    app/TaskKindsU.cpp app/TaskKindsU.h
    app/TaskMgrLayoutU.cpp app/TaskMgrLayoutU.h
    app/TaskMgrU.cpp app/TaskMgrU.h
    app/TextSizeSettingU.cpp app/TextSizeSettingU.h
    app/TrayU.cpp app/TrayU.h
    app/UpdateFormU.cpp app/UpdateFormU.h
    app/UpdateU.cpp app/UpdateU.h
    app/VersionRequestU.cpp app/VersionRequestU.h
)
# The one place that picks the platform's system services. The calendar's commands need libical, which the
# Windows build has not: there they only say so.
if(WIN32)
    list(APPEND STICKORA_SOURCES app/PlatformServicesWindowsU.cpp app/CalendarTransferMissingU.cpp)
else()
    list(APPEND STICKORA_SOURCES app/PlatformServicesLinuxU.cpp app/CalendarTransferU.cpp)
endif()
list(APPEND STICKORA_SOURCES app/CalendarTransferU.h)
