# SPDX-License-Identifier: MIT
# Read by cpack once for each generator (CPACK_PROJECT_CONFIG_FILE): the Windows files' names,
# tirval-1.00-setup.exe and tirval-1.00-win64.zip.
if(CPACK_GENERATOR STREQUAL "NSIS64")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-setup")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-win64")
endif()
