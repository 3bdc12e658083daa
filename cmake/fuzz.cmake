# The fuzzing build (`make fuzz`): clang, every library instrumented for
# libFuzzer and checked by ASan and UBSan; any undefined behaviour stops.
option(KL_FUZZ "Build the libFuzzer targets under fuzz/ (clang only)" OFF)
if(KL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
