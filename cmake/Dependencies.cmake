# Every library here comes from a Debian package installed by scripts/setup.sh.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(glm REQUIRED)

pkg_check_modules(ROOMY_PKG REQUIRED IMPORTED_TARGET
  sdl2 SDL2_mixer SDL2_ttf epoxy egl libdeflate bullet libcurl stb)

add_library(roomy_deps INTERFACE)
add_library(roomy::deps ALIAS roomy_deps)
target_link_libraries(roomy_deps INTERFACE
  PkgConfig::ROOMY_PKG nlohmann_json::nlohmann_json glm::glm Threads::Threads)
target_compile_definitions(roomy_deps INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)
