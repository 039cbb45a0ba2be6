# SPDX-License-Identifier: MIT
# Cross-compiles for 32-bit Windows with Debian's MinGW-w64 (the POSIX-threads flavour of GCC).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(TIRVAL_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${TIRVAL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TIRVAL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TIRVAL_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TIRVAL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Arithmetic in SSE2, as on x86-64: each double and float step rounded once, to its own type.
# GCC's default for 32-bit x86 is the x87 unit, whose 80-bit intermediates round twice and would
# change results. Every processor that runs Windows 7 or later in practice has SSE2.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

# One self-contained executable: the C++ and GCC run-time libraries are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs run through Wine (a 32-bit prefix, or a 64-bit one with Wine's 32-bit side).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine_run.sh)
