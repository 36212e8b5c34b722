# Shared build helpers for every folder.

# The sanitizer builds link about a hundred test programs, and each instrumented copy of the
# console's libraries weighs hundreds of megabytes: there the libraries are shared, so each is on
# disk once. A program may call a library it only reaches through another, as static linking
# allows, hence copy-dt-needed-entries.
set(OSTRELLA_LIBRARY_KIND STATIC)
if(OSTRELLA_SANITIZE OR OSTRELLA_TSAN)
  set(OSTRELLA_LIBRARY_KIND SHARED)
  add_link_options(-Wl,--copy-dt-needed-entries)
endif()

if(OSTRELLA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(OSTRELLA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(OSTRELLA_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  # What `make build-tsan` builds: the programs whose tests carry the "threaded" label.
  add_custom_target(threaded_tests)
endif()
add_compile_options(-Wall -Wextra)
if(OSTRELLA_WERROR)
  add_compile_options(-Werror)
endif()

# ostrella_library(NAME SOURCES... [PUBLIC_LIBS ...] [LIBS ...]): a library of one folder (static, shared in the sanitizer builds).
# PUBLIC_LIBS are those its headers include; LIBS only its sources use.
function(ostrella_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;LIBS" ${ARGN})
  add_library(${name} ${OSTRELLA_LIBRARY_KIND} ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_LIBS})
endfunction()

# ostrella_test(NAME [NETNS] [WHOLE] SOURCES... [LIBS ...] [LABEL name]): a GoogleTest program
# run by CTest. Its main (tests/support) makes a QApplication and points OSTRELLA_HOME at a fresh
# folder. NETNS runs it in a network namespace of its own (tests/support/netns-run). Its tests
# are labelled "unit", or LABEL: "threaded" marks programs whose code runs threads of its own;
# they also run under ThreadSanitizer (OSTRELLA_TSAN). The main sets the environment and the
# sanitizers' options itself: discovered tests' properties travel as one flat list, which
# cannot carry a list of variables.
# CTest runs each case in a process of its own. WHOLE adds NAME.whole (labelled "whole" too):
# all cases in one process, in a new random order each run, so that a case that leaves state
# behind for the next fails; the run prints the seed that reproduces the order.
function(ostrella_test name)
  if(OSTRELLA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "NETNS;WHOLE" "" "SOURCES;LIBS;LABEL" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ostrella_test_support ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(ARG_NETNS)
    set_target_properties(${name} PROPERTIES
      CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tests/support/netns-run)
  endif()
  if(OSTRELLA_TSAN AND ARG_LABEL STREQUAL "threaded")
    add_dependencies(threaded_tests ${name})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${ARG_LABEL})
  if(ARG_WHOLE)
    # A target named as the command runs through its CROSSCOMPILING_EMULATOR (netns-run).
    add_test(NAME ${name}.whole COMMAND ${name} --gtest_shuffle)
    set_tests_properties(${name}.whole PROPERTIES LABELS "${ARG_LABEL};whole")
  endif()
endfunction()

# ostrella_fuzzer(NAME SOURCES... [LIBS ...]): a libFuzzer target, built only with OSTRELLA_FUZZ
# and run by CTest for OSTRELLA_FUZZ_SECONDS.
function(ostrella_fuzzer name)
  if(NOT OSTRELLA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  add_dependencies(fuzzers ${name})
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${name}
    COMMAND ${name} -max_total_time=${OSTRELLA_FUZZ_SECONDS} -rss_limit_mb=2048 ${corpus})
  set_tests_properties(${name} PROPERTIES LABELS fuzz
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
endfunction()
