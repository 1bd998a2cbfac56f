list(APPEND STICKORA_CORE_SOURCES
    system/ClockU.cpp system/ClockU.h
    system/MessagesU.cpp system/MessagesU.h
)
