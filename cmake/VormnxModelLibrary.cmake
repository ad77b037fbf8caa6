# Libraries of the neutral model, whose model classes are registered with the model-class
# registry by rows of constant data beside each class, which the registry finds in a section of
# the module: nothing references them by name, so a plain archive would let the linker drop them.

# vormnx_add_model_library(<name> SOURCES ...)
# Compiles the sources into the static archive <name>_archive and makes <name> an interface
# target that links that whole archive, so that every registration of it reaches each program
# and library that links <name>. Link <name>, never <name>_archive; set include directories and
# dependencies on <name>_archive.
function(vormnx_add_model_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  add_library(${name}_archive STATIC ${ARG_SOURCES})
  vormnx_set_warnings(${name}_archive)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_archive>")
endfunction()
