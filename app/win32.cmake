# SPDX-License-Identifier: MIT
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

# The whole program optimised for size: building the window and handling its messages wait on
# the system, not on the processor, and a press computes one formula. No level changes a result
# (no contraction, no fast-math), which FormulasAgreeAtO0AndO2 and the formula and number-text
# digests, compared with the Linux build's, check.
set(TIRVAL_SIZE_OPTIMISED tirval_ui tirval_form tirval_form_win32 tirval_core tirval_platform)
foreach(target IN LISTS TIRVAL_SIZE_OPTIMISED)
    set_property(TARGET ${target} APPEND PROPERTY COMPILE_OPTIONS $<$<CONFIG:Release>:-Os>)
endforeach()

add_executable(tirval WIN32 main_win32.cpp ${CMAKE_CURRENT_BINARY_DIR}/tirval.rc)
target_compile_options(tirval PRIVATE $<$<CONFIG:Release>:-Os>)
target_link_libraries(tirval PRIVATE tirval_ui tirval_front_end tirval_manifest)
# Sections nothing refers to left out (data only: each function is kept by its unwind entry).
target_link_options(tirval PRIVATE -municode -s -Wl,--gc-sections)
# Terminal-server aware: on a Remote Desktop server Windows runs it as it is, without the
# compatibility layer that gives each session a copy of the system folder and its INI files.
target_link_options(tirval PRIVATE -Wl,--tsaware)
if(TIRVAL_AUTHENTICODE_SIGNER)
    # Signed once linked, so the zip and the installer take the signed program.
    math(EXPR bits "${CMAKE_SIZEOF_VOID_P} * 8")
    add_custom_command(TARGET tirval POST_BUILD
        COMMAND ${TIRVAL_AUTHENTICODE_SIGNER} $<TARGET_FILE:tirval> "tirval.exe (${bits}-bit)" VERBATIM)
endif()
target_compile_definitions(tirval PRIVATE TIRVAL_APP_ID="${TIRVAL_APP_ID}")
install(TARGETS tirval RUNTIME DESTINATION .)
# Beside the program, in the install folder and the zip: its licence, the notices of the
# runtime linked into it and the user guide in Russian, written for Windows
# (packaging/windows_text.cmake): CRLF, and a byte order mark before their Cyrillic.
set(windows_texts "")
foreach(text LICENSE:LICENSE.txt THIRD_PARTY_NOTICES.txt:THIRD_PARTY_NOTICES.txt docs/GUIDE.ru.txt:GUIDE.ru.txt)
    string(REPLACE ":" ";" text "${text}")
    list(GET text 0 source)
    list(GET text 1 name)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/text/${name})
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/${source} -DOUT=${out}
                -P ${PROJECT_SOURCE_DIR}/packaging/windows_text.cmake
        DEPENDS ${PROJECT_SOURCE_DIR}/${source} ${PROJECT_SOURCE_DIR}/packaging/windows_text.cmake
        COMMENT "Writing ${name} for Windows"
        VERBATIM)
    list(APPEND windows_texts ${out})
endforeach()
add_custom_target(windows_texts ALL DEPENDS ${windows_texts})
# Building the program (as the release scripts do before cpack) writes them too.
add_dependencies(tirval windows_texts)
install(FILES ${windows_texts} DESTINATION .)
