# SPDX-License-Identifier: MIT
# The date of the source, never the build's clock, so that two builds of the same source
# are the same:
#   tessaro_source_date(<source dir> <date var> <time var> <watch var>)
# sets <date var> to "2026-12-18" and <time var> to "Dec 18 2026 00:18:04" (UTC), from
# SOURCE_DATE_EPOCH when it is set (a Debian build sets it from debian/changelog), else
# from the last commit, else from the newest release in NEWS (at midnight). <watch var>
# names a file that changes with every commit (to configure again on), or is empty.
include(${CMAKE_CURRENT_LIST_DIR}/TessaroNews.cmake)

function(tessaro_source_date source_dir date_var time_var watch_var)
  set(watch "")
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
  if(NOT epoch MATCHES "^[0-9]+$")
    set(epoch "")
    find_package(Git QUIET)
    if(GIT_FOUND AND EXISTS ${source_dir}/.git)
      execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
        WORKING_DIRECTORY ${source_dir}
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
      execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute --git-path logs/HEAD
        WORKING_DIRECTORY ${source_dir}
        OUTPUT_VARIABLE head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(NOT rc EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
        set(epoch "")
      elseif(head_log AND EXISTS "${head_log}")
        set(watch ${head_log})
      endif()
    endif()
  endif()
  if(epoch STREQUAL "")
    # Days since 1970-01-01 of the newest release's date (the proleptic Gregorian
    # calendar, counted in 400-year eras from 0000-03-01).
    tessaro_news_releases(${source_dir}/NEWS releases)
    list(GET releases 1 date)
    string(REGEX MATCHALL "[0-9]+" parts ${date})
    list(GET parts 0 year)
    list(GET parts 1 month)
    list(GET parts 2 day)
    if(month LESS_EQUAL 2)
      math(EXPR year "${year} - 1")
      math(EXPR month "${month} + 9")
    else()
      math(EXPR month "${month} - 3")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR year_of_era "${year} - ${era} * 400")
    math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
    math(EXPR epoch "(${era} * 146097 + ${day_of_era} - 719468) * 86400")
  endif()

  # string(TIMESTAMP) formats SOURCE_DATE_EPOCH when it is set: set it for the moment.
  set(saved "$ENV{SOURCE_DATE_EPOCH}")
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  string(TIMESTAMP date "%Y-%m-%d" UTC)
  string(TIMESTAMP time "%b %d %Y %H:%M:%S" UTC)
  if(saved STREQUAL "")
    unset(ENV{SOURCE_DATE_EPOCH})
  else()
    set(ENV{SOURCE_DATE_EPOCH} "${saved}")
  endif()
  set(${date_var} ${date} PARENT_SCOPE)
  set(${time_var} ${time} PARENT_SCOPE)
  set(${watch_var} ${watch} PARENT_SCOPE)
endfunction()
