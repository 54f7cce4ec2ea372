# What the include checks (LayerOrder.cmake, GameIncludes.cmake) share: reading a
# file's quoted includes, and the verdict, which with EXPECT set turns round: the
# planted fault must be found and named.

# The headers `file` (under ROOT) includes in quotes whose path matches `pattern`.
function(roomy_quoted_includes file pattern out)
  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"${pattern}\"")
  set(headers)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*" "\\1" header "${line}")
    list(APPEND headers ${header})
  endforeach()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# `faults`: the lines found; `check`: "layer check" or the like; `heading`: what
# a real fault's message starts with.
function(roomy_include_verdict faults check heading)
  if(DEFINED EXPECT)
    if(NOT faults)
      message(FATAL_ERROR "the planted fault in ${ROOT} passed the ${check}")
    elseif(NOT faults MATCHES "${EXPECT}")
      message(FATAL_ERROR "the ${check} failed, but not with \"${EXPECT}\":\n${faults}")
    endif()
  elseif(faults)
    message(FATAL_ERROR "${heading}:\n${faults}")
  endif()
endfunction()
