# suite_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [ENV VAR=value ...])
# A GoogleTest executable kept out of the suite folder, with the shared test support (testsupport/);
# every test runs headless:
# SDL's dummy drivers, Qt's offscreen platform, joystick events seen without focus.
set(SUITE_TEST_ENV
  "SDL_VIDEODRIVER=dummy"
  "SDL_AUDIODRIVER=dummy"
  "QT_QPA_PLATFORM=offscreen"
  "SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0"
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# The test programs stand in a folder of their own (<build>/tests). It is a portable suite folder, as the
# build's suite folder is, so a test never reads or writes the settings of the account that runs it.
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/tests/data")

function(suite_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;ENV" ${ARGN})
  if(NOT SUITE_TESTS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} suite_testsupport GTest::gtest GTest::gtest_main)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  # The environment reaches both the test discovery and every test run through env(1) as the executor:
  # a list-valued ENVIRONMENT property does not survive gtest_discover_tests intact.
  set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR "/usr/bin/env;${SUITE_TEST_ENV};${T_ENV}")
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
endfunction()

# suite_add_tests(PREFIX prefix SOURCES a_test.cpp ... LIBS lib ... [ENV VAR=value ...] [DEPENDS target ...])
# One test executable per source file, named prefix + the file's name without its extension; DEPENDS names
# what must be built before the tests run (programs they start, data they read).
function(suite_add_tests)
  cmake_parse_arguments(T "" "PREFIX" "SOURCES;LIBS;ENV;DEPENDS" ${ARGN})
  if(NOT SUITE_TESTS)
    return()
  endif()
  foreach(source IN LISTS T_SOURCES)
    get_filename_component(name ${source} NAME_WE)
    suite_add_test(NAME ${T_PREFIX}${name} SOURCES ${source} LIBS ${T_LIBS} ENV ${T_ENV})
    if(T_DEPENDS)
      add_dependencies(${T_PREFIX}${name} ${T_DEPENDS})
    endif()
  endforeach()
endfunction()

# suite_add_bench(NAME name SOURCES a.cpp ... LIBS lib ... [OWN_MAIN])
# A benchmark program in <build>/bench, built with SUITE_BENCHMARKS=ON, linked with Google Benchmark and its
# main; OWN_MAIN: the program has its own main (bench/run-all.sh runs every program it finds there).
function(suite_add_bench)
  cmake_parse_arguments(B "OWN_MAIN" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT SUITE_BENCHMARKS)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
  if(NOT B_OWN_MAIN)
    target_link_libraries(${B_NAME} PRIVATE benchmark::benchmark_main)
  endif()
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()
