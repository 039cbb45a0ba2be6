# SPDX-License-Identifier: MIT
# Reads the program's resources back with windres and fails unless its version block names who
# holds the copyright and under which licence (LegalCopyright, which Explorer's Properties show)
# and its icon has five images (16, 24, 32, 48 and 256 pixels).
# Usage: cmake -DWINDRES=… -DEXE=… -P check_resources.cmake
execute_process(COMMAND ${WINDRES} -i ${EXE} -J coff -O rc OUTPUT_VARIABLE resources COMMAND_ERROR_IS_FATAL ANY)
# windres writes the text in UTF-16 escapes: "© 2026 The Тирвал developers, MIT License".
set(copyright [[VALUE "LegalCopyright", L"\251 2026 The \x0422\x0438\x0440\x0432\x0430\x043b developers, MIT License"]])
string(FIND "${resources}" "${copyright}" at)
if(at EQUAL -1)
    string(REGEX MATCH "VALUE \"LegalCopyright\"[^\n]*" found "${resources}")
    message(FATAL_ERROR "${EXE}: the version block's LegalCopyright is not © 2026 The Тирвал developers, MIT License: '${found}'")
endif()
string(REGEX MATCHALL "\n[0-9]+ 3 /\\* RT_ICON \\*/" images "${resources}")
list(LENGTH images count)
if(NOT count EQUAL 5)
    message(FATAL_ERROR "${EXE}: its icon has ${count} images, not 5 (16, 24, 32, 48 and 256 pixels)")
endif()
