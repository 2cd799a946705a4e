# Installs the game as a Linux game is laid out: the executable in bin/, its assets in share/bladecity/
# (where it looks for them, beside its own folder), the docs in share/doc/bladecity/, the desktop entry,
# the icons (hicolor) and the metainfo where desktops and software centres find them.
include(GNUInstallDirs)
# Installing (and packaging) needs only what it installs, not every test and benchmark built first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(BC_APP_ID com.bladecity.BladeCity)
set(BC_RELEASE_DATE 2027-01-02)
set(BC_ASSETS_DESTINATION ${CMAKE_INSTALL_DATADIR}/bladecity)
file(RELATIVE_PATH BC_INSTALLED_ASSETS /${CMAKE_INSTALL_BINDIR} /${BC_ASSETS_DESTINATION})

install(TARGETS bladecity RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The scenario scenes under scenes/tests are the test suite's, not the game's.
install(DIRECTORY assets/ DESTINATION ${BC_ASSETS_DESTINATION} REGEX "/scenes/tests$" EXCLUDE)
set(BC_DOC_DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/bladecity)
install(FILES README.md DESTINATION ${BC_DOC_DESTINATION})
install(DIRECTORY docs/ DESTINATION ${BC_DOC_DESTINATION}/docs)

set(BC_PACKAGING ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
configure_file(${BC_PACKAGING}/${BC_APP_ID}.metainfo.xml.in ${CMAKE_CURRENT_BINARY_DIR}/${BC_APP_ID}.metainfo.xml
  @ONLY)
install(FILES ${BC_PACKAGING}/${BC_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${BC_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${BC_PACKAGING}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
