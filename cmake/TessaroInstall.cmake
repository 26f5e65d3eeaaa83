# SPDX-License-Identifier: MIT
# Install rules of the programs, their manual pages and the desktop entry. The link
# library installs itself (tarvik/CMakeLists.txt); this runs after every subdirectory,
# so it sees whichever programs this build has.
set(TESSARO_MAN_DIR ${PROJECT_SOURCE_DIR}/doc/man)

foreach(program tessaro tessaro-cli kvtsim tarvik-dlog)
  if(NOT TARGET ${program})
    continue()
  endif()
  # Installed programs find the library beside them, wherever the prefix is.
  set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
  tessaro_install_man_page(${TESSARO_MAN_DIR}/${program}.1 COMPONENT programs)
endforeach()

# The windowed program on the desktop: its desktop entry, its icon in the hicolor theme
# (drawn at build time by tessaro/app) and its metadata for software centres, with the
# releases of NEWS.
if(TARGET tessaro)
  install(FILES ${PROJECT_SOURCE_DIR}/data/${TESSARO_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT programs)
  install(DIRECTORY ${TESSARO_ICON_DIR}/hicolor
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT programs)

  tessaro_news_releases(${PROJECT_SOURCE_DIR}/NEWS releases)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/NEWS)
  set(TESSARO_APPSTREAM_RELEASES "")
  while(releases)
    list(POP_FRONT releases version date)
    string(APPEND TESSARO_APPSTREAM_RELEASES "    <release version=\"${version}\" date=\"${date}\"/>\n")
  endwhile()
  string(STRIP "${TESSARO_APPSTREAM_RELEASES}" TESSARO_APPSTREAM_RELEASES)
  set(TESSARO_APPSTREAM_RELEASES "    ${TESSARO_APPSTREAM_RELEASES}")
  set(TESSARO_METAINFO ${PROJECT_BINARY_DIR}/data/${TESSARO_APP_ID}.metainfo.xml)
  configure_file(${PROJECT_SOURCE_DIR}/data/${TESSARO_APP_ID}.metainfo.xml.in ${TESSARO_METAINFO} @ONLY)
  install(FILES ${TESSARO_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT programs)
endif()

