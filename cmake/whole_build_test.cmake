# ctest's suite_whole_build: fails when the default configuration left out targets the tree names.
file(READ "${MISSING}" missing)
string(STRIP "${missing}" missing)
if(missing)
  string(REPLACE "\n" ", " names "${missing}")
  message(FATAL_ERROR "the default build does not define: ${names}")
endif()
message(STATUS "all ${COUNT} programs, tools, tests and benchmarks the tree names are defined")
