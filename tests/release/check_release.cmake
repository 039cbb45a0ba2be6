# SPDX-License-Identifier: MIT
# The version has one source, the project version; the release's date and notes are written by
# hand in three places. Checks that they agree: the newest dated release in CHANGELOG.md is the
# project version, and the manual pages and the AppStream file carry that version and its date.
# Usage: cmake -DSOURCE_DIR=… -DVERSION=… -P check_release.cmake
file(STRINGS "${SOURCE_DIR}/CHANGELOG.md" releases ENCODING UTF-8 REGEX "^## \\[[0-9.]+\\] — [0-9]+-[0-9]+-[0-9]+$")
list(GET releases 0 newest)
string(REGEX MATCH "^## \\[([0-9.]+)\\] — ([0-9-]+)$" _ "${newest}")
set(released "${CMAKE_MATCH_1}")
set(date "${CMAKE_MATCH_2}")
if(NOT released STREQUAL VERSION)
    message(FATAL_ERROR "CHANGELOG.md: the newest release is ${released}, the project version ${VERSION}")
endif()
foreach(page tirval.1 tirval.ru.1)
    file(STRINGS "${SOURCE_DIR}/docs/man/${page}" th ENCODING UTF-8 REGEX "^\\.TH ")
    if(NOT th MATCHES "^\\.TH TIRVAL 1 \"${date}\" \"[^ ]+ ${VERSION}\"")
        message(FATAL_ERROR "docs/man/${page}: ${th} does not name ${VERSION} of ${date}")
    endif()
endforeach()
file(STRINGS "${SOURCE_DIR}/packaging/tirval.metainfo.xml.in" appstream REGEX "<release ")
list(GET appstream 0 appstream)
if(NOT appstream MATCHES "version=\"@PROJECT_VERSION@\" date=\"${date}\"")
    message(FATAL_ERROR "packaging/tirval.metainfo.xml.in: the newest release is not of ${date}: ${appstream}")
endif()
message(STATUS "Release ${VERSION} of ${date}: CHANGELOG.md, the manual pages and the AppStream file agree")
