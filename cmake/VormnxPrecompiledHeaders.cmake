# Precompiled headers (the tree has C++ sources only). Most of a compile in this tree (debug builds above all) is spent parsing
# the same standard library, GoogleTest and Open CASCADE headers again in every file. Each target
# with several C++ sources gets one precompiled header of the ones it draws on:
#   every target      the standard library headers used all over the tree;
#   test programs     GoogleTest and GoogleMock (targets that link GTest::gtest);
#   the NX stand-in   the Open CASCADE and JSON headers its geometry and part files use.
# A file still includes what it uses, so each compiles the same without them
# (-DVORMNX_PRECOMPILE_HEADERS=OFF checks that). On by default for clang, which builds the
# sanitizer and race builds the tests run in; g++ 12 at -O2 reports false array bounds in
# std::string through a precompiled header, so the optimised g++ build goes without.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(vormnx_pch_default ON)
else()
  set(vormnx_pch_default OFF)
endif()
option(VORMNX_PRECOMPILE_HEADERS "Give targets with several sources a precompiled header"
       ${vormnx_pch_default})

set(VORMNX_PCH_MIN_SOURCES 3)

set(VORMNX_PCH_STANDARD
  <algorithm> <array> <atomic> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <filesystem> <functional> <limits> <map> <memory> <mutex> <new> <optional> <set> <stdexcept>
  <string> <string_view> <thread> <utility> <vector>)
set(VORMNX_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h>)
set(VORMNX_PCH_GEOMETRY
  <BRepAdaptor_Curve.hxx> <BRepAdaptor_Surface.hxx> <BRepBuilderAPI_MakeEdge.hxx>
  <BRepBuilderAPI_MakeFace.hxx> <BRepTools.hxx> <BRep_Builder.hxx> <BRep_Tool.hxx>
  <TopExp.hxx> <TopExp_Explorer.hxx> <TopTools_IndexedMapOfShape.hxx> <TopoDS.hxx>
  <TopoDS_Shape.hxx> <gp_Ax2.hxx> <gp_Pln.hxx> <gp_Pnt.hxx> <gp_Trsf.hxx>
  <nlohmann/json.hpp>)

# The targets defined in <dir> and the folders below it.
function(vormnx_targets_below dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    vormnx_targets_below("${subdir}" below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(vormnx_cxx_source_count target out)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  set(${out} ${count} PARENT_SCOPE)
endfunction()

# Gives every target of the tree with enough sources its precompiled header (call once, after
# every folder has been added).
function(vormnx_precompile_headers)
  if(NOT VORMNX_PRECOMPILE_HEADERS)
    return()
  endif()
  vormnx_targets_below("${PROJECT_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    vormnx_cxx_source_count(${target} count)
    if(count LESS VORMNX_PCH_MIN_SOURCES)
      continue()
    endif()
    set(headers ${VORMNX_PCH_STANDARD})
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if("GTest::gtest" IN_LIST libraries)
      list(APPEND headers ${VORMNX_PCH_TESTS})
    endif()
    if(target STREQUAL "nxstandin")
      list(APPEND headers ${VORMNX_PCH_GEOMETRY})
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
  endforeach()
endfunction()
