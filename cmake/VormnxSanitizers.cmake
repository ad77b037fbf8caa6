# Sanitizer builds: every target of the tree (product, stand-ins, tests) is built with the
# same instrumentation, so libraries loaded at run time by path are instrumented too.
if(VORMNX_SANITIZE STREQUAL "asan")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # Blocks kept for the process's life are told to the leak checker (gcc and clang alike).
  add_compile_definitions(VORMNX_SANITIZER_BUILD=1 VORMNX_LEAK_CHECKS=1)
elseif(VORMNX_SANITIZE STREQUAL "tsan")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  add_compile_definitions(VORMNX_SANITIZER_BUILD=1)
elseif(NOT VORMNX_SANITIZE STREQUAL "")
  message(FATAL_ERROR "VORMNX_SANITIZE must be empty, asan or tsan (got '${VORMNX_SANITIZE}')")
endif()

# The libFuzzer targets are built inside the clang AddressSanitizer build: the libraries a fuzzer
# drives get coverage instrumentation there (see vormnx_add_fuzzer), and the tests link the same
# objects, so no second build of those libraries is needed.
if(VORMNX_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT VORMNX_SANITIZE STREQUAL "asan")
    message(FATAL_ERROR "VORMNX_BUILD_FUZZ needs clang (libFuzzer) and VORMNX_SANITIZE=asan")
  endif()
endif()
