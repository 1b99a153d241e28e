# Every test program that links ZEXinternals shares the library's state: run
# by CTest as
#   cmake -DNM=<nm> -DLIBRARY=<libZEXinternals.so> -DPROGRAMS=<file>|... -P one_copy_check.cmake
# A program that instantiates one of the library's templates holding state (a
# static or thread_local inside a template or inline function) defines its
# own copy of that state, and the library's code, bound to its own, never
# sees the program's: such a test would watch a copy that the library does not
# touch. Each program's writable data is held against what the library
# defines; such a test belongs to a binary that links the objects themselves
# (zex_add_test(... STATIC)).
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" PROGRAMS "${PROGRAMS}")
# Copies that agree by construction: the exception tables' pointers to the
# personality routine and type descriptors, and the CPU's answer to the
# prefetch question, which each copy asks the same CPU.
set(_same_in_every_copy "^DW\\.ref\\.|zex::kPrefetchable$")

function(writable_data file dynamic result)
  set(_args --defined-only --demangle --format=sysv)
  if(dynamic)
    list(APPEND _args -D)
  endif()
  execute_process(COMMAND ${NM} ${_args} ${file} OUTPUT_VARIABLE _out RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${file}")
  endif()
  # Brackets (operator[], array types) would bind list items together.
  string(REPLACE "[" "(" _out "${_out}")
  string(REPLACE "]" ")" _out "${_out}")
  string(REPLACE ";" "," _out "${_out}")
  string(REPLACE "\n" ";" _lines "${_out}")
  set(_names)
  foreach(_line IN LISTS _lines)
    # name|value|class|type|size|line|section: data in a writable section.
    if(_line MATCHES "^([^|]+[^| ]) *\\|[^|]*\\|[^|]*\\|[^|]*\\|[^|]*\\|[^|]*\\|(\\.data|\\.bss|\\.tdata|\\.tbss)")
      set(_name "${CMAKE_MATCH_1}")
      if(NOT _name MATCHES "${_same_in_every_copy}" AND NOT _line MATCHES "\\|\\.data\\.rel\\.ro")
        list(APPEND _names "${_name}")
      endif()
    endif()
  endforeach()
  set(${result} ${_names} PARENT_SCOPE)
endfunction()

writable_data(${LIBRARY} ON _library)
if(NOT _library)
  message(FATAL_ERROR "no writable data read from ${LIBRARY}")
endif()
set(_failures)
foreach(p ${PROGRAMS})
  writable_data(${p} OFF _own)
  set(_shared)
  foreach(n IN LISTS _own)
    if(n IN_LIST _library)
      list(APPEND _shared "${n}")
    endif()
  endforeach()
  if(_shared)
    get_filename_component(_name ${p} NAME)
    list(JOIN _shared "\n    " _shared)
    string(APPEND _failures "\n  ${_name} has its own copy of:\n    ${_shared}")
  endif()
endforeach()
if(_failures)
  message(FATAL_ERROR "state of the library defined again in a test program${_failures}")
endif()
list(LENGTH PROGRAMS _count)
message(STATUS "${_count} test programs share the library's state")
