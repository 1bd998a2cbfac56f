# One static library per layer, each over the sources its folders list in their sources.cmake (in
# STICKORA_SOURCES, and the platform's libraries in STICKORA_PLATFORM_LIBRARIES). A layer's headers are reached
# as "<folder>/<file>.h" from its own include root, which holds only its own folders: a file reaches the
# folders of its layer and of the layers below it, and an include of a higher layer's header fails to build.
function(stickora_layer target)
    cmake_parse_arguments(ARG "" "" "FOLDERS;SOURCES_VARIABLE" ${ARGN})
    if(NOT ARG_SOURCES_VARIABLE)
        set(ARG_SOURCES_VARIABLE STICKORA_SOURCES)
    endif()
    set(root ${CMAKE_BINARY_DIR}/layers/${target})
    file(MAKE_DIRECTORY ${root})
    set(STICKORA_SOURCES)
    set(STICKORA_PLATFORM_LIBRARIES)
    foreach(folder ${ARG_FOLDERS})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
        include(${CMAKE_SOURCE_DIR}/${folder}/sources.cmake)
    endforeach()
    add_library(${target} STATIC ${${ARG_SOURCES_VARIABLE}})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PRIVATE ${STICKORA_PLATFORM_LIBRARIES})
endfunction()
