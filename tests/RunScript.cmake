# Runs one automation script against a fresh data directory and checks its exit status.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${ROOMY} --headless --script ${SCRIPT} --content-dir ${CONTENT} --data-dir ${WORK}/data
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT "${status}" STREQUAL "${EXPECTED}")
  message(FATAL_ERROR "expected exit ${EXPECTED}, got ${status}\n${out}")
endif()
# "# expect-output: TEXT" lines name text the run must print (the reason a failing script gives).
file(STRINGS ${SCRIPT} wanted_lines REGEX "^# expect-output: ")
foreach(line IN LISTS wanted_lines)
  string(REGEX REPLACE "^# expect-output: " "" wanted "${line}")
  string(FIND "${out}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected the output to contain \"${wanted}\"\n${out}")
  endif()
endforeach()
