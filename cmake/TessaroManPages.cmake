# SPDX-License-Identifier: MIT
# Manual pages carry the project's version and the source's date on their .TH line. The
# build writes a copy of each page with the third and fourth fields of that line filled in
# ("2026-12-18" "Tessaro 2.5.0") and installs the copy; nothing else of the page changes.
#
#   tessaro_install_man_page(<page, e.g. doc/man/kvtsim.1> COMPONENT <component>)
#
# Run with -P, this file is the build step itself:
#   cmake -DSOURCE=<page> -DOUTPUT=<copy> -DDATE=<YYYY-MM-DD> -DTITLE=<text> -P TessaroManPages.cmake
if(CMAKE_SCRIPT_MODE_FILE)
  file(READ ${SOURCE} page)
  set(th_line "(^|\n)\\.TH ([^ \n]+) ([^ \n]+) \"[^\"\n]*\" \"[^\"\n]*\"")
  if(NOT page MATCHES "${th_line}")
    message(FATAL_ERROR "${SOURCE}: no .TH line with a date and a title to fill in")
  endif()
  string(REGEX REPLACE "${th_line}" "\\1.TH \\2 \\3 \"${DATE}\" \"${TITLE}\"" page "${page}")
  file(WRITE ${OUTPUT} "${page}")
  return()
endif()

function(tessaro_install_man_page source)
  cmake_parse_arguments(ARG "" "COMPONENT" "" ${ARGN})
  get_filename_component(name ${source} NAME)
  string(REGEX MATCH "[0-9]$" section ${name})
  set(output ${PROJECT_BINARY_DIR}/man/man${section}/${name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DOUTPUT=${output} -DDATE=${TESSARO_SOURCE_DATE}
            "-DTITLE=Tessaro ${PROJECT_VERSION}" -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    DEPENDS ${source} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    COMMENT "Dating the manual page ${name}")
  string(MAKE_C_IDENTIFIER "man_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${output})
  install(FILES ${output} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${ARG_COMPONENT})
endfunction()
