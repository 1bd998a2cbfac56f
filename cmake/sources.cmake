# Each folder lists its own sources: STICKORA_CORE_SOURCES link Qt Core only,
# STICKORA_GUI_SOURCES may use every Qt module the program links.
set(STICKORA_CORE_SOURCES)
set(STICKORA_GUI_SOURCES)
set(STICKORA_GUI_LIBRARIES)
foreach(folder system tasks notes reminders sysactions app)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${folder}/sources.cmake)
        include(${CMAKE_SOURCE_DIR}/${folder}/sources.cmake)
    endif()
endforeach()
