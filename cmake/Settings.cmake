# SPDX-License-Identifier: MIT
# The build settings for outbound links, checked here so that a bad address
# never reaches the game: only http and https, a host, no spaces or controls.
#
# The maker's web site has two hosts: SKYSHOT_WEB_HOST serves the site's own
# page, SKYSHOT_ADS_HOST the more-games page and the 24 ad pages. Left empty,
# SKYSHOT_ADS_HOST is the same as SKYSHOT_WEB_HOST.
set(SKYSHOT_ADS_HOST "" CACHE STRING
    "Host of the more-games and ad pages (scheme and host; empty: SKYSHOT_WEB_HOST)")

# A full address (the social pages): http(s), a host, then anything printable.
function(skyshot_check_address name)
  set(value "${${name}}")
  if(NOT value MATCHES "^https?://[^/:?#]")
    message(FATAL_ERROR "${name} = '${value}': must start with http:// or https:// followed by a host, "
                        "for example -D${name}=https://www.example.com")
  endif()
  # Only visible ASCII: no spaces, controls or other bytes; no quotes, brackets or backslashes.
  if(value MATCHES "[^!-~]" OR value MATCHES "[\"<>\\`]")
    message(FATAL_ERROR "${name} = '${value}': must not contain spaces, quotes, backslashes or "
                        "control characters")
  endif()
endfunction()

# A host to which the game appends its own paths: http(s) and a host name,
# with an optional port and trailing slashes, but no path, query or fragment.
function(skyshot_check_host name)
  skyshot_check_address(${name})
  set(value "${${name}}")
  if(NOT value MATCHES "^https?://[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?/*$")
    message(FATAL_ERROR "${name} = '${value}': must be http:// or https:// and a host name only "
                        "(an optional :port, no path, query or fragment), "
                        "for example -D${name}=https://www.example.com")
  endif()
endfunction()

if(SKYSHOT_ADS_HOST STREQUAL "")
  set(skyshot_ads_host "${SKYSHOT_WEB_HOST}")
else()
  set(skyshot_ads_host "${SKYSHOT_ADS_HOST}")
  skyshot_check_host(SKYSHOT_ADS_HOST)
endif()
foreach(setting SKYSHOT_WEB_HOST SKYSHOT_STORE_HOST)
  skyshot_check_host(${setting})
endforeach()
foreach(setting SKYSHOT_FACEBOOK_URL SKYSHOT_TWITTER_URL)
  skyshot_check_address(${setting})
endforeach()
string(REGEX REPLACE "/+$" "" SKYSHOT_WEB_HOST_TRIMMED "${SKYSHOT_WEB_HOST}")
string(REGEX REPLACE "/+$" "" SKYSHOT_ADS_HOST_TRIMMED "${skyshot_ads_host}")
string(REGEX REPLACE "/+$" "" SKYSHOT_STORE_HOST_TRIMMED "${SKYSHOT_STORE_HOST}")
if(NOT SKYSHOT_STORE_PACKAGE MATCHES "^[A-Za-z0-9_]+(\\.[A-Za-z0-9_]+)+$")
  message(FATAL_ERROR "SKYSHOT_STORE_PACKAGE = '${SKYSHOT_STORE_PACKAGE}': must be a dotted package "
                      "identifier such as com.example.skyshot")
endif()
