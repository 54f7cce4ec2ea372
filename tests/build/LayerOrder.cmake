# Checks that every engine file includes only headers of its own layer or of
# the layers below it, as engine/CMakeLists.txt orders them, and nothing of the
# game or the host. Every layer sees the repository root and the archives are
# linked whole, so an upward include would otherwise build and link.
#
# TABLE: a file of "layer|folder,folder|reachable,layer" lines (written at
# configure time). ROOT: the tree whose engine/ is checked. EXPECT, when set:
# the check must fail with a message matching it (the planted-fault test).

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/IncludeCheck.cmake)

file(STRINGS ${TABLE} rows)
set(layer_folders)
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 layer)
  list(GET fields 1 folders)
  list(GET fields 2 reachable)
  string(REPLACE "," ";" folders "${folders}")
  string(REPLACE "," ";" reachable_${layer} "${reachable}")
  foreach(folder IN LISTS folders)
    set(owner_${folder} ${layer})
    list(APPEND layer_folders ${folder})
  endforeach()
endforeach()

# The layer owning a path: the one with the longest folder that holds it, so
# engine/render/gl/ is the GL backend's and engine/render/detail/ the renderer's own.
function(layer_of path out)
  get_filename_component(dir ${path} DIRECTORY)
  while(dir)
    if(DEFINED owner_${dir})
      set(${out} ${owner_${dir}} PARENT_SCOPE)
      return()
    endif()
    get_filename_component(dir ${dir} DIRECTORY)
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp)
list(SORT files)
set(faults)
foreach(file IN LISTS files)
  layer_of(${file} layer)
  if(NOT layer)
    string(APPEND faults "${file}: in no engine layer (add its folder in engine/CMakeLists.txt)\n")
    continue()
  endif()
  roomy_quoted_includes(${file} "[^\"]+" headers)
  foreach(header IN LISTS headers)
    if(header MATCHES "^(game|app|tests|bench)/")
      string(APPEND faults "${file}: includes ${header}: the engine knows nothing of the game or the host\n")
    elseif(header MATCHES "^engine/")
      layer_of(${header} target)
      if(target AND NOT target IN_LIST reachable_${layer})
        string(REPLACE ";" ", " allowed "${reachable_${layer}}")
        string(APPEND faults "${file}: includes ${header} of ${target}, above ${layer} (which may use ${allowed})\n")
      endif()
    endif()
  endforeach()
endforeach()

roomy_include_verdict("${faults}" "layer check" "engine includes against the layer order")
