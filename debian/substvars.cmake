# SPDX-License-Identifier: MIT
# Hands dh_gencontrol the package's description and its run-time dependencies as the CMake build
# gives them to CPack (packaging/CMakeLists.txt), so that both packages say the same from one
# place: tirval:Summary, tirval:Description (its lines joined by ${Newline}, an empty line as
# "."), tirval:Depends and tirval:Recommends, added to the package's substvars file.
# Usage: cmake -DCONFIG=<build>/CPackConfig.cmake -DSUBSTVARS=debian/tirval.substvars -P substvars.cmake
include("${CONFIG}")
set(description "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
string(REGEX REPLACE "\n\n" "\n.\n" description "${description}")
string(REGEX REPLACE "\n\n" "\n.\n" description "${description}")
string(REPLACE "\n" "\${Newline}" description "${description}")
set(kept "")
if(EXISTS "${SUBSTVARS}")
    file(READ "${SUBSTVARS}" kept)
    string(REGEX REPLACE "(^|\n)tirval:[^\n]*" "" kept "${kept}")
    string(REGEX REPLACE "^\n+" "" kept "${kept}")
    if(NOT kept STREQUAL "" AND NOT kept MATCHES "\n$")
        string(APPEND kept "\n")
    endif()
endif()
file(WRITE "${SUBSTVARS}" "${kept}tirval:Summary=${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
tirval:Description=${description}
tirval:Depends=${CPACK_DEBIAN_PACKAGE_DEPENDS}
tirval:Recommends=${CPACK_DEBIAN_PACKAGE_RECOMMENDS}
")
