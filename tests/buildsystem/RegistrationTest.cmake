# Checks the tests CTest knows in BUILD_DIR. CHECK=labels: each carries a label (its folder's), so that
# `ctest -L` reaches every one. CHECK=names: no name carries a printed parameter value, which for a
# value without a printer is raw bytes that change at every discovery and cannot be selected with -R.
if(CHECK STREQUAL "labels")
  execute_process(COMMAND ${CTEST} -N -LE . WORKING_DIRECTORY ${BUILD_DIR} OUTPUT_VARIABLE listed
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT listed MATCHES "Total Tests: 0\n")
    message(FATAL_ERROR "tests without a label:\n${listed}")
  endif()
elseif(CHECK STREQUAL "names")
  execute_process(COMMAND ${CTEST} -N WORKING_DIRECTORY ${BUILD_DIR} OUTPUT_VARIABLE listed
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest -N failed:\n${listed}")
  endif()
  string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*(GetParam|TypeParam)\\(?\\)? = [^\n]*" named "${listed}")
  if(named)
    list(LENGTH named count)
    list(GET named 0 first)
    message(FATAL_ERROR "${count} test names carry a parameter value, such as\n${first}")
  endif()
else()
  message(FATAL_ERROR "CHECK must be labels or names")
endif()
