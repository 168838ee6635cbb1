# Linked static, every test and benchmark executable would carry the debug information of the
# whole program (about 45 MB each, 4 GB in all). Configure with this on to debug one in gdb.
option(FAREBOARD_TEST_DEBUG_INFO "Keep the program's debug information in test executables" OFF)

# fareboard_test_executable(NAME SOURCES...): a test's or a benchmark's executable.
function(fareboard_test_executable name)
  add_executable(${name} ${ARGN})
  if(NOT FAREBOARD_SHARED_LIBS AND NOT FAREBOARD_TEST_DEBUG_INFO)
    target_link_options(${name} PRIVATE -Wl,--strip-debug)
  endif()
endfunction()
