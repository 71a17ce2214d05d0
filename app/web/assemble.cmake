# Puts the browser build together in OUT (run with cmake -P):
#   index.html page.js page.css skyshot-host.js app.webmanifest sw.js
#   skyshot.js skyshot.wasm
#   assets/icon.svg assets/fonts.txt assets/fonts/* assets/sprites/* (SVG files + manifest.txt)
# sw.js gets the list of every file and a version made from their contents, so
# a new build replaces the copy that players keep for playing offline.
cmake_minimum_required(VERSION 3.25)

foreach(var OUT PAGE_DIR HOST_JS MODULE_DIR ASSET_DIR FONT_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "assemble.cmake needs -D${var}=...")
  endif()
endforeach()

set(files "")  # paths relative to OUT, for the offline copy

function(put from to)
  if(NOT EXISTS "${from}")
    message(FATAL_ERROR "Browser build: '${from}' is missing")
  endif()
  get_filename_component(dir "${OUT}/${to}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${from}" "${OUT}/${to}" ONLY_IF_DIFFERENT)
  set(files ${files} "${to}" PARENT_SCOPE)
endfunction()

put(${PAGE_DIR}/index.html index.html)
put(${PAGE_DIR}/page.js page.js)
put(${PAGE_DIR}/page.css page.css)
put(${PAGE_DIR}/app.webmanifest app.webmanifest)
put(${HOST_JS} skyshot-host.js)
put(${MODULE_DIR}/skyshot.js skyshot.js)
put(${MODULE_DIR}/skyshot.wasm skyshot.wasm)
if(EXISTS ${ASSET_DIR}/icon.svg)
  put(${ASSET_DIR}/icon.svg assets/icon.svg)
endif()

# Sprites: the manifest and every SVG file beside it; files gone from there go
# here too.
file(GLOB sprites RELATIVE ${ASSET_DIR}/sprites ${ASSET_DIR}/sprites/*.svg)
list(APPEND sprites manifest.txt)
list(SORT sprites)
file(GLOB old_sprites RELATIVE ${OUT}/assets/sprites ${OUT}/assets/sprites/*)
foreach(name IN LISTS old_sprites)
  if(NOT name IN_LIST sprites)
    file(REMOVE ${OUT}/assets/sprites/${name})
  endif()
endforeach()
foreach(name IN LISTS sprites)
  put(${ASSET_DIR}/sprites/${name} assets/sprites/${name})
endforeach()

# Fonts: the list, and every file it names.
put(${ASSET_DIR}/fonts.txt assets/fonts.txt)
file(STRINGS ${ASSET_DIR}/fonts.txt font_lines REGEX "^[ \t]*[^# \t]")
set(font_files "")
foreach(line IN LISTS font_lines)
  if(NOT line MATCHES "^[ \t]*[^ \t]+[ \t]+([^ \t]+)[ \t]+[0-9]+")
    message(FATAL_ERROR "assets/fonts.txt: cannot read the line '${line}'")
  endif()
  list(APPEND font_files ${CMAKE_MATCH_1})
endforeach()
list(REMOVE_DUPLICATES font_files)
foreach(name IN LISTS font_files)
  put(${FONT_DIR}/${name} assets/fonts/${name})
endforeach()

# The version: a hash of every file's hash.
set(digests "")
foreach(f IN LISTS files)
  file(SHA256 ${OUT}/${f} digest)
  string(APPEND digests "${f}=${digest}\n")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 SKYSHOT_VERSION)
set(list_text "")
foreach(f IN LISTS files)
  if(list_text STREQUAL "")
    string(APPEND list_text "  \"${f}\"")
  else()
    string(APPEND list_text ",\n  \"${f}\"")
  endif()
endforeach()
set(SKYSHOT_FILES "${list_text}")
configure_file(${PAGE_DIR}/sw.js.in ${OUT}/sw.js @ONLY)
