# SPDX-License-Identifier: MIT
# The releases in NEWS, newest first, from headings "Tessaro 2.5.0 (2026-12-18)": sets
# out_var to the list VERSION;DATE;VERSION;DATE...
#   tessaro_news_releases(<NEWS file> <out_var>)
function(tessaro_news_releases news out_var)
  file(STRINGS ${news} headings REGEX "^Tessaro [0-9.]+ \\([0-9]+-[0-9]+-[0-9]+")
  set(releases "")
  foreach(heading ${headings})
    string(REGEX REPLACE "^Tessaro ([0-9.]+) \\(([0-9]+-[0-9]+-[0-9]+).*" "\\1;\\2" release "${heading}")
    list(APPEND releases ${release})
  endforeach()
  if(NOT releases)
    message(FATAL_ERROR "${news}: no release heading like 'Tessaro 2.5.0 (2026-12-18)'")
  endif()
  set(${out_var} ${releases} PARENT_SCOPE)
endfunction()
