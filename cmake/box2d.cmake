# Box2D, built here from Debian's own source package of the version libbox2d-dev installs
# (scripts/box2d_source.sh puts it in the cache folder) into a static library: called directly
# rather than through the shared library's PLT, at -O3 and without Box2D's asserts, the physics step
# costs less (docs/perf.md, the level checker); its profile timer reads no clock outside the
# benchmarks (cmake/box2d_timer.cpp). Nothing that changes a float result: no
# -ffast-math, no -march, no fused multiply-add (-ffp-contract=off, as for our own code), so a
# run's bodies are the same to the bit as with Debian's library (tools/determinism). Debug builds
# (the sanitizer run) keep Box2D's asserts at -O2, like Debian's build, and do not instrument it,
# as they did not instrument the shared library. Without the source: Debian's shared library.
# The browser build takes its Box2D from its own prefix (scripts/web_deps.sh).
if(DEFINED ENV{BUZZPAW_CACHE})
  set(box2d_cache "$ENV{BUZZPAW_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(box2d_cache "$ENV{XDG_CACHE_HOME}/buzzpaw")
else()
  set(box2d_cache "$ENV{HOME}/.cache/buzzpaw")
endif()
set(BUZZPAW_BOX2D_SOURCE "${box2d_cache}/box2d-2.4.1-3" CACHE PATH
    "Box2D's source tree to build the game with (scripts/box2d_source.sh); empty for Debian's shared library")

if(NOT EMSCRIPTEN AND BUZZPAW_BOX2D_SOURCE AND EXISTS "${BUZZPAW_BOX2D_SOURCE}/src/dynamics/b2_world.cpp")
  message(STATUS "Box2D: static, from ${BUZZPAW_BOX2D_SOURCE}")
  file(GLOB_RECURSE box2d_sources CONFIGURE_DEPENDS "${BUZZPAW_BOX2D_SOURCE}/src/*.cpp")
  # Box2D's profile clock, for the benchmarks only (cmake/box2d_timer.cpp).
  set(BUZZPAW_BOX2D_PROFILE_TIMER "${BUZZPAW_BOX2D_SOURCE}/src/common/b2_timer.cpp")
  list(REMOVE_ITEM box2d_sources "${BUZZPAW_BOX2D_PROFILE_TIMER}")
  add_library(buzzpaw_box2d STATIC ${box2d_sources} "${CMAKE_CURRENT_LIST_DIR}/box2d_timer.cpp")
  target_include_directories(buzzpaw_box2d SYSTEM PUBLIC "${BUZZPAW_BOX2D_SOURCE}/include"
                             PRIVATE "${BUZZPAW_BOX2D_SOURCE}/src")
  set_target_properties(buzzpaw_box2d PROPERTIES CXX_STANDARD 11 CXX_EXTENSIONS OFF)
  target_compile_options(buzzpaw_box2d PRIVATE -ffp-contract=off -w
    "$<$<CONFIG:Debug>:-O2>" "$<$<NOT:$<CONFIG:Debug>>:-O3;-DNDEBUG>")
  add_library(box2d::box2d ALIAS buzzpaw_box2d)
  set_source_files_properties("${BUZZPAW_BOX2D_PROFILE_TIMER}" PROPERTIES COMPILE_OPTIONS "-w")
else()
  if(NOT EMSCRIPTEN)
    message(STATUS "Box2D: Debian's shared library (no source at '${BUZZPAW_BOX2D_SOURCE}': scripts/box2d_source.sh)")
  endif()
  find_package(box2d CONFIG REQUIRED)
  set(BUZZPAW_BOX2D_PROFILE_TIMER "")
endif()
