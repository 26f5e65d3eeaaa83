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

# The windowed program in the desktop's menus, with its icon: a 256-pixel PNG that
# tessaro/app draws at build time into its build folder.
if(TARGET tessaro)
  install(FILES ${PROJECT_SOURCE_DIR}/data/tessaro.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT programs)
  install(FILES ${PROJECT_BINARY_DIR}/tessaro/app/resources/tessaro.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps COMPONENT programs)
endif()

