# Installing the game like any other program: `cmake --install build --prefix P`
# gives P/bin/skyshot and P/bin/skyshot-sim, the art in P/share/skyshot, a
# desktop entry, icons, AppStream metadata and man pages; `make package` turns
# the same files into a Debian package with CPack.
#
# The programs find their art from their own location (bin/../share/skyshot),
# so the tree runs from any prefix. The fonts are not copied: share/skyshot/fonts
# holds symbolic links to the files of the Debian font packages, which the
# package depends on (as a Debian maintainer would ship them: one copy of each
# font on the system, updated with its own package).
include(GNUInstallDirs)

set(SKYSHOT_APP_ID "com.example.skyshot" CACHE STRING
    "Reverse-DNS id of the desktop entry, the icon and the AppStream metadata")
if(NOT SKYSHOT_APP_ID MATCHES "^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+$")
  message(FATAL_ERROR "SKYSHOT_APP_ID = '${SKYSHOT_APP_ID}': must be a reverse-DNS id such as com.example.skyshot")
endif()
set(SKYSHOT_DATA_DIR ${CMAKE_INSTALL_DATADIR}/skyshot)  # must match kDataName in backends/sdl/assets.h

set(pkg_src ${PROJECT_SOURCE_DIR}/packaging)
set(pkg_out ${CMAKE_BINARY_DIR}/packaging)

# ---- the programs and their art
install(TARGETS skyshot-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET skyshot)
  install(TARGETS skyshot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/sprites DESTINATION ${SKYSHOT_DATA_DIR})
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
install(DIRECTORY ${font_links} DESTINATION ${SKYSHOT_DATA_DIR})

# ---- desktop entry, metadata, man pages (the version comes from project())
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

# ---- the Debian package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skyshot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Skyshot developers")
set(CPACK_PACKAGE_CONTACT "Skyshot developers <skyshot@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade shooting game: birds, planes and a clock")
# Lines of the long description stay under 80 columns, as dpkg shows them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Birds of six kinds and planes cross the sky, ammunition crates drift down,\n"
  "and every tap costs a shot: hit birds for points, avoid the planes, chain\n"
  "hits into kill streaks. Sixteen levels in four locations at four times of\n"
  "day are won with one to three stars.\n"
  ".\n"
  "The package also holds skyshot-sim, which plays the game headless from a\n"
  "script of commands.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SKYSHOT_WEB_HOST_TRIMMED})
# The shared libraries (SDL2, SDL2_image, SDL2_ttf, the C++ runtime) come from
# dpkg-shlibdeps; the fonts are files, so their packages are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
list(JOIN SKYSHOT_FONT_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
include(CPack)
