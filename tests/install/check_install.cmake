# SPDX-License-Identifier: MIT
# Installs the whole build into a scratch prefix and checks what a user gets there:
# the programs run from bin/ and have manual pages, the library carries its major
# version as SONAME, a C program builds against it both through pkg-config and
# through find_package(tarvik), all of them carry the project's one version, and the
# windowed program comes with its desktop entry, icons and metadata.
#   cmake -DBUILD_DIR=<build> -DSCRATCH=<dir> -DSOURCE=<c file> -DPROGRAMS=<list>
#         -DVERSION=<project version> -DSOURCE_DATE=<YYYY-MM-DD> -DAPP_ID=<desktop id>
#         -DGENERATOR=<cmake generator> -DC_COMPILER=<cc> -P check_install.cmake
include(${CMAKE_CURRENT_LIST_DIR}/installedprograms.cmake)

function(fail)
  message(FATAL_ERROR ${ARGN})
endfunction()

set(prefix ${SCRATCH}/prefix)
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  fail("install failed")
endif()

# The library: the real file named with the project's version, the SONAME link with its
# major version, and the development link.
string(REGEX MATCH "^[0-9]+" major ${VERSION})
string(REGEX MATCH "^[0-9]+\\.[0-9]+" major_minor ${VERSION})
file(GLOB_RECURSE libs ${prefix}/*/libtarvik.so.*.*)
list(LENGTH libs lib_count)
if(NOT lib_count EQUAL 1 OR NOT libs MATCHES "/libtarvik\\.so\\.${VERSION}$")
  fail("expected one installed libtarvik.so.${VERSION}, found: ${libs}")
endif()
get_filename_component(libdir ${libs} DIRECTORY)
foreach(link libtarvik.so.${major} libtarvik.so)
  if(NOT IS_SYMLINK ${libdir}/${link})
    fail("${link} is missing beside libtarvik.so.${VERSION}")
  endif()
endforeach()
execute_process(COMMAND readelf -d ${libs} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT dynamic MATCHES "Library soname: \\[libtarvik\\.so\\.${major}\\]")
  fail("the SONAME of the installed library is not libtarvik.so.${major}")
endif()

# A C program through pkg-config.
file(GLOB_RECURSE pc_files ${prefix}/*/tarvik.pc)
list(LENGTH pc_files pc_count)
if(NOT pc_count EQUAL 1)
  fail("expected one installed tarvik.pc, found: ${pc_files}")
endif()
get_filename_component(pc_dir ${pc_files} DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
execute_process(COMMAND pkg-config --cflags --libs tarvik
  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  fail("pkg-config does not know tarvik")
endif()
execute_process(COMMAND pkg-config --modversion tarvik
  OUTPUT_VARIABLE pc_version OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT pc_version STREQUAL VERSION)
  fail("pkg-config gives tarvik ${pc_version}, not ${VERSION}")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
execute_process(COMMAND ${C_COMPILER} -std=c11 -Wall -Wextra -Werror -pedantic ${SOURCE} ${flags}
                        -o ${SCRATCH}/pkgconfig-client
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  fail("a C program does not build through pkg-config (${flags})")
endif()

# The same program through find_package(tarvik) and the imported target.
set(project_dir ${SCRATCH}/cmake-client)
configure_file(${CMAKE_CURRENT_LIST_DIR}/CMakeLists.txt.in ${project_dir}/CMakeLists.txt @ONLY)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${project_dir} -B ${project_dir}/build -G ${GENERATOR}
                        -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_PREFIX_PATH=${prefix}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  fail("find_package(tarvik) fails in a client project")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${project_dir}/build RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  fail("a C program does not build against tarvik::tarvik")
endif()

foreach(client ${SCRATCH}/pkgconfig-client ${project_dir}/build/client)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${libdir} ${client}
    OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL major_minor)
    fail("${client} answered '${out}' (exit ${rc})")
  endif()
endforeach()

# The programs run from bin/ without help from the environment, answer --version and
# --help, and have manual pages that name every option of their help.
check_installed_programs(PREFIX ${prefix} VERSION ${VERSION} PROGRAMS ${PROGRAMS})
foreach(program ${PROGRAMS})
  execute_process(COMMAND ${prefix}/bin/${program} --help
    OUTPUT_VARIABLE help RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT help MATCHES "^usage: ")
    fail("installed ${program} --help: exit ${rc}, '${help}${err}'")
  endif()
  set(page ${prefix}/share/man/man1/${program}.1)
  if(NOT EXISTS ${page})
    fail("no manual page for ${program}")
  endif()
  # Dated from the source, titled with the project's version.
  file(STRINGS ${page} th REGEX "^\\.TH ")
  string(TOUPPER ${program} title)
  if(NOT th STREQUAL ".TH ${title} 1 \"${SOURCE_DATE}\" \"Tessaro ${VERSION}\" \"User Commands\"")
    fail("the manual page of ${program} begins '${th}', not with ${SOURCE_DATE} and ${VERSION}")
  endif()
  # Every option the program's help names is in its manual page too.
  file(READ ${page} roff)
  string(REPLACE "\\-" "-" roff "${roff}")
  if(program STREQUAL "tessaro-cli")
    foreach(command scan stats render)
      execute_process(COMMAND ${prefix}/bin/${program} help ${command} OUTPUT_VARIABLE more)
      string(APPEND help "${more}")
    endforeach()
  endif()
  string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
  list(REMOVE_ITEM options --option)  # from "--option VALUE or --option=VALUE"
  foreach(option ${options})
    string(FIND "${roff}" "${option}" at)
    if(at EQUAL -1)
      fail("the manual page of ${program} does not mention ${option}")
    endif()
  endforeach()
endforeach()

# The windowed program on the desktop: its entry, its icon at every size desktops ask
# for and as a scalable picture, and its metadata with this version as the newest release.
list(FIND PROGRAMS tessaro windowed)
if(windowed GREATER -1)
  set(share ${prefix}/share)
  set(files applications/${APP_ID}.desktop metainfo/${APP_ID}.metainfo.xml
            icons/hicolor/scalable/apps/${APP_ID}.svg)
  foreach(size 16 24 32 48 64 128 256)
    list(APPEND files icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
  endforeach()
  foreach(file ${files})
    if(NOT EXISTS ${share}/${file})
      fail("share/${file} is not installed")
    endif()
  endforeach()
  file(STRINGS ${share}/metainfo/${APP_ID}.metainfo.xml releases REGEX "<release ")
  list(GET releases 0 newest)
  if(NOT newest MATCHES "<release version=\"${VERSION}\" date=\"[0-9]+-[0-9]+-[0-9]+\"/>")
    fail("the newest release in the installed metadata is '${newest}', not ${VERSION}")
  endif()
endif()
