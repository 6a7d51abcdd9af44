# The web build's libraries: SDL2, Bullet and FreeType built for Emscripten by scripts/web_deps.sh
# into PROWL_WEB_PREFIX; OpenAL, GL ES 3 (WebGL2) and the file system are Emscripten's own.
# GLM, nlohmann-json and stb are header-only: a folder of links to their Debian headers,
# because adding /usr/include itself would put glibc's headers before Emscripten's.
if(NOT PROWL_WEB_PREFIX)
  message(FATAL_ERROR "PROWL_WEB_PREFIX: the folder scripts/web_deps.sh installed SDL2, Bullet and FreeType into")
endif()
list(PREPEND CMAKE_PREFIX_PATH ${PROWL_WEB_PREFIX})
list(PREPEND CMAKE_FIND_ROOT_PATH ${PROWL_WEB_PREFIX})

set(PROWL_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${PROWL_WEB_HEADERS})
foreach(dir glm nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: install the Debian package that holds it (see scripts/setup.sh)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${PROWL_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()

# libc++ 13 keeps coroutines under std::experimental; web/include maps them into std.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/include ${PROWL_WEB_HEADERS})
add_link_options(-fexceptions)

add_library(glm::glm INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)

find_package(SDL2 CONFIG REQUIRED PATHS ${PROWL_WEB_PREFIX} NO_DEFAULT_PATH)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET INTERFACE ${PROWL_WEB_PREFIX}/include/bullet)
foreach(lib BulletDynamics BulletCollision LinearMath)
  target_link_libraries(PkgConfig::BULLET INTERFACE ${PROWL_WEB_PREFIX}/lib/lib${lib}.a)
endforeach()

add_library(Freetype::Freetype INTERFACE IMPORTED)
target_include_directories(Freetype::Freetype INTERFACE ${PROWL_WEB_PREFIX}/include/freetype2)
target_link_libraries(Freetype::Freetype INTERFACE ${PROWL_WEB_PREFIX}/lib/libfreetype.a)

add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_libraries(PkgConfig::OPENAL INTERFACE openal)
