# The Debian package: `cpack -G DEB` in a build tree gives
# quorvane_<version>_<architecture>.deb.

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE QUORVANE_DEB_ARCH
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT QUORVANE_DEB_ARCH)
  set(QUORVANE_DEB_ARCH amd64)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_CONTACT "quorvane <quorvane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compare two directories by time, size and version resources")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "quorvane compares two directories. For every file that both hold under the same\n"
    "name it compares the last-write time, the size, and the product and file\n"
    "versions of the file's Windows version resource, and lists each file that\n"
    "differs with both sides' values. It records a directory's files in a small\n"
    "data file to compare later, and shows one file's version information.\n"
    "\n"
    "The desktop program quorvane speaks Japanese; the command-line tool\n"
    "quorvane-cli gives scripts the same report, and can list files on one side\n"
    "only, walk subfolders and write JSON.")
set(CPACK_DEBIAN_FILE_NAME "quorvane_${PROJECT_VERSION}_${QUORVANE_DEB_ARCH}.deb")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${QUORVANE_DEB_ARCH})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quorvane.example.org/")
# The libraries the programs link, from the binaries; the Japanese font and
# Qt's Japanese translation, which the window needs but links nothing of.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-vlgothic, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
