# The game's libraries for the browser build, from the prefix packaging/web/build-deps.sh fills
# (BB_WEB_PREFIX), under the same target names the desktop build finds them by.
if(NOT BB_WEB_PREFIX)
  message(FATAL_ERROR "BB_WEB_PREFIX names the WebAssembly libraries' prefix (make web builds it)")
endif()
set(_lib ${BB_WEB_PREFIX}/lib)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE ${BB_WEB_PREFIX}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  ${_lib}/libSDL2_mixer.a ${_lib}/libSDL2_image.a ${_lib}/libSDL2.a)

add_library(box2d::box2d INTERFACE IMPORTED)
target_include_directories(box2d::box2d SYSTEM INTERFACE ${BB_WEB_PREFIX}/include)
target_link_libraries(box2d::box2d INTERFACE ${_lib}/libbox2d.a)

add_library(pugixml::pugixml INTERFACE IMPORTED)
target_include_directories(pugixml::pugixml SYSTEM INTERFACE ${BB_WEB_PREFIX}/include)
target_link_libraries(pugixml::pugixml INTERFACE ${_lib}/libpugixml.a)

# Header-only: Debian's headers, seen through a folder of their own so that no other system
# header reaches the WebAssembly compiler.
set(_json ${CMAKE_BINARY_DIR}/json-include)
if(NOT EXISTS ${_json}/nlohmann)
  file(MAKE_DIRECTORY ${_json})
  file(CREATE_LINK /usr/include/nlohmann ${_json}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${_json})

# The page runs on one thread.
add_library(Threads::Threads INTERFACE IMPORTED)

# Exceptions carry the readers' errors (a damaged file is reported, the game goes on).
add_compile_options(-fexceptions)
# libc++ 13 has its coroutine support under std::experimental only (engine/core/coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The components register themselves from static initialisers, so the libraries are linked whole
# here too; CMake knows no whole-archive form for emscripten's linker of its own.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
