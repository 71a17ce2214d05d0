# SPDX-License-Identifier: MIT
# The game's fonts come from Debian font packages. They are looked up at
# configure time and copied into the build's asset folder under stable names;
# assets/fonts.txt then says which file and size each game font uses.
#
# Each entry: <stable name> <file name as installed> <Debian package> <folder under /usr/share/fonts>
set(SKYSHOT_FONT_TABLE
  "BebasNeue-Bold.otf|BebasNeue-Bold.otf|fonts-bebas-neue|opentype/bebas-neue"
  "ComicNeue-Bold.otf|ComicNeue-Bold.otf|fonts-comic-neue|opentype/comic-neue"
  "LeagueSpartan-Black.otf|LeagueSpartan-Black.otf|fonts-league-spartan|opentype/league-spartan"
  "LeagueSpartan-ExtraBold.otf|LeagueSpartan-ExtraBold.otf|fonts-league-spartan|opentype/league-spartan"
  "DejaVuSans-Bold.ttf|DejaVuSans-Bold.ttf|fonts-dejavu-core|truetype/dejavu")

set(SKYSHOT_FONT_DIR ${CMAKE_BINARY_DIR}/bin/assets/fonts)
set(SKYSHOT_FONT_FILES "")
foreach(entry IN LISTS SKYSHOT_FONT_TABLE)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 stable)
  list(GET fields 1 installed)
  list(GET fields 2 package)
  list(GET fields 3 folder)
  string(MAKE_C_IDENTIFIER "SKYSHOT_FONT_${stable}" var)
  if(${var} AND NOT EXISTS "${${var}}")
    unset(${var} CACHE)  # a font found before has gone: look again
  endif()
  find_file(${var} NAMES ${installed}
            PATHS /usr/share/fonts /usr/local/share/fonts
            PATH_SUFFIXES ${folder} opentype truetype
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${var})
    unset(${var} CACHE)  # look again at the next configure
    message(FATAL_ERROR
      "Font ${installed} not found under /usr/share/fonts: install the Debian package "
      "'${package}' (sudo apt-get install ${package}), then configure again.")
  endif()
  configure_file(${${var}} ${SKYSHOT_FONT_DIR}/${stable} COPYONLY)
  list(APPEND SKYSHOT_FONT_FILES ${SKYSHOT_FONT_DIR}/${stable})
endforeach()

# The font list must name only fonts copied above.
set(font_list ${PROJECT_SOURCE_DIR}/assets/fonts.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${font_list})
file(STRINGS ${font_list} font_lines REGEX "^[ \t]*[^# \t]")
foreach(line IN LISTS font_lines)
  string(REGEX MATCH "^[ \t]*[^ \t]+[ \t]+([^ \t]+)" _ "${line}")
  if(NOT EXISTS ${SKYSHOT_FONT_DIR}/${CMAKE_MATCH_1})
    message(FATAL_ERROR "assets/fonts.txt names '${CMAKE_MATCH_1}', which cmake/Fonts.cmake does not provide: '${line}'")
  endif()
endforeach()
configure_file(${font_list} ${CMAKE_BINARY_DIR}/bin/assets/fonts.txt COPYONLY)

# The browser build serves small copies: each font cut down to the characters
# the game draws (assets/font_glyphs.txt; the label font, which draws object
# names and house-ad captions, to printable ASCII and the middle dot) and
# packed as WOFF2, with pyftsubset of Debian's fonttools (python3-brotli packs).
# SKYSHOT_WEB_FONT_DIR then holds the files and a fonts.txt naming them.
if(EMSCRIPTEN)
  find_program(SKYSHOT_PYFTSUBSET pyftsubset)
  if(NOT SKYSHOT_PYFTSUBSET)
    message(FATAL_ERROR "The browser build needs pyftsubset to cut its fonts: install the Debian "
                        "packages 'fonttools' and 'python3-brotli', then configure again.")
  endif()
  set(SKYSHOT_WEB_FONT_DIR ${CMAKE_BINARY_DIR}/web-fonts)
  set(glyph_file ${PROJECT_SOURCE_DIR}/assets/font_glyphs.txt)
  set(game_text ${SKYSHOT_WEB_FONT_DIR}/game-text.txt)
  file(STRINGS ${glyph_file} glyph_lines REGEX "^[^#]")
  list(JOIN glyph_lines "" glyph_text)
  file(MAKE_DIRECTORY ${SKYSHOT_WEB_FONT_DIR})
  file(WRITE ${game_text}.new "${glyph_text}")
  file(COPY_FILE ${game_text}.new ${game_text} ONLY_IF_DIFFERENT)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${glyph_file})

  # Which fonts only label things (the rest are the game's).
  set(label_fonts "")
  foreach(line IN LISTS font_lines)
    if(line MATCHES "^[ \t]*Label[ \t]+([^ \t]+)")
      list(APPEND label_fonts ${CMAKE_MATCH_1})
    endif()
  endforeach()

  set(SKYSHOT_WEB_FONT_FILES "")
  foreach(font IN LISTS SKYSHOT_FONT_FILES)
    get_filename_component(stable ${font} NAME)
    get_filename_component(stem ${font} NAME_WLE)
    set(out ${SKYSHOT_WEB_FONT_DIR}/${stem}.woff2)
    if(stable IN_LIST label_fonts)
      set(chars --unicodes=U+0020-007E,U+00B7)
    else()
      set(chars --text-file=${game_text})
    endif()
    add_custom_command(OUTPUT ${out}
      COMMAND ${SKYSHOT_PYFTSUBSET} ${font} ${chars} --flavor=woff2 --layout-features=kern
              --no-hinting --desubroutinize --name-IDs=0,1,2,3,4,5,6 --output-file=${out}
      DEPENDS ${font} ${game_text}
      COMMENT "Cutting ${stable} down for the browser"
      VERBATIM)
    list(APPEND SKYSHOT_WEB_FONT_FILES ${out})
  endforeach()

  # The font list of the browser build names the WOFF2 files.
  file(READ ${font_list} web_font_list)
  string(REGEX REPLACE "\\.(otf|ttf)([ \t])" ".woff2\\2" web_font_list "${web_font_list}")
  string(PREPEND web_font_list "# The browser build's copy: the files are WOFF2 subsets (cmake/Fonts.cmake).\n")
  file(WRITE ${SKYSHOT_WEB_FONT_DIR}/fonts.txt.new "${web_font_list}")
  file(COPY_FILE ${SKYSHOT_WEB_FONT_DIR}/fonts.txt.new ${SKYSHOT_WEB_FONT_DIR}/fonts.txt ONLY_IF_DIFFERENT)
  add_custom_target(skyshot_web_fonts DEPENDS ${SKYSHOT_WEB_FONT_FILES})
endif()
