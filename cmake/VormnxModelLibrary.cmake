# Libraries of the neutral model, whose model classes register themselves with the model-class
# registry while the module loads: the static objects that do so are referenced by nobody, so
# a plain archive would let the linker drop them.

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
