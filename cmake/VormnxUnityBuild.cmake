# Unity builds (the asan and tsan presets set CMAKE_UNITY_BUILD): a target's sources are compiled
# in chunks of CMAKE_UNITY_BUILD_BATCH_SIZE files, so the headers are parsed once per chunk, not
# once per file. The `default` preset builds without, so each file still compiles on its own.
# Files of one chunk share one translation unit: file-local names (anonymous namespaces,
# constants, helpers) must not repeat within a target. The targets below still repeat some and
# build file by file until their clashing names are given distinct names.
set(VORMNX_UNITY_CLASHING_TARGETS
  KivoCatalogue geomcore_assembly_tests host
  kivocore link_catalogue_tests model_m2d_tests
  model_m3d_archive model_m3d_tests model_meta_tests platform_catalogue_tests
  platform_nx_tests runtime_base_tests runtime_com runtime_com_tests
  vormlib vormlib_tests
  geomcore_parametric geomcore_parametric_tests)

# Builds the clashing targets file by file (call once, after every folder has been added).
function(vormnx_unity_build_exceptions)
  foreach(target IN LISTS VORMNX_UNITY_CLASHING_TARGETS)
    if(TARGET ${target})
      set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
    endif()
  endforeach()
endfunction()
