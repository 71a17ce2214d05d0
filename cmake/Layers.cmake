# SPDX-License-Identifier: MIT
# The layers of the code (engine, game, frontend, backends) are CMake libraries
# that can only include what they link. Each library gets include roots of its
# own in the build tree, holding links to exactly the headers it may see:
#   skyshot_headers(target PRIVATE game)          its whole folder, for itself
#   skyshot_headers(target PUBLIC game/game.h)    one header, for its users
# A header outside every root a target can see does not compile, so an upward
# include ("game/game.h" from a backend) fails with "No such file".
function(skyshot_headers target scope)
  set(root ${CMAKE_BINARY_DIR}/include/${target}-${scope})
  foreach(path ${ARGN})
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${path})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${path} ${root}/${path} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# The headers directly in a folder of src/ (not in its subfolders), as paths
# relative to src/: what a library offers its users.
function(skyshot_top_headers out folder)
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src
       ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# Quoted includes that climb ("../../game/game.h") are found next to the file
# that names them, outside the include roots above: a check before every layer
# library compiles fails the build on one (cmake/CheckIncludes.cmake).
function(skyshot_check_includes)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h
       ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/app/*.h ${PROJECT_SOURCE_DIR}/app/*.cpp)
  set(stamp ${CMAKE_BINARY_DIR}/include_check.stamp)
  add_custom_command(OUTPUT ${stamp}
                     COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${stamp}
                             -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
                     DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
                     COMMENT "Checking that no include climbs out of its folder")
  add_custom_target(skyshot_include_check DEPENDS ${stamp})
endfunction()
