# SPDX-License-Identifier: MIT
# Authenticode signing of the Windows files, when the build is given a certificate: the program
# once it is linked, and, through the installer's script, the uninstaller and the installer.
# Without a certificate nothing is signed.
#   TIRVAL_SIGN_PKCS12          the certificate and its key, a PKCS#12 (.p12, .pfx) file
#   TIRVAL_SIGN_PASSWORD_FILE   a file that holds its password (read by osslsigncode -readpass,
#                               so the password is on no command line that others could read)
#   TIRVAL_SIGN_TIMESTAMP_URL   an RFC 3161 time-stamp server; when it cannot be reached the
#                               files are signed without a time stamp, with a warning
# Each may also come from the environment variable of the same name.
foreach(name TIRVAL_SIGN_PKCS12 TIRVAL_SIGN_PASSWORD_FILE TIRVAL_SIGN_TIMESTAMP_URL)
    if(NOT ${name} AND DEFINED ENV{${name}})
        set(${name} "$ENV{${name}}" CACHE STRING "" FORCE)
    endif()
endforeach()
set(TIRVAL_SIGN_PKCS12 "${TIRVAL_SIGN_PKCS12}" CACHE FILEPATH
    "PKCS#12 file with the Authenticode certificate and key; empty: the Windows files are not signed")
set(TIRVAL_SIGN_PASSWORD_FILE "${TIRVAL_SIGN_PASSWORD_FILE}" CACHE FILEPATH
    "File holding the password of TIRVAL_SIGN_PKCS12")
set(TIRVAL_SIGN_TIMESTAMP_URL "${TIRVAL_SIGN_TIMESTAMP_URL}" CACHE STRING
    "RFC 3161 time-stamp server for the signatures; empty: no time stamp")

set(TIRVAL_AUTHENTICODE_SIGNER "")
set(CPACK_TIRVAL_SIGNER "")
if(TIRVAL_SIGN_PKCS12)
    if(NOT EXISTS "${TIRVAL_SIGN_PKCS12}" OR NOT EXISTS "${TIRVAL_SIGN_PASSWORD_FILE}")
        message(FATAL_ERROR "Signing needs TIRVAL_SIGN_PKCS12 and TIRVAL_SIGN_PASSWORD_FILE to name existing files")
    endif()
    find_program(TIRVAL_OSSLSIGNCODE osslsigncode REQUIRED)
    # The signer, with the names above written in: sign_authenticode.sh FILE signs FILE in place.
    set(TIRVAL_AUTHENTICODE_SIGNER ${CMAKE_BINARY_DIR}/sign_authenticode.sh)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/sign_authenticode.sh.in ${TIRVAL_AUTHENTICODE_SIGNER}
        @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
    # packaging/nsis/NSIS.template.in signs the uninstaller and the installer with it.
    set(CPACK_TIRVAL_SIGNER ${TIRVAL_AUTHENTICODE_SIGNER})
    # The files signed without a time stamp, written down by the signer and named after each
    # package (packaging/unstamped_signatures.cmake); the 32-bit build keeps its own list.
    set(CPACK_TIRVAL_UNSTAMPED_LIST ${CMAKE_BINARY_DIR}/unstamped-signatures)
    set(CPACK_TIRVAL_TIMESTAMP_URL "${TIRVAL_SIGN_TIMESTAMP_URL}")
    message(STATUS "Authenticode: signing with ${TIRVAL_SIGN_PKCS12}")
endif()
