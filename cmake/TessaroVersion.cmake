# SPDX-License-Identifier: MIT
# The project's one version, its licence and its date, for every program, the library,
# the manual pages and the desktop metadata.
#
# The version is project(VERSION) in the top-level CMakeLists.txt. Its major number is
# the link library's ABI (SONAME libtarvik.so.<major>): it rises only when a program built
# against an earlier libtarvik would break. A release that adds rises the minor number,
# a release of fixes the patch number.
#
# The date is the source's, not the build's, so that two builds of the same source are
# the same: SOURCE_DATE_EPOCH when set (a Debian build sets it from debian/changelog),
# else the time of the last commit, else the date of the newest release in NEWS.
#
# Gives TESSARO_COPYRIGHT, TESSARO_LICENSE, TESSARO_APP_ID, TESSARO_SOURCE_DATE (YYYY-MM-DD, UTC),
# TESSARO_SOURCE_TIME ("Dec 18 2026 00:18:04", UTC) and the interface target
# tessaro_version, whose headers tessaroversion.h and tessarosourcedate.h carry the same.
include(TessaroNews)
set(TESSARO_COPYRIGHT "Copyright (c) 2026 The Tessaro developers")
set(TESSARO_LICENSE "MIT")
# The windowed program's name on the desktop: its desktop entry, icon and metadata files
# are named after it, and its windows say so to the desktop.
set(TESSARO_APP_ID "org.tessaro.Tessaro")
# Where the build draws the application icon (a hicolor theme tree), for the install.
set(TESSARO_ICON_DIR ${PROJECT_BINARY_DIR}/icons)

set(epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT epoch MATCHES "^[0-9]+$")
  set(epoch "")
  find_package(Git QUIET)
  if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
    # A new commit or checkout changes the date: configure again then.
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute --git-path logs/HEAD
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT rc EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
      set(epoch "")
    elseif(head_log AND EXISTS "${head_log}")
      set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${head_log})
    endif()
  endif()
endif()

# string(TIMESTAMP) formats SOURCE_DATE_EPOCH when it is set: set it for the moment.
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
if(epoch)
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  string(TIMESTAMP TESSARO_SOURCE_DATE "%Y-%m-%d" UTC)
  string(TIMESTAMP TESSARO_SOURCE_TIME "%b %d %Y %H:%M:%S" UTC)
else()
  tessaro_news_releases(${PROJECT_SOURCE_DIR}/NEWS releases)
  list(GET releases 1 TESSARO_SOURCE_DATE)
  # A date alone: the month as text, like the other form, from a fixed table.
  string(REGEX MATCHALL "[0-9]+" parts ${TESSARO_SOURCE_DATE})
  list(GET parts 0 year)
  list(GET parts 1 month)
  list(GET parts 2 day)
  math(EXPR index "${month} - 1")
  list(GET "Jan;Feb;Mar;Apr;May;Jun;Jul;Aug;Sep;Oct;Nov;Dec" ${index} month_name)
  set(TESSARO_SOURCE_TIME "${month_name} ${day} ${year} 00:00:00")
endif()
if(saved_epoch STREQUAL "")
  unset(ENV{SOURCE_DATE_EPOCH})
else()
  set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")
endif()

set(TESSARO_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tessaroversion.h.in
  ${TESSARO_GENERATED_INCLUDE_DIR}/tessaroversion.h @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tessarosourcedate.h.in
  ${TESSARO_GENERATED_INCLUDE_DIR}/tessarosourcedate.h @ONLY)
add_library(tessaro_version INTERFACE)
target_include_directories(tessaro_version INTERFACE ${TESSARO_GENERATED_INCLUDE_DIR})
