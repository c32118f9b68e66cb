# Fails when game code, app code or a public engine header includes a library that the engine keeps
# to itself. The compiler cannot refuse these (the system include folder holds them all), so this
# check does: the game reaches Box2D, SDL, SQLite, curl, libzip, zlib, OpenSSL and Recast/Detour only
# through the engine's API.
# Run as: cmake -DROOT=<source dir> -P third_party_boundary.cmake
set(folders foundation audio actors level services ui app engine/include)
set(found "")
foreach(folder ${folders})
  file(GLOB_RECURSE files "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(file ${files})
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|box2d/|sqlite3|curl/|openssl/|Recast|Detour|zip\\.h|zlib\\.h)")
    foreach(line ${lines})
      file(RELATIVE_PATH where "${ROOT}" "${file}")
      string(STRIP "${line}" line)
      list(APPEND found "${where}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " listing)
  message(FATAL_ERROR "engine-private libraries included outside the engine:\n  ${listing}")
endif()
message(STATUS "no engine-private library included by the game or a public engine header")
