# SPDX-License-Identifier: MIT
# Run by cpack as it stages the installer's files (CPACK_INSTALL_SCRIPTS, for the NSIS generator
# alone: packaging/cpack_file_names.cmake): adds the 32-bit program, from the build of the
# windows32 preset, as x86/tirval.exe beside the 64-bit program's files, which the installer puts
# in place on 32-bit Windows (packaging/nsis/NSIS.template.in). Staged, it gets the last commit's
# time with every other file (packaging/reproducible.cmake).
set(program "${CPACK_TIRVAL_WIN32_PROGRAM}")
if(NOT program OR NOT EXISTS "${program}")
    message(FATAL_ERROR "The installer holds the 32-bit program too, and '${program}' is not there: "
                        "build it first (cmake --preset windows32 && cmake --build --preset windows32), "
                        "or configure with -DTIRVAL_WINDOWS32_BINARY_DIR=<its build folder>")
endif()
file(INSTALL "${program}" DESTINATION "${CMAKE_INSTALL_PREFIX}/x86")
