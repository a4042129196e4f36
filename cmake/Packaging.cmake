# A Debian package of everything the install rules place: `cpack -G DEB` in the build folder
# writes quendral_<version>_<architecture>.deb.
#
# The package runs no scripts of its own. The desktop database, the MIME database and the icon
# caches are refreshed by the file triggers that desktop-file-utils, shared-mime-info and the
# icon theme hold on /usr/share/applications, /usr/share/mime/packages and
# /usr/share/icons/hicolor: they fire on installation and again on removal, so a removed
# package leaves no stale association behind.

set(QUENDRAL_PACKAGE_MAINTAINER "Quendral developers <quendral@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quendral)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quendral developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "homeopathic case taking and miasm assessment, for education")
# CPack puts the summary first and indents the rest as the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quendral shows one case sheet: the patient's particulars, 112 symptoms and
20 constitution types. Its analysis gives the scores of the four miasms and
the five best-scoring remedies with their potencies. It also holds short
descriptions of the miasms and a comparative materia medica of 54 remedies,
and prints the case as a one-page report.

The program is meant for education, not as a substitute for a qualified
practitioner.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUENDRAL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/quendral/quendral")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the program links, as dpkg-shlibdeps finds them (needs dpkg-dev and file), and
# Qt's SQLite driver, a plugin the program loads rather than links, without which no case
# library opens, and the CUPS library, which the program loads only when it first prints; so
# dpkg-shlibdeps can see neither. Qt Charts, which draws the course of treatment, is named as
# well, so that a build without dpkg-shlibdeps still asks for it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6charts6, libqt6sql6-sqlite, libqt6sql6-psql, libcups2")
# Without them the program runs, but the desktop would not learn of its file type and entry.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "desktop-file-utils, shared-mime-info")

include(CPack)
