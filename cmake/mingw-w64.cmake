# SPDX-License-Identifier: MIT
# What both Windows toolchain files share, included after each has set CMAKE_SYSTEM_PROCESSOR and
# TIRVAL_MINGW_PREFIX: Debian's MinGW-w64 (the POSIX-threads flavour of GCC) for that processor.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${TIRVAL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TIRVAL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TIRVAL_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TIRVAL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained executable: the C++ and GCC run-time libraries are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs run through Wine (for 32-bit ones, a 32-bit prefix or a 64-bit one with Wine's
# 32-bit side).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine_run.sh)
