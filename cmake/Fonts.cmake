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
