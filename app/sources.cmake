list(APPEND STICKORA_GUI_SOURCES
    app/SettingsU.cpp app/SettingsU.h
    app/WindowHelpersU.cpp app/WindowHelpersU.h
)
