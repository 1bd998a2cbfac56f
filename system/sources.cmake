list(APPEND STICKORA_CORE_SOURCES
    system/AutostartU.cpp system/AutostartU.h
    system/ClockU.cpp system/ClockU.h
    system/MessagesU.cpp system/MessagesU.h
    system/SingleInstanceU.cpp system/SingleInstanceU.h
    system/XdgAutostartU.cpp system/XdgAutostartU.h
)
list(APPEND STICKORA_GUI_SOURCES
    system/QtMessagesU.cpp system/QtMessagesU.h
    system/ShellU.cpp system/ShellU.h
    system/ImgButtonU.cpp system/ImgButtonU.h
    system/PicturesU.cpp system/PicturesU.h
    system/ThemeU.cpp system/ThemeU.h
)
