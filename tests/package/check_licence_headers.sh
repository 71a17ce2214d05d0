#!/bin/sh
# SPDX-License-Identifier: MIT
# Every source file of ours says its licence in its first four lines:
# "SPDX-License-Identifier: MIT", in the comment form of its language
# (// for C++ and JavaScript, # for shell, Python and CMake, <!-- --> for
# HTML, .\" for man pages). Art (SVG), the AppStream metadata (CC0-1.0), data,
# driver scripts and debian/ (covered by debian/copyright) are not checked.
# Usage: check_licence_headers.sh SOURCE_DIR. Lists what lacks it; status 1 then.
set -eu
cd "$1"
missing=0
for path in $(find CMakeLists.txt Makefile .ci src app tests bench fuzz scripts cmake packaging \
                   assets/sprites/tools \
                -name node_modules -prune -o -name corpus -prune -o -type f \
                \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.js' -o -name '*.mjs' \
                   -o -name '*.css' -o -name '*.html' -o -name '*.py' -o -name '*.sh' \
                   -o -name '*.cmake' -o -name 'CMakeLists.txt' -o -name 'Makefile' -o -name run \
                   -o -name '*.js.in' -o -name '*.h.in' -o -name '*.cpp.in' -o -name '*.6.in' \
                   -o -name '*.desktop.in' \) -print | sort); do
  if ! head -n 4 "$path" | grep -q 'SPDX-License-Identifier: MIT'; then
    echo "$path: no 'SPDX-License-Identifier: MIT' in its first lines" >&2
    missing=1
  fi
done
exit $missing
