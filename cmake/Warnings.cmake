# The one warning set of every Roomy target: engine, game, app, tests, benches and
# fuzz targets all compile with ${ROOMY_WARNINGS}. Both compilers (g++ 12, clang 16)
# must build the tree clean with it; CI turns it into errors with ROOMY_WERROR.
option(ROOMY_WERROR "Treat compiler warnings as errors" OFF)

set(ROOMY_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# Optimised g++ 12 builds warn inside libstdc++'s own std::string copies once they are
# inlined (GCC bugs 105329, 105651, 106199: "specified bound ... exceeds maximum object
# size", "may overlap", "pointer overflow"); a release build printed 33, none in our code.
# Debug builds, where CI's g++ stage runs, keep all three warnings.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND ROOMY_WARNINGS "$<$<NOT:$<CONFIG:Debug>>:-Wno-stringop-overflow;-Wno-restrict;-Wno-array-bounds>")
endif()

if(ROOMY_WERROR)
  list(APPEND ROOMY_WARNINGS -Werror)
endif()
