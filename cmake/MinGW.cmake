# Cross-compiles for Windows with Debian's mingw-w64 (package g++-mingw-w64), in its posix
# thread model so that std::thread and std::mutex exist. The toolchain files
# mingw-w64-i686.cmake and mingw-w64-x86_64.cmake set VKOZRL_MINGW_TARGET and include this.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${VKOZRL_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VKOZRL_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${VKOZRL_MINGW_TARGET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${VKOZRL_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The compiler's own run-time libraries go into every program and DLL, so they run on a bare
# Windows (or wine) without the toolchain's DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
