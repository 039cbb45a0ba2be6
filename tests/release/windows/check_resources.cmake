# SPDX-License-Identifier: MIT
# Reads the program's resources back with windres and fails unless its version block names who
# holds the copyright and under which licence (LegalCopyright, which Explorer's Properties show)
# and its icon has its eight images: 32×32 in two colours, 32×32 and 16×16 in sixteen, then 16,
# 24, 32, 48 and 256 pixels in true colour.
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
if(NOT count EQUAL 8)
    message(FATAL_ERROR "${EXE}: its icon has ${count} images, not 8")
endif()
# The icon's directory, as windres writes it: width, height and colours in octal escapes (0 for
# 256 pixels, 0 colours for no palette), then planes and bits a pixel.
string(REGEX MATCHALL "\"(\\\\[0-7]+)(\\\\[0-7]+)(\\\\[0-7]+)\\\\000\", 1, ([0-9]+)," entries "${resources}")
set(expected
    [["\040\040\002\000", 1, 1,]]   # 32×32, 2 colours
    [["\040\040\020\000", 1, 4,]]   # 32×32, 16 colours
    [["\020\020\020\000", 1, 4,]]   # 16×16, 16 colours
    [["\020\020\000\000", 1, 32,]]  # 16, 24, 32, 48 and 256 pixels in true colour
    [["\030\030\000\000", 1, 32,]]
    [["\040\040\000\000", 1, 32,]]
    [["\060\060\000\000", 1, 32,]]
    [["\000\000\000\000", 1, 32,]])
if(NOT entries STREQUAL expected)
    message(FATAL_ERROR "${EXE}: its icon's images are not 32×32 in 2 colours, 32×32 and 16×16 in 16, 16, 24, 32, 48 and 256 pixels in true colour: ${entries}")
endif()
