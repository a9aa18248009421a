# Runs the demo with an output folder that is a file (this script) and expects exit code 1
# and one line on stderr naming the picture it could not write.
# Usage: cmake -DDEMO=<path of vkozrl_demo> -P demo_write_failure_test.cmake
execute_process(COMMAND ${DEMO} ${CMAKE_CURRENT_LIST_FILE} RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT result EQUAL 1 OR NOT error MATCHES "^vkozrl_demo: cannot write [^\n]+/vkozrl-demo.png: [^\n]+\n$")
  message(FATAL_ERROR "expected exit code 1 and one line on stderr, got ${result}: ${error}")
endif()
