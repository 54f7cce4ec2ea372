# Runs every passing automation script in one process (`--script` given once per script) against
# one fresh data directory: each must start as a separate run would and pass again, so any state
# one script leaves for the next in the process shows here.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
separate_arguments(scripts NATIVE_COMMAND "${SCRIPTS}")
set(args)
foreach(script IN LISTS scripts)
  list(APPEND args --script ${script})
endforeach()
list(LENGTH scripts count)
execute_process(
  COMMAND ${ROOMY} ${args} --content-dir ${CONTENT} --data-dir ${WORK}/data
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(REGEX MATCHALL "script passed: " passed "${out}")
list(LENGTH passed passed_count)
if(NOT "${status}" STREQUAL "0" OR NOT passed_count EQUAL count)
  string(REGEX MATCHALL "[^\n]*\\.roomy:[0-9]+: [^\n]*" failures "${out}")
  list(JOIN failures "\n" failures)
  message(FATAL_ERROR "exit ${status}, ${passed_count} of ${count} scripts passed in one process:\n${failures}")
endif()
