# The guard of the whole build: with SUITE_ONLY empty, every program, tool, test and benchmark that a
# CMakeLists.txt of the tree names (add_executable, suite_add_test, suite_add_bench with a literal name) must be
# defined by this configuration. A condition that silently drops a part (a folder asked for by the wrong list,
# a switch left off) makes the test suite_whole_build fail with the missing names, instead of a green run that
# tests less. The fuzz targets (clang only, SUITE_FUZZ) and the soak drivers (built on demand) are apart.
function(suite_check_whole_build)
  if(SUITE_ONLY OR NOT SUITE_TESTS)
    return()
  endif()
  file(GLOB_RECURSE lists RELATIVE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/*CMakeLists.txt")
  set(expected "")
  foreach(list IN LISTS lists)
    if(list MATCHES "^(build|dist|fuzz|soak|\\.git)" OR list MATCHES "/build")
      continue()
    endif()
    file(READ "${CMAKE_SOURCE_DIR}/${list}" text)
    string(REGEX MATCHALL "(add_executable|suite_add_test|suite_add_bench)\\((NAME[ \t\n]+)?[A-Za-z0-9_.-]+" found "${text}")
    foreach(call IN LISTS found)
      string(REGEX REPLACE "^[a-z_]+\\((NAME[ \t\n]+)?" "" name "${call}")
      list(APPEND expected "${name}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES expected)
  set(missing "")
  foreach(name IN LISTS expected)
    if(NOT TARGET ${name})
      list(APPEND missing "${name}")
    endif()
  endforeach()
  list(LENGTH expected count)
  string(REPLACE ";" "\n" missing_lines "${missing}")
  file(WRITE "${CMAKE_BINARY_DIR}/whole_build_missing.txt" "${missing_lines}")
  add_test(NAME suite_whole_build
    COMMAND ${CMAKE_COMMAND} -DMISSING=${CMAKE_BINARY_DIR}/whole_build_missing.txt -DCOUNT=${count}
            -P "${CMAKE_SOURCE_DIR}/cmake/whole_build_test.cmake")
  add_test(NAME suite_readme_programs
    COMMAND ${CMAKE_COMMAND} -DREADME=${CMAKE_SOURCE_DIR}/README.md -DDOCS=${CMAKE_SOURCE_DIR}/docs
            -DSUITE_DIR=${SUITE_OUTPUT_DIR}
            -P "${CMAKE_SOURCE_DIR}/cmake/readme_programs_test.cmake")
  add_test(NAME suite_unique_headers
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P "${CMAKE_SOURCE_DIR}/cmake/unique_headers_test.cmake")
endfunction()
