# cmake -DMODE=installed|source -DSOURCE_DIR=... -DBINARY_DIR=... -DWORK_DIR=... [-DLAUNCHER=a|b|...]
#       [-DCOMPILER=...] -P ConsumerCheck.cmake
# installed: installs the package from BINARY_DIR into WORK_DIR, builds examples/consumer
# against it (every installed header compiled alone, through the build's compiler cache) and
# runs it. source: configures examples/consumer with add_subdirectory of SOURCE_DIR, which
# must need none of the test tools; the program itself is built in the tree.
function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGV}\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(tools -G Ninja)
if(COMPILER)
  list(APPEND tools -DCMAKE_CXX_COMPILER=${COMPILER})
endif()
# The launcher's items joined by "|"; as a list it travels in the environment, which sets the
# consumer's launcher when it is configured.
if(LAUNCHER)
  string(REPLACE "|" ";" launcher "${LAUNCHER}")
  set(ENV{CMAKE_CXX_COMPILER_LAUNCHER} "${launcher}")
endif()
if(MODE STREQUAL "installed")
  run(${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${WORK_DIR}/prefix)
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/consumer -B ${WORK_DIR}/build ${tools}
      -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix)
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
  run(${WORK_DIR}/build/consumer)
  if(NOT output MATCHES "ok")
    message(FATAL_ERROR "the consumer printed: ${output}")
  endif()
else()
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/consumer -B ${WORK_DIR}/build ${tools}
      -DVKOZRL_SOURCE_DIR=${SOURCE_DIR})
  # A parent project gets the libraries and the package targets, nothing of the tests.
  file(READ ${WORK_DIR}/build/CMakeCache.txt cache)
  foreach(option TESTS BENCHMARKS EXAMPLES WINDOWS_PROGRAMS WARNINGS_AS_ERRORS)
    if(NOT cache MATCHES "VKOZRL_BUILD_${option}:BOOL=OFF" AND NOT cache MATCHES "VKOZRL_${option}:BOOL=OFF")
      message(FATAL_ERROR "add_subdirectory left VKOZRL_..._${option} on")
    endif()
  endforeach()
  # The consumer's program and the library under it form a complete graph (a dry run).
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/build --target consumer -- -n)
endif()
