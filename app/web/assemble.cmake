# SPDX-License-Identifier: MIT
# Puts the browser build together in OUT (run with cmake -P):
#   index.html page.js page.css skyshot-host.js app.webmanifest sw.js
#   skyshot.js skyshot.wasm
#   assets/icon.svg assets/fonts.txt assets/fonts/* (WOFF2 subsets) assets/sprites/* (SVG files + manifest.txt)
# sw.js gets the list of every file and a version made from their contents, so
# a new build replaces the copy that players keep for playing offline.
cmake_minimum_required(VERSION 3.25)

foreach(var OUT PAGE_DIR HOST_JS MODULE_DIR ASSET_DIR FONT_DIR FONT_LIST)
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

# Removes the files in OUT/DIR that the names after DIR do not name.
function(remove_others dir)
  set(keep ${ARGN})
  file(GLOB old RELATIVE ${OUT}/${dir} ${OUT}/${dir}/*)
  foreach(name IN LISTS old)
    if(NOT name IN_LIST keep)
      file(REMOVE ${OUT}/${dir}/${name})
    endif()
  endforeach()
endfunction()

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
remove_others(assets/sprites ${sprites})
foreach(name IN LISTS sprites)
  put(${ASSET_DIR}/sprites/${name} assets/sprites/${name})
endforeach()

# Fonts: the list, and every file it names.
put(${FONT_LIST} assets/fonts.txt)
file(STRINGS ${FONT_LIST} font_lines REGEX "^[ \t]*[^# \t]")
set(font_files "")
foreach(line IN LISTS font_lines)
  if(NOT line MATCHES "^[ \t]*[^ \t]+[ \t]+([^ \t]+)[ \t]+[0-9]+")
    message(FATAL_ERROR "assets/fonts.txt: cannot read the line '${line}'")
  endif()
  list(APPEND font_files ${CMAKE_MATCH_1})
endforeach()
list(REMOVE_DUPLICATES font_files)
remove_others(assets/fonts ${font_files})
foreach(name IN LISTS font_files)
  put(${FONT_DIR}/${name} assets/fonts/${name})
endforeach()

# The page names what it loads before the menu shows, with each file's size, so
# that its progress bar tells the share of bytes loaded: the code, the game's
# fonts (not the label font, fetched when first used) and the first screen's
# sprites (assets/sprites/first_screen.txt).
set(first "skyshot.js" "skyshot.wasm")
file(STRINGS ${FONT_LIST} game_font_lines REGEX "^[ \t]*[^# \t]")
foreach(line IN LISTS game_font_lines)
  if(line MATCHES "^[ \t]*([^ \t]+)[ \t]+([^ \t]+)" AND NOT CMAKE_MATCH_1 STREQUAL "Label")
    list(APPEND first "assets/fonts/${CMAKE_MATCH_2}")
  endif()
endforeach()
file(STRINGS ${ASSET_DIR}/sprites/first_screen.txt first_sprites REGEX "^[^#]")
foreach(name IN LISTS first_sprites)
  if(NOT EXISTS ${OUT}/assets/sprites/${name})
    message(FATAL_ERROR "first_screen.txt names '${name}', which is no sprite file")
  endif()
  list(APPEND first "assets/sprites/${name}")
endforeach()
list(REMOVE_DUPLICATES first)
set(load_list "")
foreach(f IN LISTS first)
  file(SIZE ${OUT}/${f} bytes)
  if(NOT load_list STREQUAL "")
    string(APPEND load_list ",")
  endif()
  string(APPEND load_list "\n  {\"url\": \"${f}\", \"bytes\": ${bytes}}")
endforeach()
file(READ ${PAGE_DIR}/index.html page)
string(REPLACE "@SKYSHOT_LOAD_LIST@" "[${load_list}\n]" page "${page}")
file(WRITE ${OUT}/index.html.new "${page}")
file(COPY_FILE ${OUT}/index.html.new ${OUT}/index.html ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}/index.html.new)
list(PREPEND files index.html)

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
