# The Windows program: one static tirval.exe with its icon, version block and manifest; beside it
# the installer (target installer) and the portable zip (target portable_zip).

enable_language(RC)
configure_file(${PROJECT_SOURCE_DIR}/packaging/tirval.rc.in ${CMAKE_CURRENT_BINARY_DIR}/tirval.rc @ONLY)
# The manifest: common controls 6, per-monitor DPI awareness, no elevation.
set(TIRVAL_MANIFEST ${PROJECT_SOURCE_DIR}/packaging/tirval.manifest)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/manifest.rc "1 24 \"${TIRVAL_MANIFEST}\"\n")
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/manifest.rc PROPERTIES OBJECT_DEPENDS ${TIRVAL_MANIFEST})
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/tirval.rc PROPERTIES OBJECT_DEPENDS ${TIRVAL_ICO})

# The manifest as a library of its own, for the test programs that build the window too.
add_library(tirval_manifest OBJECT ${CMAKE_CURRENT_BINARY_DIR}/manifest.rc)

add_executable(tirval WIN32 main_win32.cpp ${CMAKE_CURRENT_BINARY_DIR}/tirval.rc)
target_link_libraries(tirval PRIVATE tirval_ui tirval_front_end tirval_manifest)
target_link_options(tirval PRIVATE -municode -s)
install(TARGETS tirval RUNTIME DESTINATION .)

# The installer, made by NSIS, and the zip that holds the program alone.
find_program(MAKENSIS makensis)
find_program(ZIP zip)
set(TIRVAL_SETUP ${CMAKE_BINARY_DIR}/tirval-${PROJECT_VERSION}-setup.exe)
set(TIRVAL_ZIP ${CMAKE_BINARY_DIR}/tirval-${PROJECT_VERSION}-win64.zip)
if(MAKENSIS)
    add_custom_command(OUTPUT ${TIRVAL_SETUP}
        COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION}
                -DEXE=$<TARGET_FILE:tirval> -DICON=${TIRVAL_ICO} -DOUTFILE=${TIRVAL_SETUP}
                ${PROJECT_SOURCE_DIR}/packaging/installer.nsi
        DEPENDS tirval ${PROJECT_SOURCE_DIR}/packaging/installer.nsi ${TIRVAL_ICO}
        COMMENT "Making the installer")
    add_custom_target(installer DEPENDS ${TIRVAL_SETUP})
endif()
if(ZIP)
    add_custom_command(OUTPUT ${TIRVAL_ZIP}
        COMMAND ${CMAKE_COMMAND} -E rm -f ${TIRVAL_ZIP}
        COMMAND ${ZIP} -j -q -X ${TIRVAL_ZIP} $<TARGET_FILE:tirval>
        DEPENDS tirval
        COMMENT "Making the zip")
    add_custom_target(portable_zip DEPENDS ${TIRVAL_ZIP})
endif()
