# SPDX-License-Identifier: MIT
# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads flavour of GCC).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TIRVAL_MINGW_PREFIX x86_64-w64-mingw32)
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

# Test programs run through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine_run.sh)
