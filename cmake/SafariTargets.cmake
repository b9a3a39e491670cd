# Shared compile settings and helpers for the layer libraries and their tests.

# The interpreter of the asset generator and of the checks written in Python: Debian's carries
# python3-pil; a python3 earlier on PATH may not.
find_program(SAFARI_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT SAFARI_PYTHON3)
  find_program(SAFARI_PYTHON3 NAMES python3 REQUIRED)
endif()

set(SAFARI_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Wunused -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion
    -Wformat=2 -Wimplicit-fallthrough)
if(SAFARI_WERROR)
  list(APPEND SAFARI_WARNINGS -Werror)
endif()

# -fsanitize=undefined leaves out float-to-integer overflow; outside data reaches such casts.
set(SAFARI_SANITIZERS -fsanitize=address,undefined,float-cast-overflow)
if(SAFARI_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz programs add the fuzzer's main.
  list(APPEND SAFARI_SANITIZERS -fsanitize=fuzzer-no-link)
endif()

function(safari_compile_options target)
  target_compile_options(${target} PRIVATE ${SAFARI_WARNINGS})
  if(SAFARI_SANITIZE)
    target_compile_options(${target} PRIVATE ${SAFARI_SANITIZERS} -fno-omit-frame-pointer
                                             -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE ${SAFARI_SANITIZERS})
  endif()
endfunction()

# The layer table src/layers.txt: SAFARI_LAYERS, lowest first, and SAFARI_LAYER_<name>_BELOW,
# the layers below <name> that it may include and links.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/layers.txt)
file(STRINGS ${PROJECT_SOURCE_DIR}/src/layers.txt layer_rows REGEX "^[a-z]+:")
set(SAFARI_LAYERS)
foreach(row ${layer_rows})
  string(REGEX MATCH "^([a-z]+):([^#]*)" row_match "${row}")
  separate_arguments(below UNIX_COMMAND "${CMAKE_MATCH_2}")
  list(APPEND SAFARI_LAYERS ${CMAKE_MATCH_1})
  set(SAFARI_LAYER_${CMAKE_MATCH_1}_BELOW ${below})
endforeach()

# safari_layer(NAME [EXCLUDE regex] DEPS dep...): a static library of every .cpp in src/NAME
# (recursively) but those whose path matches EXCLUDE, linked to the layers below it that
# src/layers.txt names and to DEPS (libraries from outside).
# Headers are included as "LAYER/file.h". The include folder of a layer holds links to its own
# folder of src/ and to those of the layers it names, and no other, so that an include upward or
# sideways is not found.
function(safari_layer name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS" ${ARGN})
  if(NOT name IN_LIST SAFARI_LAYERS)
    message(FATAL_ERROR "safari_layer: ${name} is not a row of src/layers.txt")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  add_library(${name} STATIC ${sources})
  set(include_root ${CMAKE_BINARY_DIR}/layer-includes/${name})
  file(GLOB stale_links ${include_root}/*)
  if(stale_links)
    file(REMOVE ${stale_links})
  endif()
  file(MAKE_DIRECTORY ${include_root})
  foreach(layer ${name} ${SAFARI_LAYER_${name}_BELOW})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${layer} ${include_root}/${layer} SYMBOLIC)
  endforeach()
  target_include_directories(${name} PUBLIC ${include_root})
  target_link_libraries(${name} PUBLIC ${SAFARI_LAYER_${name}_BELOW} ${ARG_DEPS})
  safari_compile_options(${name})
  if(SAFARI_SANITIZE)
    target_link_options(${name} INTERFACE ${SAFARI_SANITIZERS})
  endif()
endfunction()

# safari_test_tool(NAME SOURCE DEPS dep...): a program built on a suite's fixtures (GoogleTest
# runs it) that writes test data instead of checking it; not run by CTest.
function(safari_test_tool name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src
                                             ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  safari_compile_options(${name})
  safari_test_pch()
  target_precompile_headers(${name} REUSE_FROM safari_test_pch)
  target_compile_definitions(${name} PRIVATE
      SAFARI_RESOURCE_ROOT="${SAFARI_RESOURCE_ROOT}"
      SAFARI_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
endfunction()

# The precompiled GoogleTest headers the suites share, made by a target of their flags but
# without the macros that differ from suite to suite (a precompiled header is used only where
# the macros it was made with are the same).
function(safari_test_pch)
  if(TARGET safari_test_pch)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/safari_test_pch.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// The precompiled GoogleTest headers of the test suites.\n")
  endif()
  add_library(safari_test_pch OBJECT ${source})
  # The layers bring the system headers' feature macros (SDL's, curl's) that every suite has.
  target_link_libraries(safari_test_pch PRIVATE engine native GTest::gtest GTest::gmock)
  safari_compile_options(safari_test_pch)
  target_precompile_headers(safari_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
endfunction()

# safari_test_suite(NAME [DISCOVER_FILTER FILTER] DEPS dep...): one GoogleTest binary of every
# .cpp in this folder.
function(safari_test_suite name)
  cmake_parse_arguments(ARG "" "DISCOVER_FILTER" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # A folder's recorder/ holds tools built beside the suite (safari_test_tool), not tests.
  list(FILTER sources EXCLUDE REGEX "/recorder/")
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  safari_compile_options(${name})
  # GoogleTest's headers are the bulk of every test file's parse: precompiled once and shared
  # by every suite.
  safari_test_pch()
  target_precompile_headers(${name} REUSE_FROM safari_test_pch)
  target_compile_definitions(${name} PRIVATE
      SAFARI_RESOURCE_ROOT="${SAFARI_RESOURCE_ROOT}"
      SAFARI_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  include(GoogleTest)
  # DISCOVER_FILTER: a GoogleTest filter of the tests CTest lists one by one (others run by an
  # entry of the folder's own, such as the window tests under xvfb-run). Parameterised tests
  # are named by their name generators (or index), not by the bytes of their parameters.
  if(ARG_DISCOVER_FILTER)
    set(filter TEST_FILTER ${ARG_DISCOVER_FILTER})
  else()
    set(filter "")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES ${filter}
                       PROPERTIES TIMEOUT 300)
endfunction()
