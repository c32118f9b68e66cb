# The page: buzzpaw.html (from web/shell.html), buzzpaw.js, buzzpaw.wasm and buzzpaw.data (the
# content folder, packed), in the build folder. Any static server serves them.
target_compile_definitions(buzzpaw_app PRIVATE BUZZPAW_JAVA_CLASSES="")
set(web_dir ${CMAKE_SOURCE_DIR}/web)
set_target_properties(buzzpaw PROPERTIES SUFFIX ".html")
target_link_options(buzzpaw PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFETCH=1
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sMINIFY_HTML=0
  -sEXPORTED_RUNTIME_METHODS=[FS,ccall,cwrap]
  -sEXPORTED_FUNCTIONS=[_main,_buzzpaw_query,_buzzpaw_bench_level]
  # Helpers SDL's audio and timers call that 3.1.6 does not pull in by itself; in a file, since
  # CMake mangles the dollar signs.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library_funcs.json
  --shell-file ${web_dir}/shell.html
  --pre-js ${web_dir}/pre.js
  --preload-file ${CMAKE_SOURCE_DIR}/content@/content)
set_property(TARGET buzzpaw APPEND PROPERTY LINK_DEPENDS
  ${web_dir}/shell.html ${web_dir}/pre.js ${web_dir}/library_funcs.json)
# A page that measures itself when opened with "?bench" (web/bench.js); never one for players.
option(BUZZPAW_WEB_BENCH "Let the page play levels for its figures when opened with ?bench" OFF)
if(BUZZPAW_WEB_BENCH)
  # SHELL: keeps CMake from merging this --pre-js with the one above.
  target_link_options(buzzpaw PRIVATE "SHELL:--pre-js ${web_dir}/bench.js")
  set_property(TARGET buzzpaw APPEND PROPERTY LINK_DEPENDS ${web_dir}/bench.js)
endif()
