# The build settings for outbound links, checked here so that a bad address
# never reaches the game: only http and https, a host, no spaces or controls.
function(skyshot_check_address name)
  set(value "${${name}}")
  if(NOT value MATCHES "^https?://[^/:?#]")
    message(FATAL_ERROR "${name} = '${value}': must start with http:// or https:// followed by a host")
  endif()
  # Only visible ASCII: no spaces, controls or other bytes; no quotes or brackets.
  if(value MATCHES "[^!-~]" OR value MATCHES "[\"<>\\`]")
    message(FATAL_ERROR "${name} = '${value}': must not contain spaces, quotes or control characters")
  endif()
endfunction()

foreach(setting SKYSHOT_WEB_HOST SKYSHOT_FACEBOOK_URL SKYSHOT_TWITTER_URL SKYSHOT_STORE_HOST)
  skyshot_check_address(${setting})
endforeach()
string(REGEX REPLACE "/+$" "" SKYSHOT_WEB_HOST_TRIMMED "${SKYSHOT_WEB_HOST}")
string(REGEX REPLACE "/+$" "" SKYSHOT_STORE_HOST_TRIMMED "${SKYSHOT_STORE_HOST}")
if(NOT SKYSHOT_STORE_PACKAGE MATCHES "^[A-Za-z0-9_]+(\\.[A-Za-z0-9_]+)+$")
  message(FATAL_ERROR "SKYSHOT_STORE_PACKAGE = '${SKYSHOT_STORE_PACKAGE}': must be a dotted package identifier such as com.example.skyshot")
endif()
