# SDL2 is opened at run time by windowed runs (SdlLibrary): nothing may link it.
# ARCHIVES ("|"-separated layer archives) may leave no SDL_ function undefined:
# a direct call would need the link. BINARY, when given, may name no libSDL2
# (nor libSDL2_ttf, nor libSDL2_mixer) among its NEEDED entries.
string(REPLACE "|" ";" archives "${ARCHIVES}")
foreach(archive IN LISTS archives)
  execute_process(COMMAND nm -u ${archive} RESULT_VARIABLE result OUTPUT_VARIABLE symbols ERROR_VARIABLE error)
  if(NOT result EQUAL 0 OR NOT symbols MATCHES " U ")
    message(FATAL_ERROR "cannot list what ${archive} leaves undefined: ${error}")
  endif()
  string(REGEX MATCHALL " U SDL_[A-Za-z0-9_]+" calls "${symbols}")
  if(calls)
    list(REMOVE_DUPLICATES calls)
    string(REPLACE " U " "" calls "${calls}")
    message(FATAL_ERROR "${archive} calls SDL2 directly (use SdlLibrary): ${calls}")
  endif()
endforeach()

if(BINARY)
  execute_process(COMMAND readelf -d ${BINARY} RESULT_VARIABLE result OUTPUT_VARIABLE dynamic ERROR_VARIABLE error)
  if(NOT result EQUAL 0 OR NOT dynamic MATCHES "NEEDED")
    message(FATAL_ERROR "cannot read the NEEDED entries of ${BINARY}: ${error}")
  endif()
  string(REGEX MATCHALL "\\[libSDL2[^]]*\\]" needed "${dynamic}")
  if(needed)
    message(FATAL_ERROR "${BINARY} links ${needed}")
  endif()
endif()
