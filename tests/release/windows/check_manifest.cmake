# SPDX-License-Identifier: MIT
# Reads the program's resources back with windres and fails unless its manifest is the one
# Windows applies to a program (resource 1 of type 24) and asks for what the window relies on:
# the common controls 6, per-monitor DPI awareness and no elevation.
# Usage: cmake -DWINDRES=… -DEXE=… -P check_manifest.cmake
execute_process(COMMAND ${WINDRES} -i ${EXE} -J coff -O rc OUTPUT_VARIABLE resources COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "\n[0-9]+ 24 /\\* RT_MANIFEST \\*/" manifests "${resources}")
if(NOT manifests STREQUAL "\n1 24 /* RT_MANIFEST */")
    string(REPLACE "\n" " " manifests "${manifests}")
    message(FATAL_ERROR "${EXE}: its manifests are '${manifests}', not one manifest of resource 1, which Windows reads for a program")
endif()
foreach(wanted
        [[name=""Microsoft.Windows.Common-Controls"" version=""6.0.0.0""]]
        [[>PerMonitorV2</dpiAwareness>]]
        [[<requestedExecutionLevel level=""asInvoker""]])
    string(FIND "${resources}" "${wanted}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${EXE}: its manifest lacks ${wanted}")
    endif()
endforeach()
