# Checks the program of a run directory as it ships (a test of the Windows
# build):
#   cmake -DOBJDUMP=<objdump> -DPROGRAM=<run dir>/lottery.exe -DSYMBOLS=<debug file> -P CheckShippedProgram.cmake
# The .exe carries no debug sections and no symbol table; it names its debug
# file, which lies outside the run directory and holds the debug
# information.

foreach(setting OBJDUMP PROGRAM SYMBOLS)
  if(NOT DEFINED ${setting})
    message(FATAL_ERROR "${setting} is not given")
  endif()
endforeach()

# objdump <flags> <file>: its output, or a failure of the check.
function(dump file flags out)
  execute_process(COMMAND "${OBJDUMP}" ${flags} "${file}"
                  OUTPUT_VARIABLE text ERROR_VARIABLE error RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} ${flags} ${file} failed: ${error}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(faults)

dump("${PROGRAM}" "-h;-f" program_dump)
string(REGEX MATCHALL "[ \t]\\.debug[_a-z]*" debug_sections "${program_dump}")
if(debug_sections)
  list(REMOVE_DUPLICATES debug_sections)
  string(STRIP "${debug_sections}" debug_sections)
  list(APPEND faults "it carries the debug sections ${debug_sections}")
endif()
if(program_dump MATCHES "HAS_SYMS")
  list(APPEND faults "it carries a symbol table")
endif()

get_filename_component(symbols_name "${SYMBOLS}" NAME)
set(link_hex "")
if(program_dump MATCHES "[ \t]\\.gnu_debuglink[ \t]")
  dump("${PROGRAM}" "-s;-j;.gnu_debuglink" link_dump)
  # The section holds the file name's bytes, a NUL and a checksum: compare
  # the hex columns of its dump.
  string(REGEX MATCHALL "\n [0-9a-f]+ [0-9a-f ]+" link_rows "${link_dump}")
  foreach(row IN LISTS link_rows)
    string(REGEX REPLACE "^\n [0-9a-f]+ " "" row "${row}")
    string(SUBSTRING "${row}" 0 35 row)
    string(REPLACE " " "" row "${row}")
    string(APPEND link_hex "${row}")
  endforeach()
endif()
string(HEX "${symbols_name}" symbols_hex)
if(NOT link_hex MATCHES "^${symbols_hex}00")
  list(APPEND faults "it does not name its debug file ${symbols_name} (.gnu_debuglink)")
endif()

get_filename_component(run_dir "${PROGRAM}" DIRECTORY)
get_filename_component(symbols_dir "${SYMBOLS}" DIRECTORY)
file(REAL_PATH "${run_dir}" run_dir)
if(EXISTS "${run_dir}/${symbols_name}")
  list(APPEND faults "its debug file lies in the run directory")
endif()
if(NOT EXISTS "${SYMBOLS}")
  list(APPEND faults "its debug file ${SYMBOLS} is missing")
else()
  file(REAL_PATH "${symbols_dir}" symbols_dir)
  string(FIND "${symbols_dir}/" "${run_dir}/" inside)
  if(inside EQUAL 0)
    list(APPEND faults "its debug file lies in the run directory")
  endif()
  dump("${SYMBOLS}" "-h" symbols_dump)
  if(NOT symbols_dump MATCHES "[ \t]\\.debug_info[ \t]")
    list(APPEND faults "its debug file ${SYMBOLS} holds no debug information")
  endif()
endif()

if(faults)
  list(REMOVE_DUPLICATES faults)
  list(JOIN faults "; " faults)
  message(FATAL_ERROR "${PROGRAM}: ${faults}")
endif()
message(STATUS "${PROGRAM} ships without debug information; ${SYMBOLS} holds it")
