# Runs an SVG conversion: a fixture becomes a PNG of the size asked for (exit code 0), also
# under a bare file name in the current folder, and a file that cannot be read gives exit code
# 1 and one line on stderr naming it.
# Usage: cmake "-DDEMO=<program>[;<its first arguments>]" -DPROGRAM=<its name in messages> -DSVG=<an SVG file>
#              -DOUT=<a PNG path> -P demo_svg_test.cmake
# The PNG header holds the width and height as big-endian words at bytes 16 and 20.
function(expect_png path)
  file(READ ${path} size OFFSET 16 LIMIT 8 HEX)
  if(NOT size STREQUAL "0000004000000020")
    message(FATAL_ERROR "expected a 64 x 32 PNG at ${path}, got the size bytes ${size}")
  endif()
endfunction()

file(REMOVE ${OUT})
execute_process(COMMAND ${DEMO} ${SVG} ${OUT} 64 32 RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0 OR NOT EXISTS ${OUT})
  message(FATAL_ERROR "expected exit code 0 and ${OUT}, got ${result}: ${error}")
endif()
expect_png(${OUT})

get_filename_component(folder ${OUT} DIRECTORY)
get_filename_component(name ${OUT} NAME)
file(REMOVE ${OUT})
execute_process(COMMAND ${DEMO} ${SVG} ${name} 64 32 WORKING_DIRECTORY ${folder} RESULT_VARIABLE result
                ERROR_VARIABLE error)
if(NOT result EQUAL 0 OR NOT EXISTS ${OUT})
  message(FATAL_ERROR "expected exit code 0 and ${name} in ${folder}, got ${result}: ${error}")
endif()
expect_png(${OUT})

execute_process(COMMAND ${DEMO} ${SVG}.missing ${OUT} 64 32 RESULT_VARIABLE result OUTPUT_QUIET
                ERROR_VARIABLE error)
if(NOT result EQUAL 1 OR NOT error MATCHES "^${PROGRAM}: cannot read [^\n]+\\.missing: [^\n]+\n$")
  message(FATAL_ERROR "expected exit code 1 and one line on stderr, got ${result}: ${error}")
endif()
