# SPDX-License-Identifier: MIT
# Fails when PROGRAM is larger than LIMIT bytes.
cmake_minimum_required(VERSION 3.25)
file(SIZE ${PROGRAM} size)
if(size GREATER LIMIT)
    message(FATAL_ERROR "${PROGRAM} is ${size} bytes, more than ${LIMIT}")
endif()
message(STATUS "${size} bytes, at most ${LIMIT}")
