# Where installing puts the program's files, under the XDG data folders of the prefix. The
# program finds its data from its own folder (bin/ → ../share/fareboard/), so a tree installed
# under any prefix, or unpacked from the .deb, works without being configured for it.
include(GNUInstallDirs)
set(FAREBOARD_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/fareboard)
# The sound module the program opens with its first sound (src/media, opened by core/sound).
set(FAREBOARD_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/fareboard)
set(FAREBOARD_APP_ID io.github.fareboard.Fareboard)

# fareboard_path_from_bindir(VARIABLE PATH): PATH (relative to the prefix) as seen from the
# installed executable's folder.
function(fareboard_path_from_bindir variable path)
  file(RELATIVE_PATH relative /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${path})
  set(${variable} ${relative} PARENT_SCOPE)
endfunction()

# A build with shared libraries (the sanitizers' build) installs them beside the modules, where
# its installed programs look for them.
if(FAREBOARD_SHARED_LIBS)
  fareboard_path_from_bindir(libraries_from_bindir ${FAREBOARD_INSTALL_MODULEDIR})
  set(CMAKE_INSTALL_RPATH "$ORIGIN/${libraries_from_bindir}")
  install(TARGETS fareboard_core fareboard_ui LIBRARY DESTINATION ${FAREBOARD_INSTALL_MODULEDIR})
endif()
