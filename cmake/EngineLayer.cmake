# roomy_layer(NAME SOURCES <files> [LAYERS <lower layers>] [PUBLIC_DEPS <libs>] [PRIVATE_DEPS <libs>])
#
# One static library per engine layer. It links PUBLIC to the layers below it
# and to the third-party libraries its headers expose, PRIVATE to the rest.
#
# Components register themselves from static initialisers, so every archive
# has to be linked whole, or the linker drops registrations nobody references.
# The layers therefore link each other, and everything links them, only with
# the WHOLE_ARCHIVE feature: CMake refuses a library linked both with and
# without it. roomy_link_layers does that for targets outside the engine.
function(roomy_link_layers target scope)
  foreach(layer IN LISTS ARGN)
    target_link_libraries(${target} ${scope} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
  endforeach()
endfunction()

#
# A layer shares roomy_core's precompiled header unless it says OWN_PCH: one
# whose private libraries add definitions (SDL's -D_REENTRANT and friends)
# cannot use a header precompiled without them.
function(roomy_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "OWN_PCH" "" "SOURCES;LAYERS;PUBLIC_DEPS;PRIVATE_DEPS")
  add_library(${name} STATIC ${arg_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${ROOMY_WARNINGS})
  if(arg_OWN_PCH OR name STREQUAL "roomy_core")
    target_precompile_headers(${name} PRIVATE ${ROOMY_PRECOMPILED})
  else()
    target_precompile_headers(${name} REUSE_FROM roomy_core)
  endif()
  roomy_link_layers(${name} PUBLIC ${arg_LAYERS})
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC_DEPS} PRIVATE ${arg_PRIVATE_DEPS})
  roomy_record_layer(${name} "${arg_SOURCES}" "${arg_LAYERS}")
endfunction()

# Writes down which engine folders a layer owns and which layers (itself and
# every one below it) its files may include, for the layer-order build test.
function(roomy_record_layer name sources lower_layers)
  set(folders)
  foreach(source IN LISTS sources)
    get_filename_component(dir ${source} DIRECTORY)
    file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${dir})
    list(APPEND folders ${dir})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(reachable ${name})
  foreach(lower IN LISTS lower_layers)
    get_property(below GLOBAL PROPERTY ROOMY_REACHABLE_${lower})
    list(APPEND reachable ${below})
  endforeach()
  list(REMOVE_DUPLICATES reachable)
  set_property(GLOBAL PROPERTY ROOMY_REACHABLE_${name} ${reachable})
  string(REPLACE ";" "," folders "${folders}")
  string(REPLACE ";" "," reachable "${reachable}")
  set_property(GLOBAL APPEND PROPERTY ROOMY_LAYER_TABLE "${name}|${folders}|${reachable}")
endfunction()
