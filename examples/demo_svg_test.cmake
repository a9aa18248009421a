# Runs the demo's svg mode: a fixture becomes a PNG of the size asked for (exit code 0), and a
# file that cannot be read gives exit code 1 and one line on stderr naming it.
# Usage: cmake -DDEMO=<path of vkozrl_demo> -DSVG=<an SVG file> -DOUT=<a PNG path> -P demo_svg_test.cmake
file(REMOVE ${OUT})
execute_process(COMMAND ${DEMO} svg ${SVG} ${OUT} 64 32 RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0 OR NOT EXISTS ${OUT})
  message(FATAL_ERROR "expected exit code 0 and ${OUT}, got ${result}: ${error}")
endif()
# The PNG header holds the width and height as big-endian words at bytes 16 and 20.
file(READ ${OUT} size OFFSET 16 LIMIT 8 HEX)
if(NOT size STREQUAL "0000004000000020")
  message(FATAL_ERROR "expected a 64 x 32 PNG, got the size bytes ${size}")
endif()
execute_process(COMMAND ${DEMO} svg ${SVG}.missing ${OUT} 64 32 RESULT_VARIABLE result OUTPUT_QUIET
                ERROR_VARIABLE error)
if(NOT result EQUAL 1 OR NOT error MATCHES "^vkozrl_demo: cannot read [^\n]+\\.missing: [^\n]+\n$")
  message(FATAL_ERROR "expected exit code 1 and one line on stderr, got ${result}: ${error}")
endif()
