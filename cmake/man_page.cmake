# Writes the manual page quarterturn.6 from the program's own --help, so that the two
# never tell different things:
#   cmake -DPROGRAM=<quarterturn> -DVERSION=<x.y.z> -DOUTPUT=<file> -P man_page.cmake
# The help's first line names the game, its usage lines (from "usage:" up to the first
# line that does not start with a space or "usage:") are the synopsis, and the lines
# after them the description.
cmake_minimum_required(VERSION 3.25)
foreach(needed PROGRAM VERSION OUTPUT)
  if(NOT DEFINED ${needed})
    message(FATAL_ERROR "man_page.cmake needs -D${needed}=...")
  endif()
endforeach()

execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${result}")
endif()

# Text as roff reads it: backslashes and hyphens escaped, no line taken for a request.
function(roff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  # CMake anchors "^" anew after each match, so the rest is taken whole.
  string(REGEX REPLACE "^([.'].*)$" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Line by line without CMake lists, which would split at ";" and join within "[...]".
string(REGEX REPLACE "\n$" "" help "${help}")
string(APPEND help "\n")
string(FIND "${help}" "\n" end)
string(SUBSTRING "${help}" 0 ${end} title)
math(EXPR end "${end} + 1")
string(SUBSTRING "${help}" ${end} -1 help)
# "Quarter Turn, a puzzle game: ..." -> "a puzzle game: ..."
string(REGEX REPLACE "^[^,]*, (.*)$" "\\1" summary "${title}")
roff_escape("${summary}" summary)

set(synopsis "")
set(description "")
set(part synopsis)
string(FIND "${help}" "\n" end)
while(end GREATER -1)
  string(SUBSTRING "${help}" 0 ${end} line)
  math(EXPR end "${end} + 1")
  string(SUBSTRING "${help}" ${end} -1 help)
  if(part STREQUAL "synopsis" AND NOT line MATCHES "^(usage:| )")
    set(part description)
  endif()
  roff_escape("${line}" line)
  if(part STREQUAL "synopsis")
    # The usage's indent goes; its continuation lines keep their place under the forms.
    string(REGEX REPLACE "^(usage: |       )(.*)$" "\\2" line "${line}")
    string(APPEND synopsis "${line}\n")
  else()
    string(APPEND description "${line}\n")
  endif()
  string(FIND "${help}" "\n" end)
endwhile()

file(WRITE "${OUTPUT}" ".TH QUARTERTURN 6 \"\" \"quarterturn ${VERSION}\" \"Games\"
.SH NAME
quarterturn \\- ${summary}
.SH SYNOPSIS
.nf
${synopsis}.fi
.SH DESCRIPTION
${description}")
