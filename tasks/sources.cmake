# Rules, formats, the store and the task list: Qt Core only, testable without a window.
list(APPEND STICKORA_SOURCES
    tasks/AppDirU.cpp tasks/AppDirU.h
    tasks/BackupsU.cpp tasks/BackupsU.h
    tasks/BinU.cpp tasks/BinU.h
    tasks/DateTimeTextU.cpp tasks/DateTimeTextU.h
    tasks/FileSystemU.h
    tasks/ListFileU.cpp tasks/ListFileU.h
    tasks/ProgramSettingsU.cpp tasks/ProgramSettingsU.h
    tasks/SearchTextU.cpp tasks/SearchTextU.h
    tasks/SerializerU.cpp tasks/SerializerU.h
    tasks/SettingLinesU.cpp tasks/SettingLinesU.h
    tasks/StoredTextU.cpp tasks/StoredTextU.h
    tasks/TaskListU.cpp tasks/TaskListU.h
    tasks/TaskU.cpp tasks/TaskU.h
    tasks/TimeJumpsU.cpp tasks/TimeJumpsU.h
    tasks/UpgradeU.cpp tasks/UpgradeU.h
)
# The store's file system calls, in the platform's own terms.
if(WIN32)
    list(APPEND STICKORA_SOURCES tasks/FileSystemWindowsU.cpp)
else()
    list(APPEND STICKORA_SOURCES tasks/FileSystemPosixU.cpp)
endif()
