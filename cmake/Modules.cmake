# Helpers that keep every folder's CMakeLists.txt to a few lines.

# Every target's files compile eight at a time as one unit (a unity build): each file alone
# spent most of its time on the same headers. So names at file scope must differ between the
# files of a target; a build with -DVKOZRL_UNITY_BATCH=0 (a whole target as one unit) shows any
# clash. Set here, it holds for every target of this project and none of a parent project.
set(VKOZRL_UNITY_BATCH 8 CACHE STRING "Files of a target compiled as one unit; 0 puts all of them in one")
set(CMAKE_UNITY_BUILD ON)
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${VKOZRL_UNITY_BATCH})

# Warnings for our own code only; errors when the project is built on its own (another
# project's compiler may warn about more).
# GCC 12 at -O3 takes std::string's chained operator+ for an overlapping copy (-Wrestrict, a
# known false positive of that version), so that one warning stays a warning there.
# GCC takes every file of a unity unit but the first for a header and would warn about classes
# of a .cpp that hold types of its anonymous namespace.
function(vkozrl_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Woverloaded-virtual $<$<BOOL:${VKOZRL_WARNINGS_AS_ERRORS}>:-Werror>
                         $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-error=restrict>
                         $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# A static library made of every .cpp in DIR (new files are picked up on the next build),
# installed with its public headers (the ones that do not begin "// Internal to") and
# exported as vkozrl::<name without the vkozrl_ prefix>, which is also its name inside a
# build that adds this project with add_subdirectory.
# DEPS are our own libraries; OUTSIDE are outside libraries, linked privately: their
# headers stay inside the library (only platform/ includes them).
# STARTUP names the module start-ups the library holds (rtl/ModuleStartup.h): every program
# that links the library asks the linker for them, so they run without a start-up call.
# Usage: vkozrl_library(name DIR dir [DEPS target...] [OUTSIDE target...] [STARTUP name...])
function(vkozrl_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;OUTSIDE;STARTUP" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<BUILD_INTERFACE:${VKOZRL_PREFIXED_INCLUDE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/vkozrl>)
  target_compile_features(${name} PUBLIC cxx_std_20)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_OUTSIDE})
  foreach(startup ${ARG_STARTUP})
    target_link_options(${name} INTERFACE "LINKER:--undefined=vkozrl_startup_${startup}")
    set_property(GLOBAL APPEND PROPERTY VKOZRL_STARTUPS vkozrl_startup_${startup})
  endforeach()
  vkozrl_warnings(${name})

  string(REPLACE "vkozrl_" "" exportName ${name})
  set_target_properties(${name} PROPERTIES EXPORT_NAME ${exportName})
  add_library(vkozrl::${exportName} ALIAS ${name})
  install(TARGETS ${name} EXPORT vkozrlTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  file(GLOB headers CONFIGURE_DEPENDS ${ARG_DIR}/*.h)
  set(public)
  foreach(header ${headers})
    file(STRINGS ${header} opening LIMIT_COUNT 2)
    if(NOT opening MATCHES "// Internal to ")
      list(APPEND public ${header})
    endif()
  endforeach()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR})
  install(FILES ${public} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vkozrl/${folder})
  set_property(GLOBAL APPEND PROPERTY VKOZRL_LIBRARIES ${name})
endfunction()

# The code of the calling folder compiles without libFuzzer's coverage, which only the code a
# fuzz target runs needs: a quarter of a sanitizer-built test file's compile time.
function(vkozrl_folder_without_fuzz_coverage)
  if(VKOZRL_BUILD_FUZZERS)
    add_compile_options(-fno-sanitize=fuzzer-no-link)
  endif()
endfunction()

# What every test executable is compiled with. The test framework's headers are a quarter
# of a test file's compile time: one precompiled copy of them (vkozrl_test_pch) serves all
# test executables, which the same options keep compatible with it.
function(vkozrl_test_options target)
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE
    VKOZRL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VKOZRL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  vkozrl_warnings(${target})
  # Test bodies need no optimisation, and it is most of their compile time; the libraries
  # under test keep the build's own flags.
  target_compile_options(${target} PRIVATE -O0)
  # Full debug information of the test bodies is a quarter of their compile time. A failed
  # check names its file and line itself, so only the sanitizer build's reports need line
  # tables (GCC's name for them is -g1); the release build's test bodies have none.
  if(VKOZRL_SANITIZE OR VKOZRL_THREAD_SANITIZER)
    target_compile_options(${target} PRIVATE $<IF:$<CXX_COMPILER_ID:Clang>,-gline-tables-only,-g1>)
  else()
    target_compile_options(${target} PRIVATE -g0)
  endif()
  # A library and an executable differ in position-independent code (-fPIC, -fPIE),
  # which the precompiled header must not.
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # A precompiled header without a time stamp can come from ccache.
    target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
endfunction()

function(vkozrl_test_pch)
  set(anchor ${PROJECT_BINARY_DIR}/vkozrl_test_pch.cpp)
  file(CONFIGURE OUTPUT ${anchor} CONTENT "// Compiles the test framework's precompiled header.\n")
  add_library(vkozrl_test_pch OBJECT ${anchor})
  vkozrl_test_options(vkozrl_test_pch)
  target_precompile_headers(vkozrl_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
endfunction()

# Test executables for one folder of tests/: files named *_oracle_test.cpp form the
# "oracle" executable (they call independent tools), *_browser_test.cpp the "browser" one
# (a real web engine on a display of its own), all other *_test.cpp files the "unit" one. Each executable is one ctest test carrying that label and runs all its
# cases in one process: a process per case cost twenty times the tests' own time. One
# case alone: <exe> --gtest_filter=Suite.Case.
# Usage: vkozrl_tests(name DIR dir [DEPS target...])
function(vkozrl_tests name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  if(NOT TARGET vkozrl_test_pch)
    vkozrl_test_pch()
  endif()
  file(GLOB all CONFIGURE_DEPENDS ${ARG_DIR}/*_test.cpp)
  file(GLOB oracle CONFIGURE_DEPENDS ${ARG_DIR}/*_oracle_test.cpp)
  file(GLOB browser CONFIGURE_DEPENDS ${ARG_DIR}/*_browser_test.cpp)
  set(unit ${all})
  foreach(other oracle browser)
    if(${other})
      list(REMOVE_ITEM unit ${${other}})
    endif()
  endforeach()
  foreach(label unit oracle browser)
    if(${label})
      set(exe ${name}_${label})
      add_executable(${exe} ${${label}})
      target_link_libraries(${exe} PRIVATE ${ARG_DEPS} GTest::gtest_main)
      vkozrl_test_options(${exe})
      target_precompile_headers(${exe} REUSE_FROM vkozrl_test_pch)
      add_test(NAME ${exe} COMMAND ${exe})
      set_tests_properties(${exe} PROPERTIES LABELS ${label})
    endif()
  endforeach()
  # The browser tests' display makes a GLib critical fatal; only GLib's headers are wanted
  # (its compile flags would not match the shared precompiled header).
  if(browser)
    target_include_directories(${name}_browser SYSTEM PRIVATE ${VKOZRL_WEBKIT_INCLUDE_DIRS})
  endif()
endfunction()

# Both test executables of a folder (vkozrl_tests NAME) build after the targets DEPENDS and
# get the compile definitions DEFINITIONS: the programs and libraries the tests run or load.
# Usage: vkozrl_tests_use(name [DEPENDS target...] [DEFINITIONS definition...])
function(vkozrl_tests_use name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;DEFINITIONS" ${ARGN})
  foreach(exe ${name}_unit ${name}_oracle)
    if(TARGET ${exe})
      add_dependencies(${exe} ${ARG_DEPENDS})
      target_compile_definitions(${exe} PRIVATE ${ARG_DEFINITIONS})
    endif()
  endforeach()
endfunction()
