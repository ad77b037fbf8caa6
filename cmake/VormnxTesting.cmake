# Test helpers: one GoogleTest binary per layer, run by CTest in shards.
if(VORMNX_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
set(VORMNX_TEST_SHARDS 4 CACHE STRING "CTest tests each GoogleTest binary is split into")

# Binaries with tests that exercise threads; CI builds and runs these under ThreadSanitizer.
add_custom_target(race_tests)

# vormnx_add_gtest(<name> SOURCES ... [RACE_SOURCES ...] [OWN_PROCESS Suite.test ...] [LIBS ...]
#                  [ENV k=v])
# Builds <name> from the sources with GoogleTest's main and registers its shards with CTest.
# OWN_PROCESS names test cases that need a process of their own (they test what a process does
# first, such as binding its core library); each runs alone, and the shards leave them out.
# RACE_SOURCES names those of the sources whose tests run several threads. The ThreadSanitizer
# build (VORMNX_SANITIZE=tsan) runs only those: there <name> is made of them and the helper files
# among the sources (those not named *_test.cpp), joins the `race_tests` target and its tests get
# the CTest label "race"; a binary without such files is left out of that build.
function(vormnx_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;RACE_SOURCES;OWN_PROCESS;LIBS;ENV" ${ARGN})
  foreach(source IN LISTS ARG_RACE_SOURCES)
    if(NOT source IN_LIST ARG_SOURCES)
      message(FATAL_ERROR "${name}: race source ${source} is not among its sources")
    endif()
  endforeach()
  set(sources ${ARG_SOURCES})
  set(registered TRUE)
  if(VORMNX_SANITIZE STREQUAL "tsan" AND ARG_RACE_SOURCES)
    set(helpers ${ARG_SOURCES})
    list(FILTER helpers EXCLUDE REGEX "_test\\.cpp$")
    set(sources ${ARG_RACE_SOURCES} ${helpers})
  elseif(VORMNX_SANITIZE STREQUAL "tsan")
    set(registered FALSE)
  endif()
  # The binary applies the environment CTest gives it where it is unset, so it runs by hand too.
  set(VORMNX_TEST_ENV_ROWS "")
  foreach(pair IN LISTS ARG_ENV)
    string(REPLACE "\\" "\\\\" pair "${pair}")
    string(REPLACE "\"" "\\\"" pair "${pair}")
    string(APPEND VORMNX_TEST_ENV_ROWS "    \"${pair}\",\n")
  endforeach()
  set(environment_source "${CMAKE_CURRENT_BINARY_DIR}/${name}_testEnvironment.cpp")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/testDefaultEnvironment.cpp.in" "${environment_source}"
                 @ONLY)
  set_source_files_properties("${environment_source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON
                              SKIP_PRECOMPILE_HEADERS ON)
  list(APPEND sources "${environment_source}")
  if(registered)
    add_executable(${name} ${sources})
  else()
    # Still defined, so that the settings a test folder adds to it stay valid; never built.
    add_executable(${name} EXCLUDE_FROM_ALL ${sources})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_language GTest::gtest GTest::gmock
    GTest::gtest_main)
  vormnx_set_warnings(${name})
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ takes the sources a unity chunk includes for headers, and a test fixture in an
    # anonymous namespace for a type of a header that other files could see.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  if(NOT registered)
    return()
  endif()
  set(labels ${name})
  if(VORMNX_SANITIZE STREQUAL "tsan")
    add_dependencies(race_tests ${name})
    list(APPEND labels race)
  endif()
  # The binary runs whole, split by GoogleTest's sharding into VORMNX_TEST_SHARDS tests of CTest
  # that run side by side: one process per shard instead of one per test case, which under the
  # sanitizers (start-up, leak check at exit) cost more than most test cases themselves. A
  # failure names its test cases in the shard's output; run the binary with --gtest_filter to
  # run one case.
  set(exclude "")
  if(ARG_OWN_PROCESS)
    list(JOIN ARG_OWN_PROCESS ":" alone)
    set(exclude "--gtest_filter=-${alone}")
  endif()
  foreach(shard RANGE 1 ${VORMNX_TEST_SHARDS})
    math(EXPR index "${shard} - 1")
    set(test ${name}/${shard}of${VORMNX_TEST_SHARDS})
    add_test(NAME ${test} COMMAND ${name} ${exclude} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${test} PROPERTIES
      LABELS "${labels}"
      TIMEOUT 900
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${VORMNX_TEST_SHARDS};GTEST_SHARD_INDEX=${index};${ARG_ENV}")
  endforeach()
  foreach(case IN LISTS ARG_OWN_PROCESS)
    set(test ${name}/${case})
    add_test(NAME ${test} COMMAND ${name} --gtest_filter=${case}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${test} PROPERTIES LABELS "${labels}" TIMEOUT 300 ENVIRONMENT "${ARG_ENV}")
  endforeach()
endfunction()

# Fuzz targets (libFuzzer, clang AddressSanitizer build only). Each binary is named fuzz_<name>;
# its seed corpus lives in tests/fuzz/<name>/. The libraries it names get coverage
# instrumentation, so that the fuzzer is guided by what it reaches inside them.
add_custom_target(fuzz_targets)
# vormnx_add_fuzzer(<name> SOURCES ... [LIBS ...])
function(vormnx_add_fuzzer name)
  if(NOT VORMNX_BUILD_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(fuzz_${name} ${ARG_SOURCES})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_LIBS})
  foreach(library IN LISTS ARG_LIBS)
    # A model library is an interface over its archive: the archive holds the objects.
    if(TARGET ${library}_archive)
      set(library ${library}_archive)
    endif()
    get_target_property(instrumented ${library} VORMNX_FUZZ_COVERAGE)
    if(NOT instrumented)
      target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link)
      set_target_properties(${library} PROPERTIES VORMNX_FUZZ_COVERAGE ON)
    endif()
  endforeach()
  add_dependencies(fuzz_targets fuzz_${name})
endfunction()
