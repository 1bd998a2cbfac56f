list(APPEND STICKORA_SOURCES
    sysactions/SysActionDataU.cpp sysactions/SysActionDataU.h
    sysactions/SysActionTypeU.cpp sysactions/SysActionTypeU.h
)
list(APPEND STICKORA_SOURCES
    sysactions/AddSysActionU.cpp sysactions/AddSysActionU.h
    sysactions/AlertU.cpp sysactions/AlertU.h
    sysactions/SysActionU.cpp sysactions/SysActionU.h
)
