# The disk a build takes. Every test program links the product's static libraries, so most of a
# sanitizer build's size is the same code and debug lines copied into dozens of programs:
#   - each function and datum in a section of its own, and the linker drops those nothing
#     reaches (a unity chunk otherwise brings all sixteen files into every program using one);
#   - debug sections compressed in objects and programs (the symbolizer reads them as they are);
#   - static libraries as thin archives, which name their objects instead of copying them;
#   - sanitizer builds link their programs at a fixed address: a position-independent program
#     carries a dynamic relocation for every address the instrumentation stores.
add_compile_options(-ffunction-sections -fdata-sections -gz=zlib)
add_link_options(-Wl,--gc-sections -Wl,--compress-debug-sections=zlib)
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()
if(NOT VORMNX_SANITIZE STREQUAL "")
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()
