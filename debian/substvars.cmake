# SPDX-License-Identifier: MIT
# Hands dh_gencontrol the package's description and its run-time dependencies as the CMake build
# gives them to CPack (packaging/CMakeLists.txt), so that both packages say the same from one
# place: tirval:Summary, tirval:Description (its lines joined by ${Newline}), tirval:Depends
# and tirval:Recommends, in debian/substvars, which dpkg-genchanges reads too, for the summary
# in the .changes.
# Usage: cmake -DCONFIG=<build>/CPackConfig.cmake -DSUBSTVARS=debian/substvars -P substvars.cmake
include("${CONFIG}")
set(description "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
# An empty line stays empty: dpkg-gencontrol writes it as the " ." of a paragraph break (a "."
# of our own it would write as "..").
string(REPLACE "\n" "\${Newline}" description "${description}")
# Optional (?=): dpkg-genchanges takes only the summary from them.
file(WRITE "${SUBSTVARS}" "tirval:Summary?=${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
tirval:Description?=${description}
tirval:Depends?=${CPACK_DEBIAN_PACKAGE_DEPENDS}
tirval:Recommends?=${CPACK_DEBIAN_PACKAGE_RECOMMENDS}
")
