# SPDX-License-Identifier: MIT
# Where the date that the programs and the manual pages show comes from: SOURCE_DATE_EPOCH
# when it holds a number, else the last commit, else the newest release in NEWS; never the
# build's clock. Each case is a scratch source folder with a NEWS file and perhaps a commit.
#   cmake -DSOURCE_DIR=<project> -DSCRATCH=<dir> -P check_source_date.cmake
include(${SOURCE_DIR}/cmake/TessaroSourceDate.cmake)

# Folder, SOURCE_DATE_EPOCH, commit time (or -), the date and the time expected.
set(cases
  "epoch|0|-|1970-01-01|Jan 01 1970 00:00:00"
  "epoch-over-commit|951827696|1000000000|2000-02-29|Feb 29 2000 12:34:56"
  "commit|-|1000000000|2001-09-09|Sep 09 2001 01:46:40"
  "commit-not-bad-epoch|not-a-number|1000000000|2001-09-09|Sep 09 2001 01:46:40"
  "news-leap-day|-|-|2000-02-29|Feb 29 2000 00:00:00"
  "news-new-year|-|-|2027-01-01|Jan 01 2027 00:00:00")

file(REMOVE_RECURSE ${SCRATCH})
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 epoch)
  list(GET fields 2 commit)
  list(GET fields 3 expected_date)
  list(GET fields 4 expected_time)
  set(dir ${SCRATCH}/${name})
  file(MAKE_DIRECTORY ${dir})
  # The newest release of NEWS is the expected date where nothing else gives one.
  if(name MATCHES "^news-")
    file(WRITE ${dir}/NEWS "Tessaro 9.1.0 (${expected_date})\n\nTessaro 9.0.0 (1999-12-31)\n")
  else()
    file(WRITE ${dir}/NEWS "Tessaro 9.0.0 (1999-12-31)\n")
  endif()
  if(NOT commit STREQUAL "-")
    set(git git -c user.name=Tessaro -c user.email=tessaro@example.org)
    execute_process(COMMAND ${git} init -q WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc)
    execute_process(COMMAND ${git} add NEWS WORKING_DIRECTORY ${dir})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env GIT_COMMITTER_DATE=@${commit}
                            GIT_AUTHOR_DATE=@${commit} ${git} commit -q -m news
                    WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc2)
    if(NOT rc EQUAL 0 OR NOT rc2 EQUAL 0)
      message(FATAL_ERROR "${name}: cannot make a commit in ${dir}")
    endif()
  endif()
  if(epoch STREQUAL "-")
    unset(ENV{SOURCE_DATE_EPOCH})
  else()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  endif()
  tessaro_source_date(${dir} date time watch)
  if(NOT date STREQUAL expected_date OR NOT time STREQUAL expected_time)
    message(FATAL_ERROR "${name}: '${date}' and '${time}', expected '${expected_date}' and '${expected_time}'")
  endif()
  # A commit's date changes with the next commit: its folder names the file to watch.
  if(name MATCHES "^commit" AND NOT EXISTS "${watch}")
    message(FATAL_ERROR "${name}: no file to configure again on after a commit ('${watch}')")
  endif()
endforeach()
