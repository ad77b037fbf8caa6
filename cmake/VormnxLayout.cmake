# Where the build puts what it makes:
#   <build>/bin                      programs (kv3, nxhost, test binaries)
#   <build>/lib                      shared libraries the product links against (NX stand-in)
#   <build>/quentar/bin/x86/64       the product folder: the core library and the tree service,
#                                    which the plug-in loads by path at run time
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")
set(VORMNX_QUENTAR_DIR "${CMAKE_BINARY_DIR}/quentar")
set(VORMNX_PRODUCT_BIN_DIR "${VORMNX_QUENTAR_DIR}/bin/x86/64")
file(MAKE_DIRECTORY "${VORMNX_PRODUCT_BIN_DIR}")

# vormnx_product_folder_library(<target> <file name without extension>): a shared library
# that the plug-in loads by path from the product folder (no "lib" prefix, ".so" suffix).
function(vormnx_product_folder_library target output_name)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME "${output_name}"
    LIBRARY_OUTPUT_DIRECTORY "${VORMNX_PRODUCT_BIN_DIR}")
endfunction()
