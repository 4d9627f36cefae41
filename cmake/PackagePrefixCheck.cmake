# Read by cpack before it builds a package (CPACK_PROJECT_CONFIG_FILE). A Debian package must
# come from a build configured for /usr: the window starts /usr/bin/brask through pkexec, and
# polkit reads the action naming that path from /usr/share/polkit-1 only. A package of a build
# for /usr/local would install, yet show polkit's general password dialog, or none.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT (CPACK_BRASK_BUILD_PREFIX STREQUAL "/usr" AND
                                           CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr"))
  message(FATAL_ERROR
          "brask-serwis: this build is configured for ${CPACK_BRASK_BUILD_PREFIX}, and a Debian "
          "package must install into /usr. Configure a build for the package with\n"
          "  cmake --preset package   (or -DCMAKE_INSTALL_PREFIX=/usr)\n"
          "  cmake --build --preset package\n"
          "  cd build-package && cpack -G DEB")
endif()
