# Every test has a time limit, so a test that waits for ever fails instead of
# holding up the run. ThreadSanitizer builds run several times slower.
if(ROOMY_TSAN)
  set(ROOMY_TEST_TIMEOUT 600)
else()
  set(ROOMY_TEST_TIMEOUT 120)
endif()

# Gives every test added so far in the calling directory the limit (the unit
# tests get theirs at discovery, through gtest_discover_tests).
function(roomy_limit_test_time)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_tests_properties(${tests} PROPERTIES TIMEOUT ${ROOMY_TEST_TIMEOUT})
  endif()
endfunction()
