# SPDX-License-Identifier: MIT
# Installing the game like any other program: `cmake --install build --prefix P`
# gives P/bin/skyshot and P/bin/skyshot-sim, the art in P/share/skyshot, a
# desktop entry, icons, AppStream metadata and man pages. The Debian package
# (debian/, `make package`) installs the same files, with the programs in
# /usr/games (CMAKE_INSTALL_BINDIR=games).
#
# The programs find their art from their own location (bin/../share/skyshot),
# so the tree runs from any prefix. The fonts are not copied: share/skyshot/fonts
# holds symbolic links to the files of the Debian font packages, which the
# package depends on (as a Debian maintainer would ship them: one copy of each
# font on the system, updated with its own package).
include(GNUInstallDirs)

set(SKYSHOT_APP_ID "org.skyshot.skyshot" CACHE STRING
    "Reverse-DNS id of the desktop entry, the icon and the AppStream metadata")
if(NOT SKYSHOT_APP_ID MATCHES "^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+$")
  message(FATAL_ERROR "SKYSHOT_APP_ID = '${SKYSHOT_APP_ID}': must be a reverse-DNS id such as org.skyshot.skyshot")
endif()

# Who makes the game and who packages it, as the metadata names them. The
# homepage and the maintainer are left out of the metadata while unset: no
# made-up address goes where a player or a store reads it.
set(SKYSHOT_VENDOR "The Skyshot developers" CACHE STRING
    "The game's maker, as the AppStream metadata names it")
set(SKYSHOT_MAINTAINER "" CACHE STRING
    "Who answers for the metadata, as 'Name <address>' (empty: not named)")
set(SKYSHOT_HOMEPAGE "" CACHE STRING
    "The game's home page, http(s) (empty: none named); the metainfo's screenshots live under it")
if(NOT SKYSHOT_HOMEPAGE STREQUAL "")
  skyshot_check_address(SKYSHOT_HOMEPAGE)
endif()
if(SKYSHOT_VENDOR MATCHES "[<>&\"]" OR SKYSHOT_MAINTAINER MATCHES "[&\"]")
  message(FATAL_ERROR "SKYSHOT_VENDOR and SKYSHOT_MAINTAINER must not contain & or quotes "
                      "(and the vendor no angle brackets)")
endif()
set(SKYSHOT_DATA_DIR ${CMAKE_INSTALL_DATADIR}/skyshot)  # must match kDataName in backends/sdl/assets.h

set(pkg_src ${PROJECT_SOURCE_DIR}/packaging)
set(pkg_out ${CMAKE_BINARY_DIR}/packaging)

# ---- the programs and their art
install(TARGETS skyshot-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET skyshot)
  install(TARGETS skyshot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The sprites, without tools/ (the scripts that drew them, which the game does not need).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/sprites DESTINATION ${SKYSHOT_DATA_DIR}
        PATTERN tools EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/assets/fonts.txt ${PROJECT_SOURCE_DIR}/assets/icon.svg
        DESTINATION ${SKYSHOT_DATA_DIR})

# One link per font, to the file cmake/Fonts.cmake found in the font package.
set(font_links ${pkg_out}/fonts)
file(REMOVE_RECURSE ${font_links})
file(MAKE_DIRECTORY ${font_links})
foreach(entry IN LISTS SKYSHOT_FONT_TABLE)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 stable)
  list(GET fields 2 package)
  string(MAKE_C_IDENTIFIER "SKYSHOT_FONT_${stable}" var)
  # The path inside the package itself (not resolved further: a link there may
  # lead into another package, which the package would then not depend on).
  file(CREATE_LINK ${${var}} ${font_links}/${stable} SYMBOLIC)
  list(APPEND SKYSHOT_FONT_PACKAGES ${package})
endforeach()
list(REMOVE_DUPLICATES SKYSHOT_FONT_PACKAGES)
# The same list for debian/rules, which adds it to the package's Depends.
list(JOIN SKYSHOT_FONT_PACKAGES ", " font_depends)
file(WRITE ${pkg_out}/font-packages "${font_depends}\n")
install(DIRECTORY ${font_links} DESTINATION ${SKYSHOT_DATA_DIR})

# The parts of the AppStream metadata that depend on the settings above and
# on NEWS.md: the homepage and its screenshots, the contact, the releases.
function(skyshot_metainfo_fragments)
  set(links "")
  set(shots "")
  if(NOT SKYSHOT_HOMEPAGE STREQUAL "")
    string(REGEX REPLACE "/+$" "" home "${SKYSHOT_HOMEPAGE}")
    string(APPEND links "  <url type=\"homepage\">${home}/</url>\n")
    string(APPEND shots "  <screenshots>\n"
      "    <screenshot type=\"default\">\n"
      "      <caption>A level in play</caption>\n"
      "      <image type=\"source\" width=\"960\" height=\"540\">${home}/screenshots/level-play.png</image>\n"
      "    </screenshot>\n"
      "    <screenshot>\n"
      "      <caption>The level select with the stars won</caption>\n"
      "      <image type=\"source\" width=\"960\" height=\"540\">${home}/screenshots/level-select.png</image>\n"
      "    </screenshot>\n"
      "  </screenshots>\n")
  endif()
  if(SKYSHOT_MAINTAINER MATCHES "<([^<>]+@[^<>]+)>")
    string(APPEND links "  <update_contact>${CMAKE_MATCH_1}</update_contact>\n")
  endif()
  skyshot_news_releases(releases)
  set(SKYSHOT_METAINFO_LINKS "${links}" PARENT_SCOPE)
  set(SKYSHOT_METAINFO_SCREENSHOTS "${shots}" PARENT_SCOPE)
  set(SKYSHOT_METAINFO_RELEASES "${releases}" PARENT_SCOPE)
endfunction()

# NEWS.md, newest first: "## VERSION (YYYY-MM-DD)" and "- note" lines. Each
# release becomes an AppStream <release> with its notes; the newest must be
# the version and date of project() and SKYSHOT_RELEASE_DATE.
function(skyshot_news_releases out)
  set(news ${PROJECT_SOURCE_DIR}/NEWS.md)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${news})
  file(STRINGS ${news} lines ENCODING UTF-8)
  set(xml "")
  set(first "")
  set(open OFF)
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ([0-9][0-9.]*) \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
      if(open)
        string(APPEND xml "        </ul>\n      </description>\n    </release>\n")
      endif()
      if(first STREQUAL "")
        set(first "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
      endif()
      string(APPEND xml "    <release version=\"${CMAKE_MATCH_1}\" date=\"${CMAKE_MATCH_2}\">\n"
                        "      <description>\n        <ul>\n")
      set(open ON)
    elseif(open AND line MATCHES "^- (.+)$")
      set(note "${CMAKE_MATCH_1}")
      string(REPLACE "&" "&amp;" note "${note}")
      string(REPLACE "<" "&lt;" note "${note}")
      string(REPLACE ">" "&gt;" note "${note}")
      string(APPEND xml "          <li>${note}</li>\n")
    elseif(line MATCHES "^## ")
      message(FATAL_ERROR "NEWS.md: '${line}' is not a release heading '## VERSION (YYYY-MM-DD)'")
    endif()
  endforeach()
  if(NOT open)
    message(FATAL_ERROR "NEWS.md names no release")
  endif()
  string(APPEND xml "        </ul>\n      </description>\n    </release>\n")
  if(NOT first STREQUAL "${PROJECT_VERSION} ${SKYSHOT_RELEASE_DATE}")
    message(FATAL_ERROR "NEWS.md starts with release ${first}, but CMakeLists.txt says "
                        "${PROJECT_VERSION} ${SKYSHOT_RELEASE_DATE}: they must agree")
  endif()
  set(${out} "${xml}" PARENT_SCOPE)
endfunction()

# ---- desktop entry, metadata, man pages (the version comes from project())
skyshot_metainfo_fragments()
configure_file(${pkg_src}/skyshot.desktop.in ${pkg_out}/${SKYSHOT_APP_ID}.desktop @ONLY)
configure_file(${pkg_src}/skyshot.metainfo.xml.in ${pkg_out}/${SKYSHOT_APP_ID}.metainfo.xml @ONLY)
install(FILES ${pkg_out}/${SKYSHOT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pkg_out}/${SKYSHOT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

find_program(SKYSHOT_GZIP gzip REQUIRED)
set(man_pages "")
foreach(page skyshot skyshot-sim)
  configure_file(${pkg_src}/${page}.6.in ${pkg_out}/${page}.6 @ONLY)
  add_custom_command(OUTPUT ${pkg_out}/${page}.6.gz
    COMMAND ${SKYSHOT_GZIP} -n -9 -c ${pkg_out}/${page}.6 > ${pkg_out}/${page}.6.gz
    DEPENDS ${pkg_out}/${page}.6 VERBATIM)
  list(APPEND man_pages ${pkg_out}/${page}.6.gz)
endforeach()
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# ---- icons in the hicolor theme: the SVG, and PNGs rendered from it
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${SKYSHOT_APP_ID}.svg)
find_program(SKYSHOT_RSVG_CONVERT rsvg-convert)
set(icon_pngs "")
if(SKYSHOT_RSVG_CONVERT)
  foreach(size 16 24 32 48 64 128 256 512)
    set(png ${pkg_out}/icons/${size}x${size}/${SKYSHOT_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${pkg_out}/icons/${size}x${size}
      COMMAND ${SKYSHOT_RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
              ${PROJECT_SOURCE_DIR}/assets/icon.svg
      DEPENDS ${PROJECT_SOURCE_DIR}/assets/icon.svg VERBATIM)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(WARNING "rsvg-convert not found (Debian package librsvg2-bin): "
                  "only the scalable icon is installed")
endif()

# Built with the assets, so that what `make play` builds can be installed.
add_custom_target(skyshot_install_files DEPENDS ${man_pages} ${icon_pngs})
add_dependencies(skyshot_assets skyshot_install_files)
