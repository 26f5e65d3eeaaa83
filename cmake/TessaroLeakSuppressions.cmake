# SPDX-License-Identifier: MIT
# In an AddressSanitizer build, programs and tests that draw text link this list of leaks
# of system libraries (target_link_libraries(... tessaro_lsan_suppressions)); in any other
# build it adds nothing. Defined whether or not the tests are built.
add_library(tessaro_lsan_suppressions INTERFACE)
if(TESSARO_SANITIZE MATCHES "address")
  target_sources(tessaro_lsan_suppressions INTERFACE ${CMAKE_CURRENT_LIST_DIR}/lsansuppressions.cpp)
endif()
