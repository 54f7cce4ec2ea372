# Checks that every game file includes only the engine headers the engine gives
# the game (ROOMY_GAME_HEADERS in engine/CMakeLists.txt); the rest are the
# layers' own, however reachable they are through the repository root.
#
# ALLOWED: a file of those headers, one a line. ROOT: the tree whose game/ is
# checked. EXPECT, when set: the check must fail with a message matching it.
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${ALLOWED} allowed)
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/game/*.h ${ROOT}/game/*.cpp)
list(SORT files)
set(faults)
foreach(file IN LISTS files)
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"engine/[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT header IN_LIST allowed)
      string(APPEND faults "${file}: includes ${header}, which the engine keeps to itself "
                           "(add it to ROOMY_GAME_HEADERS in engine/CMakeLists.txt if the game needs it)\n")
    endif()
  endforeach()
endforeach()

if(DEFINED EXPECT)
  if(NOT faults)
    message(FATAL_ERROR "the planted fault in ${ROOT} passed the game include check")
  elseif(NOT faults MATCHES "${EXPECT}")
    message(FATAL_ERROR "the game include check failed, but not with \"${EXPECT}\":\n${faults}")
  endif()
elseif(faults)
  message(FATAL_ERROR "game files including the engine's own headers:\n${faults}")
endif()
