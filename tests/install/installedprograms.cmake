# SPDX-License-Identifier: MIT
# Checks shared by the tests that install the project (cmake --install, Debian packages):
# every installed program runs from where it was installed and answers --version.
#   check_installed_programs(PREFIX <root with bin/> PROGRAMS <names...>
#                            [LIBRARY_PATH <dir>])
# LIBRARY_PATH is for programs installed without a search path of their own (as in a
# Debian package, which expects the library in the system's folder).
function(check_installed_programs)
  cmake_parse_arguments(ARG "" "PREFIX;LIBRARY_PATH" "PROGRAMS" ${ARGN})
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
    if(NOT rc EQUAL 0 OR NOT out MATCHES "^${program} [0-9]")
      message(FATAL_ERROR "installed ${program} --version: exit ${rc}, '${out}${err}'")
    endif()
  endforeach()
endfunction()
