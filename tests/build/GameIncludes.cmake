# Checks that every game file includes only the engine headers the engine gives
# the game (ROOMY_GAME_HEADERS in engine/CMakeLists.txt); the rest are the
# layers' own, however reachable they are through the repository root.
#
# ALLOWED: a file of those headers, one a line. ROOT: the tree whose game/ is
# checked. EXPECT, when set: the check must fail with a message matching it.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/IncludeCheck.cmake)

file(STRINGS ${ALLOWED} allowed)
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/game/*.h ${ROOT}/game/*.cpp)
list(SORT files)
set(faults)
foreach(file IN LISTS files)
  roomy_quoted_includes(${file} "engine/[^\"]+" headers)
  foreach(header IN LISTS headers)
    if(NOT header IN_LIST allowed)
      string(APPEND faults "${file}: includes ${header}, which the engine keeps to itself "
                           "(add it to ROOMY_GAME_HEADERS in engine/CMakeLists.txt if the game needs it)\n")
    endif()
  endforeach()
endforeach()

roomy_include_verdict("${faults}" "game include check" "game files including the engine's own headers")
