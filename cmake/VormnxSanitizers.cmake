# Sanitizer builds: every target of the tree (product, stand-ins, tests) is built with the
# same instrumentation, so libraries loaded at run time by path are instrumented too.
if(VORMNX_SANITIZE STREQUAL "asan")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(VORMNX_SANITIZER_BUILD=1)
elseif(VORMNX_SANITIZE STREQUAL "tsan")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  add_compile_definitions(VORMNX_SANITIZER_BUILD=1)
elseif(NOT VORMNX_SANITIZE STREQUAL "")
  message(FATAL_ERROR "VORMNX_SANITIZE must be empty, asan or tsan (got '${VORMNX_SANITIZE}')")
endif()

# Fuzz builds instrument every library for coverage; the fuzz binaries add the fuzzer main.
if(VORMNX_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VORMNX_BUILD_FUZZ needs clang (libFuzzer)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
