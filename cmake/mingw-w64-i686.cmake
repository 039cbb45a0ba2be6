# SPDX-License-Identifier: MIT
# Cross-compiles for 32-bit Windows with Debian's MinGW-w64 (the POSIX-threads flavour of GCC).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TIRVAL_MINGW_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

# Arithmetic in SSE2, as on x86-64: each double and float step rounded once, to its own type.
# GCC's default for 32-bit x86 is the x87 unit, whose 80-bit intermediates round twice and would
# change results. Every processor that runs Windows 7 or later in practice has SSE2.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
