# The walls between the library's folders hold: run by CTest as
#   cmake -DCXX=<compiler> -DSOURCE_DIR=<tree> -DWALLS_DIR=<build>/walls
#         -DCOMPONENTS=<target>|... -DFOLDERS=<folder>|... -P walls_check.cmake
# COMPONENTS and FOLDERS pair each library component with its folder, and
# WALLS_DIR/<target>.includes lists the component's include directories, as
# the build gives them. For each component, with exactly those directories,
# the preprocessor must
#  - find the component's own headers, core/'s helpers, the public headers
#    and the platform's (so that a failure below is the wall's, not a broken
#    include path);
#  - find no header of another library folder (core/ excepted for the
#    others), asked of every such header with __has_include;
#  - refuse a file of one line that includes another folder's header.
# No library source may climb out of its folder with "../" either.
cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" COMPONENTS "${COMPONENTS}")
string(REPLACE "|" ";" FOLDERS "${FOLDERS}")
set(_failures)
set(_work ${WALLS_DIR}/check)
file(REMOVE_RECURSE ${_work})
file(MAKE_DIRECTORY ${_work})

# The headers of each folder, by their names from the top of the tree.
foreach(f ${FOLDERS})
  file(GLOB_RECURSE _h RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${f}/*.hpp ${SOURCE_DIR}/${f}/*.h)
  set(_headers_${f} ${_h})
endforeach()

function(preprocess target file result output)
  file(STRINGS ${WALLS_DIR}/${target}.includes _dirs)
  set(_args)
  foreach(d ${_dirs})
    list(APPEND _args -I${d})
  endforeach()
  execute_process(COMMAND ${CXX} -std=gnu++20 -E -x c++ ${_args} ${file} -o ${_work}/${target}.i
                  RESULT_VARIABLE _rc ERROR_VARIABLE _err OUTPUT_QUIET)
  set(${result} ${_rc} PARENT_SCOPE)
  set(${output} "${_err}" PARENT_SCOPE)
endfunction()

list(LENGTH COMPONENTS _n)
math(EXPR _last "${_n} - 1")
foreach(i RANGE ${_last})
  list(GET COMPONENTS ${i} target)
  list(GET FOLDERS ${i} own)
  # What the component must see.
  set(_probe "#if !__has_include(\"zexconfig/root.h\") || !__has_include(\"zexobject.h\")\n#error public or platform headers not found\n#endif\n")
  string(APPEND _probe "#if !__has_include(\"core/index_scope.hpp\")\n#error core/index_scope.hpp not found\n#endif\n")
  foreach(h ${_headers_${own}})
    string(APPEND _probe "#if !__has_include(\"${h}\")\n#error own header ${h} not found\n#endif\n")
  endforeach()
  # What it must not see.
  set(_foreign)
  foreach(f ${FOLDERS})
    if(f STREQUAL own OR (f STREQUAL "core" AND NOT own STREQUAL "core"))
      continue()
    endif()
    foreach(h ${_headers_${f}})
      list(APPEND _foreign ${h})
      string(APPEND _probe "#if __has_include(\"${h}\")\n#error ${h} of another folder is visible\n#endif\n")
    endforeach()
  endforeach()
  file(WRITE ${_work}/${target}_view.cpp "${_probe}")
  preprocess(${target} ${_work}/${target}_view.cpp _rc _err)
  if(NOT _rc EQUAL 0)
    list(APPEND _failures "${target} (${own}/):\n${_err}")
  endif()
  # One line that includes another folder's header fails, for the reason
  # that the header is not found.
  list(GET _foreign 0 _one)
  file(WRITE ${_work}/${target}_one.cpp "#include \"${_one}\"\n")
  preprocess(${target} ${_work}/${target}_one.cpp _rc _err)
  if(_rc EQUAL 0 OR NOT _err MATCHES "${_one}: No such file or directory")
    list(APPEND _failures "${target} (${own}/): #include \"${_one}\" did not fail as a missing file:\n${_err}")
  endif()
  # No climbing out of the folder.
  file(GLOB_RECURSE _src ${SOURCE_DIR}/${own}/*.cpp ${SOURCE_DIR}/${own}/*.c ${SOURCE_DIR}/${own}/*.hpp ${SOURCE_DIR}/${own}/*.h)
  foreach(s ${_src})
    file(STRINGS ${s} _up REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\./")
    if(_up)
      list(APPEND _failures "${s}: ${_up}")
    endif()
  endforeach()
endforeach()

if(_failures)
  list(JOIN _failures "\n" _text)
  message(FATAL_ERROR "The walls between the library's folders do not hold:\n${_text}")
endif()
list(LENGTH COMPONENTS _n)
message(STATUS "Walls hold for ${_n} library folders")
