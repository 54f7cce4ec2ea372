# The game ended by a fatal error (the `crash` script command): it must say
# where its report is, and the report must hold the version, the command line,
# the end of the log and the stack; the run's log stays beside it.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/crash.roomy "frames 2\ncrash\n")
execute_process(COMMAND ${ROOMY} --headless --script ${WORK}/crash.roomy --content-dir ${CONTENT}
                        --data-dir ${WORK}/data
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the crashing run exited 0:\n${output}")
endif()
if(NOT output MATCHES "a report for the developers is in ([^\n]+crash-[0-9]+\\.txt)")
  message(FATAL_ERROR "the crashing run did not say where its report is:\n${output}")
endif()
set(report ${CMAKE_MATCH_1})
file(READ ${report} text)
foreach(part "Roomy crash report" "version: " "command line: .*--script" "signal: ABRT"
             "crash: ending the game as a fatal error would" "stack:\n.")
  if(NOT text MATCHES "${part}")
    message(FATAL_ERROR "the report ${report} lacks \"${part}\":\n${text}")
  endif()
endforeach()
if(NOT EXISTS ${WORK}/data/last-run.log)
  message(FATAL_ERROR "the run's log was not kept as ${WORK}/data/last-run.log")
endif()
