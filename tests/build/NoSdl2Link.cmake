# SDL2 is opened at run time by windowed runs (SdlLibrary): nothing may link it.
# ARCHIVES ("|"-separated layer archives) may leave no SDL_ function undefined:
# a direct call would need the link. BINARY, when given, may name no libSDL2
# (nor libSDL2_ttf, nor libSDL2_mixer) among its NEEDED entries.

# `tool`'s output on `file` into `out`; it must run and mention `expected`, so
# that an empty listing cannot pass.
function(listing out tool file expected)
  execute_process(COMMAND ${tool} ${file} RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE error)
  if(NOT result EQUAL 0 OR NOT text MATCHES "${expected}")
    list(JOIN tool " " command)
    message(FATAL_ERROR "${command} cannot read ${file}: ${error}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE "|" ";" archives "${ARCHIVES}")
foreach(archive IN LISTS archives)
  listing(symbols "nm;-u" ${archive} " U ")
  string(REGEX MATCHALL " U SDL_[A-Za-z0-9_]+" calls "${symbols}")
  if(calls)
    list(REMOVE_DUPLICATES calls)
    string(REPLACE " U " "" calls "${calls}")
    message(FATAL_ERROR "${archive} calls SDL2 directly (use SdlLibrary): ${calls}")
  endif()
endforeach()

if(BINARY)
  listing(dynamic "readelf;-d" ${BINARY} "NEEDED")
  string(REGEX MATCHALL "\\[libSDL2[^]]*\\]" needed "${dynamic}")
  if(needed)
    message(FATAL_ERROR "${BINARY} links ${needed}")
  endif()
endif()
