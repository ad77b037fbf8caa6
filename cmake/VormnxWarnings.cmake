# The one place that lists the compiler warnings of the project.
set(VORMNX_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
    -Woverloaded-virtual -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)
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
