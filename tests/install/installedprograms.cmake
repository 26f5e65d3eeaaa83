# SPDX-License-Identifier: MIT
# Steps shared by the tests that install the project (cmake --install, Debian packages).
#
# LOW_PRIORITY: a prefix for the whole builds these tests make, so that they take only the
# processor time the suite's other tests leave, whose waits are timed.
find_program(nice_program nice)
set(LOW_PRIORITY "")
if(nice_program)
  set(LOW_PRIORITY ${nice_program} -n 19)
endif()

# run_step(<what> <command>...): runs the command and fails the test with its output when
# it fails.
function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (exit ${rc}):\n${out}")
  endif()
endfunction()

# Every installed program runs from where it was installed and answers --version with the
# project's version, the copyright and the licence:
#   tessaro-cli 2.5.0
#   Copyright (c) 2026 The Tessaro developers
#   License: MIT
# (tessaro adds its product name and build number on the first line, after the version).
#   check_installed_programs(PREFIX <root with bin/> VERSION <version> PROGRAMS <names...>
#                            [LIBRARY_PATH <dir>] [RELEASE])
# RELEASE: a build without diagnostics, so no " [DEBUG]" mark.
# LIBRARY_PATH is for programs installed without a search path of their own (as in a
# Debian package, which expects the library in the system's folder).
function(check_installed_programs)
  cmake_parse_arguments(ARG "RELEASE" "PREFIX;VERSION;LIBRARY_PATH" "PROGRAMS" ${ARGN})
  string(REPLACE "." "\\." version_pattern "${ARG_VERSION}")
  set(env "")
  if(ARG_LIBRARY_PATH)
    set(env LD_LIBRARY_PATH=${ARG_LIBRARY_PATH})
  endif()
  foreach(program ${ARG_PROGRAMS})
    set(path ${ARG_PREFIX}/bin/${program})
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "${program} is not installed in ${ARG_PREFIX}/bin")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${path} --version
      OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0
       OR NOT out MATCHES "^${program} ${version_pattern}[ \n]"
       OR NOT out MATCHES "\nCopyright \\(c\\) [0-9]+ The Tessaro developers\nLicense: MIT\n$"
       OR (ARG_RELEASE AND out MATCHES "DEBUG"))
      message(FATAL_ERROR "installed ${program} --version: exit ${rc}, '${out}${err}' "
                          "(expected version ${ARG_VERSION}, the copyright and the licence)")
    endif()
  endforeach()
endfunction()
