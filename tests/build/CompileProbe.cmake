# Compiles PROBE as a game file (COMPILE_LINE: roomy_game's includes,
# definitions and options; FLAGS: the build's flags, "|"-separated).
# EXPECT "compile": it must compile. Otherwise it must be refused, with a
# message matching EXPECT, so that it fails for the reason it is there for.
include(${COMPILE_LINE})
string(REPLACE "|" ";" args "${FLAGS}")
list(APPEND args ${PROBE_OPTIONS})
foreach(definition IN LISTS PROBE_DEFINITIONS)
  list(APPEND args -D${definition})
endforeach()
foreach(dir IN LISTS PROBE_INCLUDES)
  list(APPEND args -I${dir})
endforeach()

execute_process(COMMAND ${CXX} ${args} -fsyntax-only ${PROBE}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

if(EXPECT STREQUAL "compile")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROBE} must compile as a game file, but:\n${output}")
  endif()
elseif(result EQUAL 0)
  message(FATAL_ERROR "${PROBE} compiled as a game file; it must be refused")
elseif(NOT output MATCHES "${EXPECT}")
  message(FATAL_ERROR "${PROBE} was refused, but not with \"${EXPECT}\":\n${output}")
endif()
