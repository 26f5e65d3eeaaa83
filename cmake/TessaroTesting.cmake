# SPDX-License-Identifier: MIT
# One way to declare a GoogleTest executable: every test case becomes its own CTest
# test, widgets run headless, and no test may hang the suite.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

function(tessaro_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main
                        tessaro_lsan_suppressions)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
