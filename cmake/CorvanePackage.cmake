# CorvanePackage.cmake: the Debian package of the install tree (cpack -G DEB).
set(CORVANE_PACKAGE_MAINTAINER "The Corvane developers <corvane@users.noreply.github.com>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VENDOR "The Corvane developers")
set(CPACK_PACKAGE_CONTACT "${CORVANE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debug info stays in the build tree; the package carries the stripped program.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CORVANE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts the summary above this as the synopsis line.
set(CPACK_PACKAGE_DESCRIPTION "Corvane is a small always-on-top window for people who solve Sudoku somewhere
else: on paper, on a web page, in another program. Type the puzzle's digits
into its 9x9 board and press GET: every cell left with one possible digit gets
it, every other empty cell shows its remaining candidates in small print. Each
further GET turns the placed digits into givens and goes one layer deeper.")
# Depends comes from the libraries the program and its picture reader's module link
# (dpkg-shlibdeps): Qt's, and OpenCV's core and imgproc (libopencv-core406,
# libopencv-imgproc406), which read pictures; the X11 platform plugin ships in libqt6gui6,
# which that already names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# And the font the program asks for by name, which dpkg-shlibdeps cannot see: every widget
# and the board draw with DejaVu Sans, and their sizes are worked out from its metrics.
# fontconfig only brings it as one alternative of several, so a system may lack it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CorvanePackageCheck.cmake)
# The notice of a refused second start is Japanese text, and on a Japanese desktop so is
# every text of the window; Qt's own translations give the boxes' buttons in that language.
# On a Wayland desktop without XWayland the program runs on Qt's Wayland platform, a
# plugin of its own package that no library the program links pulls in.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic | fonts-noto-cjk, qt6-translations-l10n, qt6-wayland")

include(CPack)
