# Runs one automation script against a fresh data directory and checks its exit status.
# "# then-run: FILE" lines name scripts (beside it) run afterwards on the same data
# directory, as the game's next launches, each of which must pass.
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

file(STRINGS ${SCRIPT} next_runs REGEX "^# then-run: ")
get_filename_component(script_dir ${SCRIPT} DIRECTORY)
foreach(line IN LISTS next_runs)
  string(REGEX REPLACE "^# then-run: " "" next "${line}")
  execute_process(
    COMMAND ${ROOMY} --headless --script ${script_dir}/${next} --content-dir ${CONTENT} --data-dir ${WORK}/data
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT "${status}" STREQUAL "0")
    message(FATAL_ERROR "the next launch, ${next}, exited ${status}\n${out}")
  endif()
endforeach()
