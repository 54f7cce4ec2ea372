# Runs one automation script against a fresh data directory and checks its exit status.
function(run_script)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  execute_process(
    COMMAND ${ROOMY} --headless --script ${SCRIPT} --content-dir ${CONTENT} --data-dir ${WORK}/data
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(status "${status}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
endfunction()

run_script()
# LeakSanitizer's own thread tracer sometimes crashes at exit while Mesa's
# render threads are alive ("Tracer caught signal 11"); that says nothing about
# the game, so such a run is tried once more. Any other failure stands.
if(NOT "${status}" STREQUAL "${EXPECTED}" AND out MATCHES "LeakSanitizer has encountered a fatal error")
  message(STATUS "LeakSanitizer's tracer crashed; running the script once more")
  run_script()
endif()
if(NOT "${status}" STREQUAL "${EXPECTED}")
  message(FATAL_ERROR "expected exit ${EXPECTED}, got ${status}\n${out}")
endif()
