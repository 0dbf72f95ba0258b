# AddressSanitizer and UndefinedBehaviorSanitizer for everything built here.
# With KELVARO_FUZZ (clang only) the code also gets libFuzzer's coverage
# hooks, so that one build folder serves the sanitized tests and the fuzzers.
option(KELVARO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KELVARO_FUZZ "Build the libFuzzer targets in fuzz/ (clang, implies KELVARO_SANITIZE)" OFF)

if(KELVARO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KELVARO_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  set(KELVARO_SANITIZE ON CACHE BOOL "" FORCE)
endif()

if(KELVARO_SANITIZE)
  set(sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${sanitize_flags})
  add_link_options(${sanitize_flags})
  if(KELVARO_FUZZ)
    # clang 14 cannot emit -fsanitize=function's prologue data beside the
    # coverage hooks in coroutine code ("Cannot represent a difference across
    # sections"); that one check is left out of the fuzzing build.
    add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
  endif()
endif()
