# Installs the build BUILD_DIR into a fresh prefix and plays the tour from the installed program. Then
# it takes the installed content away: the program must say where it looked for it rather than read
# the source folder the build came from, which is still there. The prefix lies outside the build tree,
# as an install does, where the source folder is no fallback.
set(temporary /tmp)
if(DEFINED ENV{TMPDIR})
  set(temporary $ENV{TMPDIR})
endif()
string(RANDOM LENGTH 12 suffix)
set(WORK ${temporary}/gunsim-install-${suffix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK}/prefix
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  file(REMOVE_RECURSE ${WORK})
  message(FATAL_ERROR "cmake --install failed (${status})")
endif()

set(program ${WORK}/prefix/bin/gunsim)
set(content ${WORK}/prefix/share/gunsim/content)
foreach(file ${program} ${content}/scenarios/tour.txt ${content}/guns/catalogue.json ${content}/settings.json
    ${content}/workshop/stickers/star.png)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(GLOB_RECURSE sources ${content}/*.cpp ${content}/*.h ${content}/CMakeLists.txt)
if(sources)
  message(FATAL_ERROR "sources installed as content: ${sources}")
endif()

execute_process(COMMAND ${program} play --data-dir ${WORK}/tour
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed program's tour ended with ${status} (its files are in ${WORK}):\n${out}\n${err}")
endif()

file(REMOVE_RECURSE ${content})
execute_process(COMMAND ${program} play --data-dir ${WORK}/bare
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${out}${err}" "${content}" named)
if(status EQUAL 0 OR named EQUAL -1)
  file(REMOVE_RECURSE ${WORK})
  message(FATAL_ERROR "without its content the installed program ended with ${status} and did not name "
    "${content}:\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
