# 64-bit Windows programs: the build the wine tests run (Debian's wine64 runs no 32-bit code).
set(VKOZRL_MINGW_TARGET x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
