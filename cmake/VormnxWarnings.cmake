# The one place that lists the compiler warnings of the project.
set(VORMNX_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
    -Woverloaded-virtual)
# clang reports a null pointer written to be dereferenced; g++ 12 at -O2 reports paths it makes up
# inside the standard library's inlined copies (std::vector::assign of a struct with a string),
# where no pointer can be null.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND VORMNX_WARNING_FLAGS -Wnull-dereference)
endif()
list(APPEND VORMNX_WARNING_FLAGS -Wformat=2 -Wimplicit-fallthrough)
if(VORMNX_WERROR)
  list(APPEND VORMNX_WARNING_FLAGS -Werror)
endif()

# vormnx_set_warnings(<target>): apply the project's warning list to a target of ours.
function(vormnx_set_warnings target)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  target_compile_options(${target} PRIVATE ${VORMNX_WARNING_FLAGS})
endfunction()
