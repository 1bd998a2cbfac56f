list(APPEND STICKORA_CORE_SOURCES
    app/PopupGridU.cpp app/PopupGridU.h
    app/VersionAnswerU.cpp app/VersionAnswerU.h
    app/VersionCheckU.cpp app/VersionCheckU.h
)
list(APPEND STICKORA_GUI_SOURCES
    app/AboutU.cpp app/AboutU.h
    app/ApplicationU.cpp app/ApplicationU.h
    app/ProgramU.cpp app/ProgramU.h
    app/BinWindowU.cpp app/BinWindowU.h
    app/DateTimeFieldU.cpp app/DateTimeFieldU.h
    app/FramedWindowU.cpp app/FramedWindowU.h
    app/OnTopU.cpp app/OnTopU.h
    app/OpenLinkU.cpp app/OpenLinkU.h
    app/ReachableU.cpp app/ReachableU.h
    app/SettingsU.cpp app/SettingsU.h
    app/TaskEditorU.cpp app/TaskEditorU.h
    app/TaskKindsU.cpp app/TaskKindsU.h
    app/TaskMgrLayoutU.cpp app/TaskMgrLayoutU.h
    app/TaskMgrU.cpp app/TaskMgrU.h
    app/TrayU.cpp app/TrayU.h
    app/UpdateFormU.cpp app/UpdateFormU.h
    app/UpdateU.cpp app/UpdateU.h
    app/VersionRequestU.cpp app/VersionRequestU.h
    app/WindowHelpersU.cpp app/WindowHelpersU.h
)
