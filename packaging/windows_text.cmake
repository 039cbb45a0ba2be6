# SPDX-License-Identifier: MIT
# Writes a text file as Notepad on every Windows reads it: CRLF line ends and, when it holds
# anything beyond ASCII (Cyrillic), a UTF-8 byte order mark, without which an old Notepad takes
# the bytes for the ANSI code page.
# Usage: cmake -DIN=… -DOUT=… -P windows_text.cmake
file(READ "${IN}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
if(text MATCHES "[^\t\r\n -~]")
    string(ASCII 239 187 191 bom)
    string(PREPEND text "${bom}")
endif()
file(WRITE "${OUT}" "${text}")
