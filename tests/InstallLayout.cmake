# Installs the build into a fresh prefix and runs the game from there, away
# from the checkout, so the content must be found beside the installed binary;
# the desktop entry and the AppStream metadata must pass their validators.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${error}")
endif()
foreach(file bin/roomy share/roomy/content/build.json share/applications/com.roomy.game.desktop
             share/metainfo/com.roomy.game.metainfo.xml share/man/man6/roomy.6
             share/icons/hicolor/64x64/apps/com.roomy.game.png share/icons/hicolor/512x512/apps/com.roomy.game.png)
  if(NOT EXISTS ${WORK}/prefix/${file})
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()

execute_process(COMMAND ${WORK}/prefix/bin/roomy --headless --frames 2 --data-dir ${WORK}/data
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed game did not run (exit ${result}):\n${output}")
endif()

execute_process(COMMAND desktop-file-validate ${WORK}/prefix/share/applications/com.roomy.game.desktop
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate (exit ${result}):\n${output}")
endif()
execute_process(COMMAND appstreamcli validate --no-net --pedantic ${WORK}/prefix/share/metainfo/com.roomy.game.metainfo.xml
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate (exit ${result}):\n${output}")
endif()
