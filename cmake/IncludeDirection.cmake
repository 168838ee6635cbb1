# Folders depend one way, so that no change can bring back a cycle: each may include only what is
# listed for it. The core (src/core, the library fareboard_core) lies at the bottom: its rooms
# include each other in the order below and never a folder above the core. The folders above
# it, which make fareboard_ui, include the whole core and the folders listed for them; media and
# options stand side by side and never include each other. The tools and the fuzz targets
# include the core only.

# The core's rooms, lowest first.
set(FAREBOARD_CORE_ROOMS platform digits stopname board fares ticket sound settings broadcast
    speech rules trip remote)
set(FAREBOARD_ROOM_INCLUDES_platform "")
set(FAREBOARD_ROOM_INCLUDES_digits platform)
set(FAREBOARD_ROOM_INCLUDES_stopname platform)
set(FAREBOARD_ROOM_INCLUDES_board platform digits)
set(FAREBOARD_ROOM_INCLUDES_fares platform)
set(FAREBOARD_ROOM_INCLUDES_ticket platform)
set(FAREBOARD_ROOM_INCLUDES_sound platform)
set(FAREBOARD_ROOM_INCLUDES_settings platform digits board fares)
set(FAREBOARD_ROOM_INCLUDES_broadcast platform)
set(FAREBOARD_ROOM_INCLUDES_speech platform sound broadcast)
set(FAREBOARD_ROOM_INCLUDES_rules platform digits board fares ticket settings)
set(FAREBOARD_ROOM_INCLUDES_trip platform)
set(FAREBOARD_ROOM_INCLUDES_remote platform rules)

# The folders above the core.
set(FAREBOARD_FOLDER_INCLUDES_platform "")
set(FAREBOARD_FOLDER_INCLUDES_widgets platform)
set(FAREBOARD_FOLDER_INCLUDES_board platform widgets)
set(FAREBOARD_FOLDER_INCLUDES_media platform widgets board)
set(FAREBOARD_FOLDER_INCLUDES_options platform widgets board)
set(FAREBOARD_FOLDER_INCLUDES_operation platform widgets board media options)
set(FAREBOARD_FOLDER_INCLUDES_remote platform widgets board operation)
set(FAREBOARD_FOLDER_INCLUDES_app platform widgets board media options operation remote)

# fareboard_check_includes(FILES allowed_folders allowed_rooms WHAT): every include of a folder
# ("board/Form1.h") or of a room of the core ("core/fares/DataIo.h") in the files names one
# that is allowed; WHAT says what the files are in the message.
function(fareboard_check_includes files allowed_folders allowed_rooms what)
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^#include \"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" folder "${line}")
      if(folder STREQUAL "core")
        string(REGEX REPLACE "^#include \"core/([a-z]+)/.*" "\\1" room "${line}")
        if(room STREQUAL line OR NOT room IN_LIST allowed_rooms)
          message(FATAL_ERROR "${file}: ${what} may not include ${line}; "
                              "see cmake/IncludeDirection.cmake")
        endif()
      elseif(NOT folder IN_LIST allowed_folders)
        message(FATAL_ERROR "${file}: ${what} may not include ${line}; "
                            "see cmake/IncludeDirection.cmake")
      endif()
    endforeach()
  endforeach()
endfunction()

# fareboard_check_include_direction(SOURCE_ROOT): the rules above over src/, tools/ and fuzz/.
function(fareboard_check_include_direction source_root)
  set(src ${source_root}/src)
  file(GLOB rooms RELATIVE "${src}/core" "${src}/core/*")
  foreach(room IN LISTS rooms)
    if(NOT IS_DIRECTORY "${src}/core/${room}")
      continue()
    endif()
    if(NOT room IN_LIST FAREBOARD_CORE_ROOMS)
      message(FATAL_ERROR "src/core/${room} has no place among the core's rooms of cmake/IncludeDirection.cmake")
    endif()
    file(GLOB_RECURSE files "${src}/core/${room}/*.h" "${src}/core/${room}/*.cpp")
    fareboard_check_includes("${files}" "" "${room};${FAREBOARD_ROOM_INCLUDES_${room}}"
                             "the core's room ${room}")
  endforeach()
  file(GLOB folders RELATIVE "${src}" "${src}/*")
  foreach(folder IN LISTS folders)
    if(folder STREQUAL "core" OR NOT IS_DIRECTORY "${src}/${folder}")
      continue()
    endif()
    if(NOT DEFINED FAREBOARD_FOLDER_INCLUDES_${folder})
      message(FATAL_ERROR "src/${folder} has no place in the include directions of cmake/IncludeDirection.cmake")
    endif()
    file(GLOB_RECURSE files "${src}/${folder}/*.h" "${src}/${folder}/*.cpp")
    fareboard_check_includes("${files}" "${folder};${FAREBOARD_FOLDER_INCLUDES_${folder}}"
                             "${FAREBOARD_CORE_ROOMS}" "src/${folder}")
  endforeach()
  foreach(outside IN ITEMS tools fuzz)
    file(GLOB_RECURSE files "${source_root}/${outside}/*.h" "${source_root}/${outside}/*.cpp")
    fareboard_check_includes("${files}" "" "${FAREBOARD_CORE_ROOMS}" "${outside}/ (the core only)")
  endforeach()
endfunction()

# fareboard_check_core_folder(SOURCE_ROOT MAKERS...): fareboard_core is exactly src/core: each of
# its sources lies there, and each source there is one of its own or of a program the core's
# build runs (MAKERS); and none of them reaches for widgets, even through a full include path.
function(fareboard_check_core_folder source_root)
  set(core ${source_root}/src/core)
  get_target_property(sources fareboard_core SOURCES)
  foreach(maker IN LISTS ARGN)
    get_target_property(maker_sources ${maker} SOURCES)
    get_target_property(maker_folder ${maker} SOURCE_DIR)
    list(TRANSFORM maker_sources PREPEND ${maker_folder}/)
    list(APPEND sources ${maker_sources})
  endforeach()
  set(listed)
  foreach(source IN LISTS sources)
    # What the build generates (a shared library's compiled resources) is not a source file.
    if(source MATCHES "\\.cpp$" AND NOT source MATCHES "^${CMAKE_BINARY_DIR}/")
      if(NOT source MATCHES "^${core}/")
        message(FATAL_ERROR "${source} is built into fareboard_core but lies outside src/core")
      endif()
      list(APPEND listed ${source})
    endif()
  endforeach()
  file(GLOB_RECURSE files "${core}/*.cpp" "${core}/*.h")
  foreach(file IN LISTS files)
    if(file MATCHES "\\.cpp$" AND NOT file IN_LIST listed)
      message(FATAL_ERROR "${file} lies in src/core but is not built by its CMakeLists.txt")
    endif()
    file(STRINGS "${file}" widget_includes REGEX "#include *<(QtWidgets/|QWidget|QDialog|QApplication|QLabel|QPushButton)")
    if(widget_includes)
      message(FATAL_ERROR "${file} is in fareboard_core but includes widgets: ${widget_includes}")
    endif()
  endforeach()
endfunction()
