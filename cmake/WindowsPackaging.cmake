# The portable folder for Windows, which runs as it is wherever it is unpacked: the program, the update
# check's helper, the Qt libraries and plugins it uses, Qt's Polish texts and the MinGW runtime. The data
# folder "Dane" is made beside the program at the first start (or in the user's local application data when
# the folder cannot be written).
#     cmake --install <build> --prefix <folder>     # scripts/windows.sh packs it as a zip

install(TARGETS stickora RUNTIME DESTINATION .)

get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_bin_dir ${qt_core_dll} DIRECTORY)
get_filename_component(qt_prefix ${qt_bin_dir} DIRECTORY)
foreach(module Core Gui Widgets Network)
    install(FILES ${qt_bin_dir}/Qt6${module}.dll DESTINATION .)
endforeach()
install(FILES ${qt_prefix}/plugins/platforms/qwindows.dll DESTINATION plugins/platforms)
install(FILES ${qt_prefix}/plugins/styles/qwindowsvistastyle.dll DESTINATION plugins/styles)
install(FILES ${qt_prefix}/plugins/tls/qschannelbackend.dll DESTINATION plugins/tls)
# Qt finds its plugins and texts relative to the program's folder.
file(WRITE ${CMAKE_BINARY_DIR}/qt.conf "[Paths]\nPrefix = .\n")
install(FILES ${CMAKE_BINARY_DIR}/qt.conf DESTINATION .)
# The host's Polish texts of Qt's own dialogs: the same Qt version.
install(FILES ${STICKORA_QT_TRANSLATIONS_DIR}/qtbase_pl.qm DESTINATION translations OPTIONAL)

# The C++ runtime of the compiler, as DLLs that the Qt libraries share with the program.
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE ${runtime_path})
        message(FATAL_ERROR "The compiler does not know where ${runtime} lies")
    endif()
    install(FILES ${runtime_path} DESTINATION .)
    get_filename_component(runtime_dir ${runtime_path} DIRECTORY)
    list(APPEND STICKORA_WINDOWS_DLL_DIRS ${runtime_dir})
endforeach()
# Where a program of the build tree finds its DLLs (the tests under wine).
list(APPEND STICKORA_WINDOWS_DLL_DIRS ${qt_bin_dir})
list(REMOVE_DUPLICATES STICKORA_WINDOWS_DLL_DIRS)
