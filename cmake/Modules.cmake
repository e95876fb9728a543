# Adds a folder itself when it has a CMakeLists.txt, otherwise each child folder that has one,
# recursively, so a new module is picked up without editing a shared list.
function(gunsim_add_modules root)
  set(dir ${CMAKE_SOURCE_DIR}/${root})
  if(EXISTS ${dir}/CMakeLists.txt)
    # GUNSIM_ONLY (a regular expression over module paths) builds a part of the tree while other
    # modules are half-written.
    if(GUNSIM_ONLY AND NOT root MATCHES "${GUNSIM_ONLY}")
      return()
    endif()
    add_subdirectory(${dir} ${CMAKE_BINARY_DIR}/${root})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR} ${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${child})
      gunsim_add_modules(${child})
    endif()
  endforeach()
endfunction()

# gunsim_test(NAME sources... LIBS libs...): one GoogleTest binary registered with CTest.
function(gunsim_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "GUNSIM_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
