# SPDX-License-Identifier: MIT
# Run by cpack after each generator (CPACK_POST_BUILD_SCRIPTS) of a signed build: names, in one
# warning, every file of the package that is signed without a time stamp, as the signer wrote
# them down (packaging/sign_authenticode.sh.in): the program, and, for the installer, the
# uninstaller, the installer itself and the 32-bit program from its own build.
set(lists "${CPACK_TIRVAL_UNSTAMPED_LIST}")
if(CPACK_GENERATOR STREQUAL "NSIS" AND CPACK_TIRVAL_WIN32_UNSTAMPED_LIST)
    list(APPEND lists "${CPACK_TIRVAL_WIN32_UNSTAMPED_LIST}")
endif()
set(names "")
foreach(list_file IN LISTS lists)
    if(EXISTS "${list_file}")
        file(STRINGS "${list_file}" lines)
        list(APPEND names ${lines})
    endif()
endforeach()
list(REMOVE_DUPLICATES names)
if(NOT CPACK_GENERATOR STREQUAL "NSIS")
    list(FILTER names INCLUDE REGEX "^tirval\\.exe")  # a zip holds the program alone
endif()
if(names)
    list(JOIN names ", " named)
    message("warning: signed without a time stamp, as the time-stamp server ${CPACK_TIRVAL_TIMESTAMP_URL} could not be reached: ${named}")
endif()
