# SPDX-License-Identifier: MIT
# Fails when a quoted include climbs with "..": `#include "../../game/game.h"`
# from the engine would find the file next door and slip past the include
# roots of cmake/Layers.cmake. Include paths start at src/ ("game/game.h"), so
# a climbing one is wrong wherever it stands.
#   cmake -DROOT=<checkout> [-DSTAMP=<file>] -P CheckIncludes.cmake
# checks the sources under ROOT/src and ROOT/app.
set(bad "")
foreach(folder ${ROOT}/src ${ROOT}/app)
  file(GLOB_RECURSE files ${folder}/*.h ${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      if(line MATCHES "\"(\\.\\./|[^\"]*/\\.\\./)")
        string(STRIP "${line}" line)
        string(APPEND bad "\n  ${file}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "an include climbs out of its folder; name it from src/ "
                      "(\"game/game.h\"), and only what the layer links:${bad}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
