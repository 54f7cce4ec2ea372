# The one warning set of every Roomy target: engine, game, app, tests, benches and
# fuzz targets all compile with ${ROOMY_WARNINGS}. Both compilers (g++ 12, clang 16)
# must build the tree clean with it; CI turns it into errors with ROOMY_WERROR.
option(ROOMY_WERROR "Treat compiler warnings as errors" OFF)

set(ROOMY_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

if(ROOMY_WERROR)
  list(APPEND ROOMY_WARNINGS -Werror)
endif()
