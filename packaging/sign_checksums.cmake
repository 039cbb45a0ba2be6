# SPDX-License-Identifier: MIT
# Run after the checksum list is written (CPACK_POST_BUILD_SCRIPTS, and by the release tarball's
# packaging/source_tarball.cmake): when the build is given a release key (TIRVAL_RELEASE_KEY, the
# fingerprint of an OpenPGP key in the builder's GnuPG keyring, GNUPGHOME if set), signs the list
# with it, a detached ASCII-armoured signature beside it (SHA256SUMS-linux.asc,
# SHA256SUMS-windows.asc), made again each time the list changes. Without a key a signature left
# from before is removed, as it would no longer be the list's. A key with a passphrase has it
# asked for by GnuPG's agent.
set(sums "${CPACK_PACKAGE_DIRECTORY}/${CPACK_TIRVAL_CHECKSUMS}")
file(REMOVE "${sums}.asc")
if(NOT CPACK_TIRVAL_RELEASE_KEY)
    return()
endif()
find_program(GPG gpg)
if(NOT GPG)
    message(FATAL_ERROR "gpg is needed to sign ${sums} (Debian's packages gpg and gpg-agent: scripts/setup.sh sign)")
endif()
execute_process(COMMAND ${GPG} --batch --yes --local-user "${CPACK_TIRVAL_RELEASE_KEY}" --armor
                        --detach-sign --output "${sums}.asc" "${sums}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${sums} could not be signed with the key ${CPACK_TIRVAL_RELEASE_KEY}")
endif()
message(STATUS "Signed with the key ${CPACK_TIRVAL_RELEASE_KEY}: ${sums}.asc")
