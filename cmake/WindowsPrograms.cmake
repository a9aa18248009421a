# The cross build for Windows (presets windows-x86 and windows-x64, toolchain files
# mingw-w64-*.cmake): the installer support library, the e-mail sender and only the parts of
# the run-time library and of the platform layer they use, the layer on the real Windows API
# (platform/win32/windows/, platform/ui/windows/). The outside libraries of the Linux build
# are not needed here.

# Each function in a section of its own, so that the linker keeps only what the exports reach.
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)

# The run-time library's parts the programs reach, without its Unicode tables: the system log
# is the event log here and the character classes are the system's.
add_library(vkozrl_rtl STATIC
  rtl/DateTime.cpp rtl/TimeZone.cpp rtl/Exceptions.cpp rtl/Utf8.cpp rtl/Numbers.cpp rtl/Object.cpp rtl/Interfaces.cpp
  rtl/SystemLog.cpp rtl/windows/SystemLogEntry.Windows.cpp rtl/OrdinalText.cpp rtl/windows/Characters.Windows.cpp rtl/Rtti.cpp
  rtl/ClassRegistry.cpp rtl/Component.cpp rtl/Collection.cpp rtl/MessagePump.cpp rtl/Threads.cpp rtl/Timers.cpp
  rtl/Clock.cpp rtl/Streams.Memory.cpp rtl/Base64.cpp rtl/FloatText.cpp rtl/FloatDigits.cpp rtl/PowersOfTen.cpp
  rtl/FormatSettings.cpp rtl/HttpFieldLines.cpp rtl/HttpRedirects.cpp)
target_include_directories(vkozrl_rtl PUBLIC ${PROJECT_SOURCE_DIR})
vkozrl_warnings(vkozrl_rtl)

# The Win32 layer on the system itself: each file of platform/win32/windows/ takes the place
# of the Linux stand-in named as it is without ".Windows" (Internet.Windows.cpp for Internet.cpp).
file(GLOB win32_sources CONFIGURE_DEPENDS platform/win32/windows/*.cpp)
add_library(vkozrl_platform_win32 STATIC ${win32_sources})
target_link_libraries(vkozrl_platform_win32 PUBLIC vkozrl_rtl PRIVATE wininet url advapi32 user32 gdi32 comctl32 shell32 ole32 oleaut32)
vkozrl_warnings(vkozrl_platform_win32)

# Of the UI layer, the desktop's opener: the shell's "open" verb.
add_library(vkozrl_platform_ui STATIC platform/ui/DesktopOpener.cpp platform/ui/windows/DesktopShell.Windows.cpp)
target_link_libraries(vkozrl_platform_ui PUBLIC vkozrl_rtl PRIVATE shell32 user32)
vkozrl_warnings(vkozrl_platform_ui)

add_subdirectory(windows/installer-support)
add_subdirectory(windows/email-sender)
if(VKOZRL_BUILD_TESTS)
  enable_testing()
  add_subdirectory(tests/windows)
endif()
if(VKOZRL_BUILD_TESTS AND VKOZRL_BUILD_BENCHMARKS)
  add_subdirectory(bench/windows)
endif()

# The files that include <windows.h> compile alone: its macros (S_OK, ERROR, min, max) would
# meet the names of the portable files of the same unity unit.
function(vkozrl_windows_files_alone directory)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(sources ${target} SOURCES)
    get_target_property(sourceDir ${target} SOURCE_DIR)
    foreach(source ${sources})
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${sourceDir})
      if(source MATCHES "\\.(c|cpp)$")
        file(STRINGS ${source} windowsIncludes REGEX "^#include <windows\\.h>")
        if(windowsIncludes)
          set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endif()
    endforeach()
  endforeach()
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    vkozrl_windows_files_alone(${subdirectory})
  endforeach()
endfunction()
vkozrl_windows_files_alone(${PROJECT_SOURCE_DIR})
