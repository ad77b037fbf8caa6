# Test helpers: one GoogleTest binary per layer, each test discovered into CTest.
if(VORMNX_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

# Binaries with tests that exercise threads; CI builds and runs these under ThreadSanitizer.
add_custom_target(race_tests)

# vormnx_add_gtest(<name> SOURCES ... [LIBS ...] [RACE] [ENV k=v])
# Builds <name> from the sources with GoogleTest's main and registers each test with CTest.
# RACE adds the binary to the `race_tests` target and gives its tests the CTest label "race".
function(vormnx_add_gtest name)
  cmake_parse_arguments(ARG "RACE" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  vormnx_set_warnings(${name})
  if(ARG_RACE)
    add_dependencies(race_tests ${name})
    # Set on the folder: gtest_discover_tests cannot pass a list of labels to its tests. Each
    # test folder holds one binary, so the label reaches exactly that binary's tests.
    set_property(DIRECTORY APPEND PROPERTY LABELS race)
  endif()
  set(properties LABELS ${name} TIMEOUT 300)
  if(ARG_ENV)
    # One variable per binary can be passed this way (a list would be split the same way).
    list(APPEND properties ENVIRONMENT "${ARG_ENV}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
endfunction()

# Fuzz targets (libFuzzer, clang only). Each binary is named fuzz_<name>; its seed corpus
# lives in tests/fuzz/<name>/.
add_custom_target(fuzz_targets)
# vormnx_add_fuzzer(<name> SOURCES ... [LIBS ...])
function(vormnx_add_fuzzer name)
  if(NOT VORMNX_BUILD_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(fuzz_${name} ${ARG_SOURCES})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBS})
  add_dependencies(fuzz_targets fuzz_${name})
endfunction()
