# The error type and the system's reasons in Polish: below every other folder.
list(APPEND STICKORA_SOURCES
    base/ErrorU.h
    base/SystemReasonU.cpp base/SystemReasonU.h
)
if(WIN32)
    list(APPEND STICKORA_SOURCES base/WindowsErrorU.cpp base/WindowsErrorU.h)
endif()
