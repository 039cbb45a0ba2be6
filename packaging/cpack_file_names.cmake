# SPDX-License-Identifier: MIT
# Read by cpack once for each generator (CPACK_PROJECT_CONFIG_FILE): the Windows files' names,
# tirval-1.00-setup.exe, tirval-1.00-win64.zip and tirval-1.00-win32.zip, and the 32-bit program
# staged for the installer alone (packaging/stage_win32_program.cmake).
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-setup")
    set(CPACK_INSTALL_SCRIPTS "${CPACK_TIRVAL_SOURCE_DIR}/packaging/stage_win32_program.cmake")
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME}")
endif()
