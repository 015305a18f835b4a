# The Debian package, made by `cpack -G DEB` in a build folder (scripts/package).
# Its shared-library dependencies are found by dpkg-shlibdeps; the fonts are
# asked for by name at run time and link nothing, so they are named here. The window system's
# plugin (xcb) comes with libqt6gui6 and the sound output with libqt6multimedia6, both found
# through the libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kivane)
set(CPACK_PACKAGE_VENDOR "Kivane developers")
set(CPACK_PACKAGE_CONTACT "Kivane developers <dev@kivane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "board-and-card game for two to four players over the network")
# The long description under the summary; CPack indents it as the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kivane is a board-and-card game for two to four players over TCP. The board is
a 10 by 10 grid of card squares; on your turn you play a card from your hand
and put a chip on a square showing that card. Five chips of your colour in a
row, column or diagonal score a point and end the round.

Play solo against the computer, host a game for friends or join one. The
package also holds kivane-host, a game host without a window for a dedicated
server, and kivane-sim, which plays games of computer players.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KIVANE_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
