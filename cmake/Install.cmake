# Installs the program the way a Debian desktop program is laid out, and packs it as a .deb.
# The windowed program keeps its settings, list and logs in the folder it starts in, so the
# desktop menu starts it through a small launcher that moves to the user's home first: the
# desktop entry's Path key is not honoured by every launcher, and its Exec may not hold a cd.
if(NOT TARGET eduvodaza)
  return()
endif()

include(GNUInstallDirs)

set(eduvodaza_launcher_dir ${CMAKE_INSTALL_LIBEXECDIR}/eduvodaza)
set(eduvodaza_launcher ${CMAKE_INSTALL_FULL_LIBEXECDIR}/eduvodaza/eduvodaza-desktop)

install(TARGETS eduvodaza RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The about box names the guide by the program's name; it is the package's documentation.
install(FILES resources/eduvodaza.txt DESTINATION ${CMAKE_INSTALL_DOCDIR})

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/install/eduvodaza-desktop @ONLY CONTENT [=[
#!/bin/sh
# Started from the desktop menu: the settings, list and logs belong in the user's home.
home="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
cd -- "$home" || { echo "eduvodaza: cannot enter the home folder '$home'" >&2; exit 1; }
exec "@CMAKE_INSTALL_FULL_BINDIR@/eduvodaza" "$@"
]=])
install(PROGRAMS ${PROJECT_BINARY_DIR}/install/eduvodaza-desktop DESTINATION ${eduvodaza_launcher_dir})

# The entry in the sources names the Debian location; another prefix gets its own path.
file(READ resources/eduvodaza.desktop eduvodaza_entry)
string(REPLACE "/usr/libexec/eduvodaza/eduvodaza-desktop" "${eduvodaza_launcher}" eduvodaza_entry
       "${eduvodaza_entry}")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/install/eduvodaza.desktop CONTENT "${eduvodaza_entry}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS resources/eduvodaza.desktop)
install(FILES ${PROJECT_BINARY_DIR}/install/eduvodaza.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

install(FILES resources/eduvodaza.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES resources/icons/eduvodaza-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME eduvodaza.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME eduvodaza)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "prepares PCM WAV files for distribution")
set(CPACK_PACKAGE_DESCRIPTION
    "Reduces the sample resolution of whole batches of 8- and 16-bit PCM WAV files along a\n\
square-root curve so that general compressors pack them much smaller, cuts silent runs at\n\
their head and tail, and plays a file as it would sound after reduction. Japanese interface;\n\
one file can also be converted from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "eduvodaza developers")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
# The libraries come from dpkg-shlibdeps; these are what the program needs at run time besides
# them: the X11 platform plugin, the Japanese font and Qt's own Japanese dialog texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6, libsdl2-2.0-0, qt6-qpa-plugins, fonts-ipafont-gothic, qt6-translations-l10n")
include(CPack)
