# Configures the game alone (no tests, no benchmarks) in WORK with GoogleTest made unfindable.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK} -G ${GENERATOR}
    -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DGUNSIM_TESTS=OFF -DGUNSIM_BENCH=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a build of the game alone does not configure without GoogleTest:\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
