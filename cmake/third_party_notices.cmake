# Writes the third-party notices of one release file: for each library built into the program,
# its Debian source package's copyright file, verbatim, under a heading naming it.
#
# As a script:  cmake -DOUTPUT=FILE -DENTRIES="title|copyright file;..." -P third_party_notices.cmake
# Included:     sablewind_write_notices(FILE "title|copyright file" ...)
function(sablewind_write_notices output)
  set(text "Sablewind is under the MIT licence (LICENSE). The program carries code from these\n")
  string(APPEND text "libraries, each under its own licence, given here from the copyright file of the\n")
  string(APPEND text "Debian source package it was built from.\n")
  foreach(entry ${ARGN})
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 title)
    list(GET fields 1 file)
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "third-party notices: ${file} (for ${title}) is missing")
    endif()
    file(READ "${file}" body)
    string(APPEND text "\n================================================================================\n")
    string(APPEND text "${title}\n")
    string(APPEND text "================================================================================\n\n")
    string(APPEND text "${body}")
  endforeach()
  file(WRITE "${output}" "${text}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND OUTPUT)
  sablewind_write_notices("${OUTPUT}" ${ENTRIES})
endif()
