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

# roomy::<name> linked from the package's static archives (and those of the libraries it
# needs), for libraries Debian ships archives of: each shared library the executable needs
# is one more the dynamic loader maps and relocates at every start.
function(roomy_static_pkg name module)
  pkg_check_modules(ROOMY_STATIC_${name} REQUIRED ${module})
  add_library(roomy_static_${name} INTERFACE)
  target_include_directories(roomy_static_${name} SYSTEM INTERFACE ${ROOMY_STATIC_${name}_STATIC_INCLUDE_DIRS})
  target_compile_options(roomy_static_${name} INTERFACE ${ROOMY_STATIC_${name}_STATIC_CFLAGS_OTHER})
  set(libraries)
  foreach(library IN LISTS ROOMY_STATIC_${name}_STATIC_LIBRARIES)
    find_library(ROOMY_ARCHIVE_${library} NAMES lib${library}.a HINTS ${ROOMY_STATIC_${name}_STATIC_LIBRARY_DIRS})
    if(ROOMY_ARCHIVE_${library} AND NOT library MATCHES "^(m|dl|pthread|rt|c)$")
      list(APPEND libraries ${ROOMY_ARCHIVE_${library}})
    else()
      list(APPEND libraries ${library})
    endif()
  endforeach()
  target_link_libraries(roomy_static_${name} INTERFACE ${libraries})
  add_library(roomy::${name} ALIAS roomy_static_${name})
endfunction()

roomy_pkg(sdl2       sdl2)
roomy_pkg(sdl2_mixer SDL2_mixer)
roomy_static_pkg(freetype freetype2)
roomy_pkg(epoxy      epoxy)
roomy_pkg(egl        egl)
roomy_static_pkg(libdeflate libdeflate)
roomy_pkg(bullet     bullet)
roomy_pkg(curl       libcurl)
roomy_static_pkg(stb      stb)
roomy_pkg(rapidjson  RapidJSON)

# tinygltf (libtinygltf-dev) is one header; its code is compiled into the render layer
# (engine/render/TinyGltfImplementation.cpp) rather than linked as one more shared library.
find_path(ROOMY_TINYGLTF_INCLUDE tiny_gltf.h REQUIRED)
add_library(roomy_tinygltf INTERFACE)
add_library(roomy::tinygltf ALIAS roomy_tinygltf)
target_include_directories(roomy_tinygltf SYSTEM INTERFACE ${ROOMY_TINYGLTF_INCLUDE})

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
