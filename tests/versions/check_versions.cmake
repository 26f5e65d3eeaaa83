# SPDX-License-Identifier: MIT
# The texts that name the project's version or its copyright by hand agree with
# CMakeLists.txt: the newest release in NEWS, the newest entry of debian/changelog and
# the copyright line of LICENSE.
#   cmake -DSOURCE_DIR=<project> -DVERSION=<project version> -DCOPYRIGHT=<text>
#         -P check_versions.cmake
include(${SOURCE_DIR}/cmake/TessaroNews.cmake)

tessaro_news_releases(${SOURCE_DIR}/NEWS releases)
list(GET releases 0 news_version)
if(NOT news_version STREQUAL VERSION)
  message(FATAL_ERROR "the newest release in NEWS is ${news_version}, CMakeLists.txt says ${VERSION}")
endif()

file(STRINGS ${SOURCE_DIR}/debian/changelog first_entry LIMIT_COUNT 1)
if(NOT first_entry MATCHES "^tessaro \\(${VERSION}\\) ")
  message(FATAL_ERROR "debian/changelog begins '${first_entry}', not with version ${VERSION}")
endif()

file(STRINGS ${SOURCE_DIR}/LICENSE copyright REGEX "^Copyright ")
if(NOT copyright STREQUAL COPYRIGHT)
  message(FATAL_ERROR "LICENSE says '${copyright}', the programs '${COPYRIGHT}'")
endif()
