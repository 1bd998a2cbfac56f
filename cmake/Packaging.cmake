# What `cmake --install` puts where, and the Debian package made from it:
#     cmake --build build --target deb      # build/stickora_<version>_<arch>.deb
# The program's icon is installed by resources/CMakeLists.txt, where it is painted.

set(packaging_dir ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS stickora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# CPack gives a package with a shared object under /usr/lib an ldconfig call after installing and removing
# (lintian warns of it): needless for the module in the program's private folder, which ldconfig never reads.
install(TARGETS stickora_sound LIBRARY DESTINATION ${STICKORA_PARTS_DIR})

configure_file(packaging/stickora.desktop.in ${packaging_dir}/${STICKORA_APP_ID}.desktop @ONLY)
install(FILES ${packaging_dir}/${STICKORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(packaging/stickora.metainfo.xml.in ${packaging_dir}/${STICKORA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${packaging_dir}/${STICKORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian keeps manual pages and changelogs compressed; -n leaves the time stamp out, so the package is the
# same at every build.
set(compressed)
foreach(document stickora.1 changelog)
    configure_file(packaging/${document}.in ${packaging_dir}/plain/${document} @ONLY)
    add_custom_command(OUTPUT ${packaging_dir}/${document}.gz
        COMMAND gzip -9n -c ${packaging_dir}/plain/${document} > ${packaging_dir}/${document}.gz
        DEPENDS ${packaging_dir}/plain/${document})
    list(APPEND compressed ${packaging_dir}/${document}.gz)
endforeach()
add_custom_target(stickora_documents ALL DEPENDS ${compressed})
install(FILES ${packaging_dir}/stickora.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian wants the package's own doc folder named after the package, not after the project.
configure_file(packaging/copyright.in ${packaging_dir}/copyright @ONLY)
install(FILES ${packaging_dir}/copyright ${packaging_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/stickora)

# The package is made from what the build tree holds; `deb` builds the program first, but packing never
# rebuilds the whole tree (tests and benchmarks are no part of the package).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stickora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Stickora)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Stickora <${STICKORA_AUTHOR_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${STICKORA_HOME_PAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop organiser with sticky notes, reminders and system actions")
set(CPACK_PACKAGE_DESCRIPTION "Stickora keeps three kinds of sticky notes on the desktop (plain text, with
a deadline and an alarm, a checklist), pops up reminders once or repeatedly
and carries out scheduled system actions. It lives in the notification area
and starts at log-in. Its interface is Polish.")
# dpkg-shlibdeps finds the libraries that the program and the sound module link (Qt Multimedia among them:
# the module is packed like any library, though the program loads it only at the first alert). These are
# loaded at run time instead: the X11 platform plugin comes with libqt6gui6 (a linked library), the others
# with qt6-qpa-plugins; Qt Multimedia plays through the PulseAudio client (served by PulseAudio or PipeWire);
# Qt's own dialogs speak Polish with qt6-translations-l10n; the windows are drawn in Liberation Sans, the
# metric twin of Arial.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libpulse0, qt6-translations-l10n, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pipewire-pulse | pulseaudio, xdg-utils, qt6-wayland")
# GNOME Shell shows the tray icon only with this extension, which is a StatusNotifier host.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnome-shell-extension-appindicator")
include(CPack)

add_custom_target(deb
    COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake -B ${CMAKE_BINARY_DIR}
    DEPENDS stickora stickora_sound stickora-version-check stickora_documents
    COMMENT "Packing the Debian package"
    VERBATIM)
