# cmake -DMODE=installed|source -DSOURCE_DIR=... -DBINARY_DIR=... -DWORK_DIR=... -P ConsumerCheck.cmake
# Builds examples/consumer against the package installed from BINARY_DIR into WORK_DIR, or
# against the source tree with add_subdirectory, and runs it.
function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGV}\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
if(MODE STREQUAL "installed")
  run(${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${WORK_DIR}/prefix)
  set(use -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix)
else()
  set(use -DVKOZRL_SOURCE_DIR=${SOURCE_DIR})
endif()
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/consumer -B ${WORK_DIR}/build -G Ninja ${use})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
run(${WORK_DIR}/build/consumer)
if(NOT output MATCHES "ok")
  message(FATAL_ERROR "the consumer printed: ${output}")
endif()
