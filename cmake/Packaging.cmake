# The Debian package (cpack -G DEB, or scripts/package.sh): what `cmake --install` puts in, under /usr.
# Its dependencies on the libraries the game links are worked out by dpkg-shlibdeps from the executable;
# the font it reads at run time and the GL drivers are named here, as nothing links them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bladecity)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Blade City Games")
set(CPACK_PACKAGE_CONTACT "Blade City Games <games@bladecity.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "third-person action game in an open city")
# Lines of a Debian description stay within 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Blade City is a single-player third-person action game in an open city:"
  "sneak up for quiet take-downs, fight with blades, guns and throwables,"
  "buy what you need at the shop points and clear the levels one by one.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)  # its exported symbols stay: the crash report's backtrace reads them
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://bladecity.example.com/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
