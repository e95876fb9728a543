# Applied to every target of the project through the directory scope.
add_compile_options(-Wall -Wextra -Wpedantic)
if(GUNSIM_WERROR)
  add_compile_options(-Werror)
endif()
if(GUNSIM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(GUNSIM_FUZZ)
  # Every library a fuzz target links runs under the sanitizers; the code under test also gets the
  # fuzzer's coverage (fuzz/CMakeLists.txt), which clang cannot yet give coroutine code.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
