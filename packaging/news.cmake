# The history, written once in NEWS.md, as the Debian changelog
# (doc/changelog) and the RPM changelog (doc/rpm-changelog) of the build
# tree, and as the AppStream metadata's releases (TORMAL_APPSTREAM_RELEASES). Each release is a heading "## VERSION — YYYY-MM-DD" followed by
# items that begin with "- " and go on in lines indented by two spaces.

# The English weekday and month abbreviations of a date (Zeller's
# congruence, Gregorian calendar).
function(tormal_day_names year month day weekday_var month_var)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  math(EXPR index "${month} - 1")
  list(GET months ${index} month_name)
  set(y ${year})
  set(m ${month})
  if(m LESS 3)
    math(EXPR m "${m} + 12")
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR h "(${day} + (13 * (${m} + 1)) / 5 + ${y} + ${y} / 4 - ${y} / 100 + ${y} / 400) % 7")
  set(weekdays Sat Sun Mon Tue Wed Thu Fri)
  list(GET weekdays ${h} weekday)
  set(${weekday_var} ${weekday} PARENT_SCOPE)
  set(${month_var} ${month_name} PARENT_SCOPE)
endfunction()

file(READ ${PROJECT_SOURCE_DIR}/NEWS.md news)
# Semicolons would split CMake's lists; they travel as a placeholder.
string(REPLACE ";" "<semicolon>" news "${news}")
string(REGEX MATCHALL "\n## [^\n]+\n(\n|[- ][^\n]*\n)*" releases "\n${news}")
if(NOT releases)
  message(FATAL_ERROR "NEWS.md names no release")
endif()

set(debian "")
set(rpm "")
set(appstream "")
set(first TRUE)
foreach(release IN LISTS releases)
  if(NOT release MATCHES
     "^\n## ([^ ]+) — ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\n(.*)$")
    message(FATAL_ERROR "NEWS.md: not a release heading: ${release}")
  endif()
  set(version ${CMAKE_MATCH_1})
  set(year ${CMAKE_MATCH_2})
  set(month ${CMAKE_MATCH_3})
  set(day ${CMAKE_MATCH_4})
  string(STRIP "${CMAKE_MATCH_5}" items)
  if(first AND NOT version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR
            "NEWS.md begins with ${version}, the project is ${PROJECT_VERSION}")
  endif()
  set(first FALSE)
  math(EXPR month_number "${month}")
  math(EXPR day_number "${day}")
  tormal_day_names(${year} ${month_number} ${day_number} weekday month_name)

  string(REGEX REPLACE "(^|\n)- " "\\1  * " debian_items "${items}")
  string(REGEX REPLACE "\n  ([^ *])" "\n    \\1" debian_items "${debian_items}")
  string(APPEND debian "tormal (${version}) unstable; urgency=medium\n\n"
         "${debian_items}\n\n"
         " -- ${TORMAL_MAINTAINER}  ${weekday}, ${day} ${month_name} ${year} "
         "12:00:00 +0000\n\n")
  string(APPEND rpm "* ${weekday} ${month_name} ${day} ${year} "
         "${TORMAL_MAINTAINER} - ${version}-1\n${items}\n\n")

  # One list item a line, as XML text.
  string(REGEX REPLACE "\n  +" " " appstream_items "${items}")
  string(REPLACE "&" "&amp;" appstream_items "${appstream_items}")
  string(REPLACE "<" "&lt;" appstream_items "${appstream_items}")
  string(REPLACE ">" "&gt;" appstream_items "${appstream_items}")
  string(REPLACE "&lt;semicolon&gt;" ";" appstream_items "${appstream_items}")
  string(REGEX REPLACE "(^|\n)- ([^\n]*)" "\\1          <li>\\2</li>"
         appstream_items "${appstream_items}")
  string(APPEND appstream
         "    <release version=\"${version}\" date=\"${year}-${month}-${day}\">\n"
         "      <description>\n        <ul>\n${appstream_items}\n"
         "        </ul>\n      </description>\n    </release>\n")
endforeach()
string(REGEX REPLACE "\n$" "" TORMAL_APPSTREAM_RELEASES "${appstream}")
string(REGEX REPLACE "\n\n$" "\n" debian "${debian}")
string(REGEX REPLACE "\n\n$" "\n" rpm "${rpm}")
string(REPLACE "<semicolon>" ";" debian "${debian}")
string(REPLACE "<semicolon>" ";" rpm "${rpm}")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/doc/changelog CONTENT "${debian}"
     @ONLY)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/doc/rpm-changelog CONTENT "${rpm}"
     @ONLY)
