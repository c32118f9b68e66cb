# The browser build's libraries (scripts/web.sh): static builds from Debian's sources in the
# prefix that scripts/web_deps.sh makes, given as CMAKE_FIND_ROOT_PATH. The network goes through
# the browser's fetch and MD5 through our own code, so curl and OpenSSL are not needed here;
# tests, benchmarks and the Java bridge are desktop matters.

# SDL2_image's config asks for JPEG and PNG targets even when stb_image decodes both.
foreach(stub JPEG::JPEG PNG::PNG)
  add_library(${stub} INTERFACE IMPORTED)
endforeach()

find_package(SDL2 CONFIG REQUIRED)
find_package(Freetype REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(libzip CONFIG REQUIRED)
# The static builds export only their "-static" targets: the names the desktop uses point at them.
foreach(library SDL2_image SDL2_ttf SDL2_mixer)
  add_library(${library}::${library} INTERFACE IMPORTED)
  target_link_libraries(${library}::${library} INTERFACE ${library}::${library}-static)
endforeach()

# Recast/Detour, when the dependency script could build it (see scripts/web_deps.sh).
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
find_library(RECAST_LIBRARY Recast)
find_library(DETOUR_LIBRARY Detour)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd)
if(RECAST_INCLUDE_DIR AND RECAST_LIBRARY AND DETOUR_LIBRARY AND DETOUR_CROWD_LIBRARY)
  set(BUZZPAW_NAV ON)
else()
  set(BUZZPAW_NAV OFF)
  message(STATUS "web: no Recast/Detour in the prefix; the page is built without navigation")
endif()

set(BUZZPAW_PLATFORM_LIBS libzip::zip)
# Exceptions are caught in our code (JSON parsing, file systems); emscripten turns catching off
# unless asked. WebAssembly's own exceptions (every browser since 2022 runs them) cost nothing
# until one is thrown; emscripten's JavaScript-based catching wraps every call that may throw in a
# call out to JavaScript, a third of the simulation's time.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
