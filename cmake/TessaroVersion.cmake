# SPDX-License-Identifier: MIT
# The project's one version, its licence and its date, for every program, the library,
# the manual pages and the desktop metadata.
#
# The version is project(VERSION) in the top-level CMakeLists.txt. Its major number is
# the link library's ABI (SONAME libtarvik.so.<major>): it rises only when a program built
# against an earlier libtarvik would break. A release that adds raises the minor number,
# a release of fixes the patch number.
#
# The date is the source's, not the build's (cmake/TessaroSourceDate.cmake).
#
# Gives TESSARO_COPYRIGHT, TESSARO_LICENSE, TESSARO_APP_ID, TESSARO_SOURCE_DATE (YYYY-MM-DD, UTC),
# TESSARO_SOURCE_TIME ("Dec 18 2026 00:18:04", UTC) and the interface target
# tessaro_version, whose headers tessaroversion.h and tessarosourcedate.h carry the same.
include(TessaroSourceDate)
set(TESSARO_COPYRIGHT "Copyright (c) 2026 The Tessaro developers")
set(TESSARO_LICENSE "MIT")
# The windowed program's name on the desktop: its desktop entry, icon and metadata files
# are named after it, and its windows say so to the desktop.
set(TESSARO_APP_ID "org.tessaro.Tessaro")
# Where the build draws the application icon (a hicolor theme tree), for the install.
set(TESSARO_ICON_DIR ${PROJECT_BINARY_DIR}/icons)

tessaro_source_date(${PROJECT_SOURCE_DIR} TESSARO_SOURCE_DATE TESSARO_SOURCE_TIME head_log)
if(head_log)
  # A new commit or checkout changes the date: configure again then.
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${head_log})
endif()

set(TESSARO_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tessaroversion.h.in
  ${TESSARO_GENERATED_INCLUDE_DIR}/tessaroversion.h @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tessarosourcedate.h.in
  ${TESSARO_GENERATED_INCLUDE_DIR}/tessarosourcedate.h @ONLY)
add_library(tessaro_version INTERFACE)
target_include_directories(tessaro_version INTERFACE ${TESSARO_GENERATED_INCLUDE_DIR})
