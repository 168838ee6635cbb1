# `make run` builds the program, what it opens as it runs and the tools it names, and nothing of
# the tests or the benchmarks, which `make test` and `make bench` build.
# cmake -DMAKE=<make> -DNINJA=<ninja> -DSOURCE=<source folder> -DBUILD=<build folder> -P make-run.cmake
execute_process(COMMAND ${MAKE} -n -C ${SOURCE} run JOBS=1
  OUTPUT_VARIABLE plan ERROR_VARIABLE plan_errors RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "make -n run failed: ${plan_errors}")
endif()
if(NOT plan MATCHES "\ncmake --build --preset default -j 1 --target program\n")
  message(FATAL_ERROR "make run does not build the program's target alone:\n${plan}")
endif()

execute_process(COMMAND ${NINJA} -C ${BUILD} -t commands program
  OUTPUT_VARIABLE commands ERROR_VARIABLE command_errors RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "no commands for the program's target: ${command_errors}")
endif()
foreach(needed IN ITEMS "-o src/app/fareboard " "fareboard-gst.so" "BusWords.dic"
                        "panel_face_maker" "-o tools/hy3/hy3tool " "-o tools/ticket/ticketcheck ")
  string(FIND "${commands}" "${needed}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the program's target does not build ${needed}")
  endif()
endforeach()
string(REGEX MATCH "${SOURCE}/(tests|bench)/[^ ]*" unwanted "${commands}")
if(unwanted)
  message(FATAL_ERROR "the program's target builds ${unwanted}")
endif()
