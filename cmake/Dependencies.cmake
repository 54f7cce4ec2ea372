# Every library here comes from a Debian package installed by scripts/setup.sh.
# One imported target per library, so each engine layer links only what it uses.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(glm REQUIRED)

# roomy::<name> for each pkg-config package <module>.
function(roomy_pkg name module)
  pkg_check_modules(ROOMY_PKG_${name} REQUIRED IMPORTED_TARGET GLOBAL ${module})
  add_library(roomy::${name} ALIAS PkgConfig::ROOMY_PKG_${name})
endfunction()

roomy_pkg(sdl2       sdl2)
roomy_pkg(sdl2_mixer SDL2_mixer)
roomy_pkg(freetype   freetype2)
roomy_pkg(epoxy      epoxy)
roomy_pkg(egl        egl)
roomy_pkg(libdeflate libdeflate)
roomy_pkg(bullet     bullet)
roomy_pkg(curl       libcurl)
roomy_pkg(stb        stb)

# GLM as the engine's headers use it: radians everywhere, and the gtx extensions.
add_library(roomy_glm INTERFACE)
add_library(roomy::glm ALIAS roomy_glm)
target_link_libraries(roomy_glm INTERFACE glm::glm)
target_compile_definitions(roomy_glm INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)
