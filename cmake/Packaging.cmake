# Installing on Linux, and the Debian package made from the install tree (cpack -G DEB). The two
# programs install themselves (src/app/qt, src/cli); here is what the desktop adds: the menu
# entry, the icon, the polkit action of the window's privileged table read, the man pages, and
# the changelog and copyright file a Debian package carries (lintian checks them in CI).
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()
include(GNUInstallDirs)
set(linux_resources ${PROJECT_SOURCE_DIR}/resources/linux)

# The window's files: its menu entry, its icon, and what it asks polkit for.
if(TARGET BraskSerwis)
  install(FILES ${linux_resources}/BraskSerwis.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/BraskSerwis.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
  # pkexec chooses the action by the program's full path: the installed brask, the same path
  # the window falls back on (src/app/qt). polkit reads actions from /usr/share/polkit-1 only,
  # so with another prefix the password dialog shows polkit's general text instead of ours.
  set(BRASK_INSTALLED_HELPER ${CMAKE_INSTALL_FULL_BINDIR}/brask)
  set(BRASK_POLKIT_ACTION ${CMAKE_BINARY_DIR}/pl.brask.serwis.policy)
  configure_file(${linux_resources}/pl.brask.serwis.policy.in ${BRASK_POLKIT_ACTION} @ONLY)
  install(FILES ${BRASK_POLKIT_ACTION} DESTINATION ${CMAKE_INSTALL_DATADIR}/polkit-1/actions)

  # The window's man page is written by hand: it has no --help to make one from.
  set(BRASK_WINDOW_MAN_PAGE ${CMAKE_BINARY_DIR}/BraskSerwis.1.gz)
  add_custom_command(
    OUTPUT ${BRASK_WINDOW_MAN_PAGE}
    COMMAND gzip -9n -c ${linux_resources}/BraskSerwis.1 > ${BRASK_WINDOW_MAN_PAGE}
    DEPENDS ${linux_resources}/BraskSerwis.1
    COMMENT "Man page of BraskSerwis")
  add_custom_target(brask_window_man ALL DEPENDS ${BRASK_WINDOW_MAN_PAGE})
  install(FILES ${BRASK_WINDOW_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The man page says what `brask --help` and `brask --version` say, made at build time. Without
# help2man (a build only to run the program) there is none.
find_program(HELP2MAN help2man)
if(HELP2MAN AND TARGET brask)
  set(BRASK_MAN_PAGE ${CMAKE_BINARY_DIR}/brask.1.gz)
  add_custom_command(
    OUTPUT ${BRASK_MAN_PAGE}
    COMMAND ${HELP2MAN} --no-info --section=1
            "--name=the SMBIOS hardware report and label lines of Brask Serwis"
            --output=${CMAKE_BINARY_DIR}/brask.1 $<TARGET_FILE:brask>
    COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/brask.1
    DEPENDS brask
    COMMENT "Man page of brask from its --help"
    VERBATIM)
  add_custom_target(brask_man ALL DEPENDS ${BRASK_MAN_PAGE})
  install(FILES ${BRASK_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "help2man not found: brask is built without a man page")
endif()

# The package's changelog (its newest entry names this version) and copyright file. The
# package's version has no Debian revision, so it is a native package: changelog.gz.
set(package_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/brask-serwis)
file(STRINGS ${linux_resources}/changelog newest_entry LIMIT_COUNT 1)
string(REGEX MATCH "^brask-serwis \\(([^)]*)\\)" newest_entry "${newest_entry}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The newest entry of resources/linux/changelog is for version "
                      "\"${CMAKE_MATCH_1}\": add one for ${PROJECT_VERSION} at its top")
endif()
set(BRASK_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${BRASK_CHANGELOG}
  COMMAND gzip -9n -c ${linux_resources}/changelog > ${BRASK_CHANGELOG}
  DEPENDS ${linux_resources}/changelog
  COMMENT "The package's changelog")
add_custom_target(brask_changelog ALL DEPENDS ${BRASK_CHANGELOG})
install(FILES ${BRASK_CHANGELOG} ${linux_resources}/copyright DESTINATION ${package_doc_dir})

# brask-serwis_<version>_amd64.deb. The package installs where this build was configured to,
# which must be /usr (cmake --preset package) for the paths built into the window and the
# polkit action to hold: cpack refuses any other (cmake/PackagePrefixCheck.cmake).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brask-serwis)
set(CPACK_PACKAGE_VENDOR "Brask Serwis")
set(CPACK_PACKAGE_CONTACT "Brask Serwis <serwis@brask.pl>")
# The first line of the package's description; the rest follows it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hardware label lines and report for PC service technicians")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Brask Serwis reads the firmware's SMBIOS table and the graphics adapters of
the PC it runs on, prefills three label lines (processor, memory, graphics
card) and shows a detailed hardware report. brask is its command-line
companion. The window runs as the user and asks for the administrator's
password (polkit) only to read the firmware tables.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_BRASK_BUILD_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackagePrefixCheck.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION admin)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl (at the first send) and libpci (at the first graphics query) are opened when first
# needed (dlopen), which dpkg-shlibdeps cannot see: named here; libcurl with the version that has
# every option the send sets (CURLOPT_PROTOCOLS_STR). Qt loads its platform plugin at run time,
# unseen by the library search too: in a Wayland session without X the window needs Qt's Wayland
# plugin.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.85.0), libpci3")
if(TARGET BraskSerwis)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-wayland")
endif()
# pkexec asks for the password; without it the window reads the tables only as root.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS pkexec)
set(CPACK_STRIP_FILES ON)
include(CPack)
