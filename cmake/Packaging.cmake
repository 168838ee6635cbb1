# Installation (cmake --install, make install PREFIX=…) and the Debian package (make deb).
# The program goes to bin/, its data to share/fareboard/, the menu entry, icons and AppStream
# data to the XDG folders, so the installed tree runs without the sources.
install(TARGETS fareboard hy3tool ticketcheck readaloud RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY samples/ DESTINATION ${FAREBOARD_INSTALL_DATADIR}/samples
  PATTERN .gitattributes EXCLUDE)

set(packaging ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
install(FILES ${packaging}/${FAREBOARD_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/${FAREBOARD_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/${FAREBOARD_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The bitmap icons, rendered from the one drawing at the sizes menus and docks ask for.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_sizes 16 24 32 48 64 128 256)
set(icon_files)
foreach(size IN LISTS icon_sizes)
  set(icon ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/${FAREBOARD_APP_ID}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${icon} ${packaging}/${FAREBOARD_APP_ID}.svg
    DEPENDS ${packaging}/${FAREBOARD_APP_ID}.svg
    COMMENT "Rendering the ${size} px icon"
    VERBATIM)
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(fareboard_icons ALL DEPENDS ${icon_files})

# The package depends on the libraries the programs link (dpkg-shlibdeps finds them) and on
# what they open at run time by name: the install script's runtime list, read from it so that
# the two cannot drift apart.
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/scripts/install-deps.sh install_script)
if(NOT install_script MATCHES "\nruntime=\\(([^)]*)\\)")
  message(FATAL_ERROR "scripts/install-deps.sh has no runtime=( … ) list")
endif()
string(REGEX REPLACE "[ \t\r\n]+" ";" runtime_packages "${CMAKE_MATCH_1}")
list(REMOVE_ITEM runtime_packages "")
list(JOIN runtime_packages ", " runtime_depends)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fareboard)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "fareboard developers <fareboard@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Simulator of a Japanese route bus fare display")
set(CPACK_PACKAGE_DESCRIPTION [=[
The fare display unit of a Japanese route bus (40 seven-segment fare cells
and a scrolling stop-name strip) and the driver's operation panel, with
operation sounds, spoken announcements and numbered-ticket previews.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build's debugging information stays in the build folder: the package is a third the size.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${runtime_depends}")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
