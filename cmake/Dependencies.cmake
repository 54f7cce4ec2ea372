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

# SDL2's headers without its library: the engine opens SDL2 at run time (SdlLibrary).
add_library(roomy_sdl2_headers INTERFACE)
add_library(roomy::sdl2_headers ALIAS roomy_sdl2_headers)
target_include_directories(roomy_sdl2_headers INTERFACE $<TARGET_PROPERTY:roomy::sdl2,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_options(roomy_sdl2_headers INTERFACE $<TARGET_PROPERTY:roomy::sdl2,INTERFACE_COMPILE_OPTIONS>)

# GLM as the engine's headers use it: radians everywhere, and the gtx extensions.
add_library(roomy_glm INTERFACE)
add_library(roomy::glm ALIAS roomy_glm)
target_link_libraries(roomy_glm INTERFACE glm::glm)
target_compile_definitions(roomy_glm INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)
