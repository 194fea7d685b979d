# The Debian package, made by CPack from the install rules themselves
# (`make package`, or `cpack -G DEB` in a build configured with the prefix
# /usr).  CPack rather than a debian/ folder: the install rules are then the
# one list of what goes where, the version comes from project(), and the
# package is built in the build folder without a source package around it.
# dpkg-shlibdeps finds the dependencies from the binaries.

# The package revision follows the newest entry of the Debian changelog,
# whose upstream version must be the project's.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog _changelog_head LIMIT_COUNT 1)
if(NOT _changelog_head MATCHES "^otvod4 \\(([^-)]+)-([^)]+)\\) ")
  message(FATAL_ERROR "data/debian/changelog does not start with an entry 'otvod4 (VERSION-REVISION) ...'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "data/debian/changelog is at ${CMAKE_MATCH_1}, the project at ${PROJECT_VERSION}: "
                      "add a changelog entry for ${PROJECT_VERSION}")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME otvod4)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The otvod4 developers")
set(CPACK_PACKAGE_CONTACT "The otvod4 developers <developers@otvod4.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "flat patterns of segmented cylindrical pipe elbows")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A calculator for sheet-metal workers. From the outer diameter, the mean
bend radius, the sheet thickness and the bend angle of a pipe elbow welded
from segments it gives the marking dimensions of the flat patterns, the
areas of the blanks and of the patterns, and the sheet weights in steel,
aluminium and copper, and writes a CAD command script that draws the four
patterns of the classic four-segment elbow at full size. The window is in
Russian.
.
The window's dialog and the command line otvod4-cli lay out elbows of 2 to
12 segments, with seam and joint allowances and the true size and weight
of every cut piece, and write the cutting layout as DXF and SVG and a
true-scale template to print as PDF.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not found by dpkg-shlibdeps: the window needs a Qt platform plugin to
# open at all; its labels were sized for a narrow sans face with Cyrillic
# (Liberation Sans first, another face stands in without it), and Qt's own
# texts (context menus, choosers, standard buttons) are Russian only with
# Qt's translations; «Открыть PDF» opens the PDF with xdg-open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-liberation | fonts-liberation2 | fonts-urw-base35, qt6-translations-l10n, xdg-utils")
set(CPACK_STRIP_FILES ON)
# As dh_strip does: without the compiler's notes.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_strip_notes.cmake)
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
