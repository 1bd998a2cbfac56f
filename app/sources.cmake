list(APPEND STICKORA_GUI_SOURCES
    app/ApplicationU.cpp app/ApplicationU.h
    app/SettingsU.cpp app/SettingsU.h
    app/TaskKindsU.cpp app/TaskKindsU.h
    app/TaskMgrU.cpp app/TaskMgrU.h
    app/WindowHelpersU.cpp app/WindowHelpersU.h
)
