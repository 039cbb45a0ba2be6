# SPDX-License-Identifier: MIT
# Runs programs A and B (through EMULATOR when cross-built) and fails unless they print the same.
execute_process(COMMAND ${EMULATOR} ${A} OUTPUT_VARIABLE out_a RESULT_VARIABLE rc_a)
execute_process(COMMAND ${EMULATOR} ${B} OUTPUT_VARIABLE out_b RESULT_VARIABLE rc_b)
if(NOT rc_a EQUAL 0 OR NOT rc_b EQUAL 0)
    message(FATAL_ERROR "digest programs failed: ${rc_a} ${rc_b}")
endif()
if(NOT out_a STREQUAL out_b)
    message(FATAL_ERROR "outputs differ:\n${out_a}\n---\n${out_b}")
endif()
message(STATUS "same output: ${out_a}")
