# SPDX-License-Identifier: MIT
# The Debian source package says what the CMake build says: debian/changelog is CHANGELOG.md
# written as a Debian changelog (the one the build installs), and debian/control names the
# maintainer and the home page of the project.
# Usage: cmake -DCHANGELOG=debian/changelog -DCONTROL=debian/control -DGENERATED=<build>/packaging/debian/changelog
#              -DMAINTAINER=… -DHOMEPAGE=…
#              -P check_debian_source.cmake
file(READ "${CHANGELOG}" committed)
file(READ "${GENERATED}" generated)
if(NOT committed STREQUAL generated)
    message(FATAL_ERROR "debian/changelog is not CHANGELOG.md as a Debian changelog: copy ${GENERATED} over it")
endif()
file(STRINGS "${CONTROL}" maintainer ENCODING UTF-8 REGEX "^Maintainer: ")
if(NOT maintainer STREQUAL "Maintainer: ${MAINTAINER}")
    message(FATAL_ERROR "debian/control: '${maintainer}', not the project's maintainer ${MAINTAINER}")
endif()
file(STRINGS "${CONTROL}" homepage REGEX "^Homepage: ")
if(NOT homepage STREQUAL "Homepage: ${HOMEPAGE}")
    message(FATAL_ERROR "debian/control: '${homepage}', not the project's home page ${HOMEPAGE}")
endif()
