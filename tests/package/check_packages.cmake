# SPDX-License-Identifier: MIT
# Builds the Debian packages with scripts/package as a user would, unpacks them into a
# scratch root with dpkg -x and checks what they hold: each program runs from there and
# answers --version with the project's version (a release build), the library, its
# development files and every program's manual page are there, the desktop files
# validate as installed, and lintian reports no error (its warnings and notes are shown).
#   cmake -DSOURCE_DIR=<project> -DOUT=<folder> -DVERSION=<project version>
#         -P check_packages.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../install/installedprograms.cmake)

string(TIMESTAMP started "%s")
execute_process(COMMAND ${LOW_PRIORITY} ${SOURCE_DIR}/scripts/package ${OUT}
  OUTPUT_FILE ${OUT}.log ERROR_FILE ${OUT}.log RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(STRINGS ${OUT}.log lines)
  list(LENGTH lines count)
  math(EXPR first "${count} > 40 ? ${count} - 40 : 0")
  list(SUBLIST lines ${first} -1 tail)
  list(JOIN tail "\n" tail)
  message(FATAL_ERROR "scripts/package failed (exit ${rc}), the end of ${OUT}.log:\n${tail}")
endif()
string(TIMESTAMP finished "%s")
math(EXPR seconds "${finished} - ${started}")
message(STATUS "scripts/package built the packages in ${seconds} s")

set(root ${OUT}/root)
file(REMOVE_RECURSE ${root})
foreach(package tessaro tessaro-tools libtarvik2 libtarvik-dev)
  file(GLOB deb ${OUT}/${package}_${VERSION}_*.deb)
  list(LENGTH deb count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one ${package}_${VERSION}_*.deb in ${OUT}, found: ${deb}")
  endif()
  run_step("dpkg -x ${deb}" dpkg -x ${deb} ${root})
  if(NOT EXISTS ${root}/usr/share/doc/${package}/copyright)
    message(FATAL_ERROR "${package} holds no copyright file")
  endif()
endforeach()

file(GLOB library ${root}/usr/lib/*/libtarvik.so.${VERSION})
if(NOT library)
  message(FATAL_ERROR "libtarvik2 holds no libtarvik.so.${VERSION}")
endif()
get_filename_component(libdir ${library} DIRECTORY)
set(programs tessaro tessaro-cli kvtsim tarvik-dlog)
check_installed_programs(PREFIX ${root}/usr VERSION ${VERSION} PROGRAMS ${programs}
                         LIBRARY_PATH ${libdir} RELEASE)
set(files ${libdir}/libtarvik.so ${libdir}/pkgconfig/tarvik.pc
          ${libdir}/cmake/tarvik/tarvikConfig.cmake
          ${root}/usr/include/tarvik.h ${root}/usr/include/tarvik_version.h)
foreach(program ${programs})
  list(APPEND files ${root}/usr/share/man/man1/${program}.1.gz)
endforeach()
foreach(file ${files})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "no package holds ${file}")
  endif()
endforeach()

run_step("appstreamcli validate-tree" appstreamcli validate-tree --no-net ${root})

file(GLOB changes ${OUT}/tessaro_${VERSION}_*.changes)
execute_process(COMMAND ${LOW_PRIORITY} lintian --fail-on error --display-info ${changes}
  OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE rc)
message(STATUS "lintian:\n${report}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lintian reports errors (exit ${rc})")
endif()
