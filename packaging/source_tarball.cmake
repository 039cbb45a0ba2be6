# SPDX-License-Identifier: MIT
# Makes the release tarball, <name>-<version>.tar.gz: exactly the files of the last commit, under
# a folder <name>-<version>/, by git archive, which gives every entry the commit's time, owner
# root and permissions from the commit alone (tar.umask 022: rw-r--r--, programs rwxr-xr-x), and
# writes the commit's time into packaging/source-date-epoch (export-subst in .gitattributes), so
# that a build from the unpacked tarball, without git, gives the same packages as one from the
# clone. Then adds its line to the checksum list beside it (packaging/checksums.cmake), signed
# when a release key is given (packaging/sign_checksums.cmake).
# Changes not committed are not in the tarball: the build says so.
# Usage: cmake -DSOURCE_DIR=tree -DOUT=folder -DNAME=tirval -DVERSION=1.00 -DCHECKSUMS=SHA256SUMS-linux
#              [-DRELEASE_KEY=fingerprint] -P source_tarball.cmake
find_program(GIT git REQUIRED)
execute_process(COMMAND ${GIT} -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
    OUTPUT_VARIABLE changed COMMAND_ERROR_IS_FATAL ANY)
if(changed)
    message(WARNING "Changes not committed are left out of the tarball:\n${changed}")
endif()
set(tarball "${OUT}/${NAME}-${VERSION}.tar.gz")
execute_process(COMMAND ${GIT} -C "${SOURCE_DIR}" -c tar.umask=022 archive --format=tar.gz -9
                        "--prefix=${NAME}-${VERSION}/" -o "${tarball}" HEAD
    COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "The source tarball: ${tarball}")

set(CPACK_PACKAGE_DIRECTORY "${OUT}")
set(CPACK_PACKAGE_NAME "${NAME}")
set(CPACK_PACKAGE_VERSION "${VERSION}")
set(CPACK_TIRVAL_CHECKSUMS "${CHECKSUMS}")
set(CPACK_PACKAGE_FILES "${tarball}")
set(CPACK_TIRVAL_RELEASE_KEY "${RELEASE_KEY}")
include("${CMAKE_CURRENT_LIST_DIR}/checksums.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/sign_checksums.cmake")
