# SPDX-License-Identifier: MIT
# One place for compiler flags shared by every target of the game.
add_library(skyshot_flags INTERFACE)
target_compile_options(skyshot_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                               -Wno-sign-conversion
                                               -Wno-missing-field-initializers)
if(SKYSHOT_WERROR)
  target_compile_options(skyshot_flags INTERFACE -Werror)
endif()
if(SKYSHOT_SANITIZE)
  target_compile_options(skyshot_flags INTERFACE -fsanitize=address,undefined
                                                 -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(skyshot_flags INTERFACE -fsanitize=address,undefined)
endif()
# A fuzz build instruments every library the fuzz targets call: the fuzzer's
# coverage feedback and ASan+UBSan reach inside them, not only the harnesses
# (which link libFuzzer itself, see fuzz/CMakeLists.txt).
if(SKYSHOT_FUZZ)
  target_compile_options(skyshot_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                 -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(skyshot_flags INTERFACE -fsanitize=address,undefined)
endif()
