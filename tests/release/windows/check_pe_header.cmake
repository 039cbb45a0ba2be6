# SPDX-License-Identifier: MIT
# Reads the program's PE header with objdump and fails unless it asks Windows for a random load
# address (DYNAMIC_BASE, with its relocations kept so that it can be moved), for data that cannot
# be run (NX_COMPAT) and, in a 64-bit program, for a load address anywhere in the address space
# (HIGH_ENTROPY_VA); with TSAWARE=ON, also that it runs on a terminal server as it is
# (TERMINAL_SERVICE_AWARE).
# Usage: cmake -DOBJDUMP=… -DEXE=… -DBITS=32|64 [-DTSAWARE=ON] -P check_pe_header.cmake
execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE header COMMAND_ERROR_IS_FATAL ANY)
set(wanted DYNAMIC_BASE NX_COMPAT)
if(BITS EQUAL 64)
    list(APPEND wanted HIGH_ENTROPY_VA)
endif()
if(TSAWARE)
    list(APPEND wanted TERMINAL_SERVICE_AWARE)
endif()
if(NOT header MATCHES "DllCharacteristics[ \t]+([0-9a-fA-F]+)\n(([ \t]+[A-Z_]+\n)*)")
    message(FATAL_ERROR "${EXE}: objdump shows no DllCharacteristics")
endif()
set(flags "${CMAKE_MATCH_2}")
message(STATUS "DllCharacteristics ${CMAKE_MATCH_1}:${flags}")
set(missing "")
foreach(flag IN LISTS wanted)
    if(NOT flags MATCHES "[ \t]${flag}\n")
        list(APPEND missing ${flag})
    endif()
endforeach()
# Without its relocations the loader cannot move the program, whatever DYNAMIC_BASE says.
if(NOT header MATCHES "\nCharacteristics 0x([0-9a-fA-F]+)\n")
    message(FATAL_ERROR "${EXE}: objdump shows no Characteristics")
endif()
math(EXPR relocs_stripped "0x${CMAKE_MATCH_1} & 1")
if(relocs_stripped)
    list(APPEND missing "relocations (RELOCS_STRIPPED is set)")
endif()
if(missing)
    message(FATAL_ERROR "${EXE}: the header lacks ${missing}")
endif()
