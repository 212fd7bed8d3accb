# suite_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [ENV VAR=value ...])
# A GoogleTest executable kept out of the suite folder; every test runs headless:
# SDL's dummy drivers, Qt's offscreen platform, joystick events seen without focus.
set(SUITE_TEST_ENV
  "SDL_VIDEODRIVER=dummy"
  "SDL_AUDIODRIVER=dummy"
  "QT_QPA_PLATFORM=offscreen"
  "SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0"
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

function(suite_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;ENV" ${ARGN})
  if(NOT SUITE_TESTS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  # The environment reaches both the test discovery and every test run through env(1) as the executor:
  # a list-valued ENVIRONMENT property does not survive gtest_discover_tests intact.
  set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR "/usr/bin/env;${SUITE_TEST_ENV};${T_ENV}")
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
endfunction()
