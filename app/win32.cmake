# The Windows program: one static tirval.exe with its icon, version block and manifest. The
# installer and the zip are made from its install rule by CPack (cpack --preset windows).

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
if(TIRVAL_AUTHENTICODE_SIGNER)
    # Signed once linked, so the zip and the installer take the signed program.
    add_custom_command(TARGET tirval POST_BUILD COMMAND ${TIRVAL_AUTHENTICODE_SIGNER} $<TARGET_FILE:tirval> VERBATIM)
endif()
target_compile_definitions(tirval PRIVATE TIRVAL_APP_ID="${TIRVAL_APP_ID}")
install(TARGETS tirval RUNTIME DESTINATION .)
# Beside the program, in the install folder and the zip: its licence and the notices of the
# runtime linked into it.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${PROJECT_SOURCE_DIR}/THIRD_PARTY_NOTICES.txt DESTINATION .)
