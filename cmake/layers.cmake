# A layer is one static library over the sources in src/<name>/. Its include root holds links to its own folder and
# to the folders of the layers below it, and nothing else, so "#include "game/..."" from the engine fails to compile.

add_library(glm_headers INTERFACE)
target_compile_definitions(glm_headers INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL GLM_FORCE_CTOR_INIT)

set(CRUMPLE_LAYER_ROOT "${CMAKE_BINARY_DIR}/layers")
set(CRUMPLE_ALL_LAYERS "")

function(crumple_layer_root name)
  set(root "${CRUMPLE_LAYER_ROOT}/${name}")
  file(MAKE_DIRECTORY "${root}")
  foreach(layer IN LISTS ARGN)
    if(NOT EXISTS "${root}/${layer}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${layer}" "${root}/${layer}" SYMBOLIC)
    endif()
  endforeach()
endfunction()

# Gives a non-layer target (the app, tools, tests) an include root that sees every layer.
function(crumple_layer_includes target name)
  crumple_layer_root(${name} engine packages framework game content app)
  target_include_directories(${target} PRIVATE "${CRUMPLE_LAYER_ROOT}/${name}")
endfunction()

macro(crumple_layer name)
  cmake_parse_arguments(L "" "" "BELOW" ${ARGN})
  crumple_layer_root(${name} ${name} ${L_BELOW})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${name}/*.cpp")
  if(_sources)
    add_library(crumple_${name} STATIC ${_sources})
    target_include_directories(crumple_${name} PUBLIC "$<BUILD_INTERFACE:${CRUMPLE_LAYER_ROOT}/${name}>")
    target_precompile_headers(crumple_${name} PRIVATE <algorithm> <functional> <memory> <string> <string_view>
                              <vector> <unordered_map> <optional> <cmath> <cstdint> <fmt/format.h>)
    set(_scope PUBLIC)
  else()
    add_library(crumple_${name} INTERFACE)
    target_include_directories(crumple_${name} INTERFACE "${CRUMPLE_LAYER_ROOT}/${name}")
    set(_scope INTERFACE)
  endif()
  foreach(_below IN LISTS L_BELOW)
    target_link_libraries(crumple_${name} ${_scope} crumple_${_below})
  endforeach()
  list(APPEND CRUMPLE_ALL_LAYERS ${name})
endmacro()
