# Installs the program the way a Debian desktop program is laid out, and packs it as a .deb.
# The windowed program keeps its settings, list and logs in the folder it starts in, so the
# desktop menu starts it through a small launcher that moves to the user's home first: the
# desktop entry's Path key is not honoured by every launcher, and its Exec may not hold a cd.
if(NOT TARGET eduvodaza)
  return()
endif()

include(GNUInstallDirs)

install(TARGETS eduvodaza RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The about box names the guide by the program's name; it is the package's documentation.
install(FILES resources/eduvodaza.txt DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The launcher and the desktop entry name installed paths, so they are made when installing,
# for the prefix of that install (cmake --install --prefix, or the package's /usr).
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/install/eduvodaza-desktop.in @ONLY CONTENT [=[
#!/bin/sh
# Started from the desktop menu: the settings, list and logs belong in the user's home.
home="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
cd -- "$home" || { echo "eduvodaza: cannot enter the home folder '$home'" >&2; exit 1; }
exec "%PREFIX%/@CMAKE_INSTALL_BINDIR@/eduvodaza" "$@"
]=])
install(CODE "set(eduvodaza_stage \"${PROJECT_BINARY_DIR}/install\")
set(eduvodaza_entry_source \"${PROJECT_SOURCE_DIR}/resources/eduvodaza.desktop\")
set(eduvodaza_launcher_dir \"${CMAKE_INSTALL_LIBEXECDIR}/eduvodaza\")
set(eduvodaza_entry_dir \"${CMAKE_INSTALL_DATADIR}/applications\")")
install(CODE [[
  set(launcher_dir "${CMAKE_INSTALL_PREFIX}/${eduvodaza_launcher_dir}")
  file(READ "${eduvodaza_stage}/eduvodaza-desktop.in" script)
  string(REPLACE "%PREFIX%" "${CMAKE_INSTALL_PREFIX}" script "${script}")
  file(WRITE "${eduvodaza_stage}/eduvodaza-desktop" "${script}")
  file(INSTALL "${eduvodaza_stage}/eduvodaza-desktop" DESTINATION "${launcher_dir}"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
  # The entry in the sources names the Debian location.
  file(READ "${eduvodaza_entry_source}" entry)
  string(REPLACE "/usr/libexec/eduvodaza/eduvodaza-desktop" "${launcher_dir}/eduvodaza-desktop"
         entry "${entry}")
  file(WRITE "${eduvodaza_stage}/eduvodaza.desktop" "${entry}")
  file(INSTALL "${eduvodaza_stage}/eduvodaza.desktop"
       DESTINATION "${CMAKE_INSTALL_PREFIX}/${eduvodaza_entry_dir}")
]])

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
