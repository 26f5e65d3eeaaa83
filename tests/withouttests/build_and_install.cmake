# SPDX-License-Identifier: MIT
# Builds the project as the README's Install section does (a Release build without
# tests) on a machine without GoogleTest and Google Benchmark, every target, then
# installs it into a scratch prefix and runs each installed program from there.
# Warnings are errors here, so the Release build stays warning-free. The build tree is
# kept between runs, so a second run builds only what changed.
#   cmake -DSOURCE_DIR=<project> -DBUILD_DIR=<dir> -DGENERATOR=<generator>
#         -DC_COMPILER=<cc> -DCXX_COMPILER=<c++> [-DLAUNCHER=<ccache>]
#         -DWITH_PROGRAM=<ON|OFF> -DPROGRAMS=<names> -DVERSION=<project version>
#         -P build_and_install.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../install/installedprograms.cmake)

set(configure ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR}/tree -G ${GENERATOR}
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTESSARO_WITH_PROGRAM=${WITH_PROGRAM}
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
  -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
if(LAUNCHER)
  list(APPEND configure -DCMAKE_C_COMPILER_LAUNCHER=${LAUNCHER} -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()
run_step("configuring without test frameworks" ${LOW_PRIORITY} ${configure})

cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
run_step("building without test frameworks" ${LOW_PRIORITY} ${CMAKE_COMMAND} --build ${BUILD_DIR}/tree -j ${cores})

set(prefix ${BUILD_DIR}/prefix)
file(REMOVE_RECURSE ${prefix})
run_step("installing" ${CMAKE_COMMAND} --install ${BUILD_DIR}/tree --prefix ${prefix})
check_installed_programs(PREFIX ${prefix} VERSION ${VERSION} PROGRAMS ${PROGRAMS} RELEASE)
