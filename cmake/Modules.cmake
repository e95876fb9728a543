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

# gunsim_test(NAME [THREADS] SOURCES sources... LIBS libs...): one GoogleTest binary registered with
# CTest. Its tests are labelled with their folder's path under tests/ ("platform;http"), so that
# `ctest -L http` or `ctest -L workshop` runs one subsystem. THREADS marks a binary whose code under
# test runs on several threads: its tests also carry the label "threads", which the tsan preset runs.
function(gunsim_test name)
  cmake_parse_arguments(T "THREADS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" ";" folder_labels "${folder}")
  set_property(DIRECTORY PROPERTY LABELS ${folder_labels})
  set(properties ENVIRONMENT "GUNSIM_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(T_THREADS)
    list(APPEND properties LABELS threads)
  endif()
  # Pretty values would add the parameter's printed value to each name, the raw bytes for a value
  # without a printer, which change at every discovery: `ctest -R` could not select such a test.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ${properties})
endfunction()

# gunsim_mono_peer(TEST SOURCE EXE DEFINE): compiles a C# peer with mcs into EXE (the assembly's
# name is EXE's), builds it before TEST, and hands TEST the mono runner as GUNSIM_MONO and the
# peer's path as DEFINE.
function(gunsim_mono_peer test source exe define)
  find_program(GUNSIM_MCS mcs)
  find_program(GUNSIM_MONO mono)
  set(peer ${CMAKE_CURRENT_BINARY_DIR}/peer/${exe})
  if(GUNSIM_MCS)
    add_custom_command(OUTPUT ${peer}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/peer
      COMMAND ${GUNSIM_MCS} -nologo -out:${peer} ${CMAKE_CURRENT_SOURCE_DIR}/${source}
      DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${source}
      VERBATIM)
    add_custom_target(${test}_peer DEPENDS ${peer})
    add_dependencies(${test} ${test}_peer)
  else()
    message(WARNING "mcs not found: the .NET peer tests of ${test} will fail (install mono-mcs)")
  endif()
  target_compile_definitions(${test} PRIVATE GUNSIM_MONO="${GUNSIM_MONO}" ${define}="${peer}")
endfunction()
