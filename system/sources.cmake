list(APPEND STICKORA_CORE_SOURCES
    system/ClockU.cpp system/ClockU.h
    system/MessagesU.cpp system/MessagesU.h
)
list(APPEND STICKORA_GUI_SOURCES
    system/ShellU.cpp system/ShellU.h
)
