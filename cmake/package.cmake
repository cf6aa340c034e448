# The Debian packages: `cpack -G DEB` in a build tree gives, from the two
# components of cmake/install.cmake,
#   quorvane-cli_<version>_<architecture>.deb   the command-line tool, for
#       servers and scripts: it depends on the C and C++ runtime and the
#       libraries the tool links (liburing, libcrypto), nothing of Qt or X;
#       it carries the Ansible collection quorvane.check too
#   quorvane_<version>_<architecture>.deb       the desktop program, which
#       depends on quorvane-cli of the same version

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE QUORVANE_DEB_ARCH
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT QUORVANE_DEB_ARCH)
  set(QUORVANE_DEB_ARCH amd64)
endif()

# Every file installed belongs to one of the two packages: a file installed
# without its COMPONENT would be left out of both, unseen.
get_cmake_property(QUORVANE_COMPONENTS COMPONENTS)
foreach(component IN LISTS QUORVANE_COMPONENTS)
  if(NOT component MATCHES "^(cli|window)$")
    message(FATAL_ERROR "an install() in component \"${component}\": give each file COMPONENT cli "
                        "(the package quorvane-cli) or COMPONENT window (the package quorvane)")
  endif()
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli)
if(TARGET quorvane)
  list(APPEND CPACK_COMPONENTS_ALL window)
endif()
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_CONTACT "quorvane <quorvane@example.org>")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${QUORVANE_DEB_ARCH})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quorvane.example.org/")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# The libraries each package's programs link, from its binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_CLI_PACKAGE_NAME quorvane-cli)
set(CPACK_DEBIAN_CLI_FILE_NAME "quorvane-cli_${PROJECT_VERSION}_${QUORVANE_DEB_ARCH}.deb")
# Only what dpkg-shlibdeps finds in the tool.
set(CPACK_DEBIAN_CLI_PACKAGE_DEPENDS "")
# The Ansible collection it carries serves a controller that has Ansible.
set(CPACK_DEBIAN_CLI_PACKAGE_SUGGESTS ansible-core)
string(CONCAT CPACK_DEBIAN_CLI_DESCRIPTION
    "compare two directories by time, size and version resources (command line)\n"
    "quorvane-cli compares two directories. For every file that both hold under\n"
    "the same name it compares the last-write time, the size, and the product and\n"
    "file versions of the file's Windows version resource, and lists each file\n"
    "that differs with both sides' values. It records a directory's files in a\n"
    "small data file to compare later, on another machine too, and shows one\n"
    "file's version information.\n"
    "\n"
    "For servers and scripts: exit statuses as diff has them, files on one side\n"
    "only, subfolders, JSON (with its JSON Schemas) and CSV. The Ansible\n"
    "collection quorvane.check compares a record with every host of a fleet.\n"
    "It needs nothing of a desktop; the desktop program is in the package\n"
    "quorvane.")

set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME quorvane)
set(CPACK_DEBIAN_WINDOW_FILE_NAME "quorvane_${PROJECT_VERSION}_${QUORVANE_DEB_ARCH}.deb")
# The libraries the window links are found in it; the Japanese font and Qt's
# Japanese translation it needs but links nothing of; and its command-line
# twin, which gives the same reports.
set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS
    "quorvane-cli (= ${PROJECT_VERSION}), fonts-vlgothic, qt6-translations-l10n")
string(CONCAT CPACK_DEBIAN_WINDOW_DESCRIPTION
    "compare two directories by time, size and version resources (desktop)\n"
    "quorvane compares two directories. For every file that both hold under the\n"
    "same name it compares the last-write time, the size, and the product and\n"
    "file versions of the file's Windows version resource, and lists each file\n"
    "that differs with both sides' values. It records a directory's files in a\n"
    "small data file to compare later, and shows one file's version information.\n"
    "\n"
    "This is the desktop program, which speaks Japanese; the command-line tool\n"
    "quorvane-cli gives scripts the same report.")
include(CPack)
