list(APPEND STICKORA_CORE_SOURCES
    sysactions/SysActionDataU.cpp sysactions/SysActionDataU.h
    sysactions/SysActionTypeU.cpp sysactions/SysActionTypeU.h
)
