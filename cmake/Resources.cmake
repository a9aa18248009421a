# Resources embedded at build time, found at run time by name (rtl::FindResource,
# rtl::TResourceStream). The files become a table of raw-data resources compiled into the
# target, with the function `rtl::HMODULE <target>_resources()` that returns the module
# holding them. A static library keeps its table in a program only when its code calls that
# function (declare it in the calling file). One call per target.
# Usage: vkozrl_add_resources(target NAME file [NAME file ...])
# A NAME is letters, digits and underscores; it is looked up ignoring case. A relative file
# is taken from the calling folder. The table is made again when a file changes.
set(VKOZRL_EMBED_RESOURCES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedResources.cmake)

function(vkozrl_add_resources target)
  set(pairs ${ARGN})
  list(LENGTH pairs count)
  math(EXPR odd "${count} % 2")
  if(count EQUAL 0 OR odd)
    message(FATAL_ERROR "vkozrl_add_resources(${target}): give NAME file pairs")
  endif()
  set(entries)
  set(files)
  while(pairs)
    list(POP_FRONT pairs name file)
    if(NOT name MATCHES "^[A-Za-z0-9_]+$")
      message(FATAL_ERROR "vkozrl_add_resources(${target}): '${name}' is no resource name")
    endif()
    get_filename_component(file ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND entries ${name} ${file})
    list(APPEND files ${file})
  endwhile()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  string(MAKE_C_IDENTIFIER ${target}_resources function)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} "-DENTRIES=${entries}" -DOUTPUT=${output} -DMODULE_FUNCTION=${function}
            -P ${VKOZRL_EMBED_RESOURCES_SCRIPT}
    DEPENDS ${files} ${VKOZRL_EMBED_RESOURCES_SCRIPT}
    COMMENT "Embedding the resources of ${target}" VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
