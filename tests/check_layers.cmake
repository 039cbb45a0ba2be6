# SPDX-License-Identifier: MIT
# Fails when a source file includes a header of a layer above its own. Lower layers first:
cmake_minimum_required(VERSION 3.25)
# core knows nothing else; the number texts (platform/) know only themselves; the form model
# (platform/form/) knows them; a front end (platform/qt/, platform/win32/) knows the form model;
# ui knows core, the number texts and the form model, never a front end; app knows everything.
set(allowed_core "core")
set(allowed_platform "platform")
set(allowed_form "platform;form")
set(allowed_front_end "platform;form;front_end")
set(allowed_ui "core;platform;form;ui")

function(check_dir dir layer)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.cpp)
    foreach(f IN LISTS files)
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
        # The form model's folder and each front end's are layers of their own.
        set(this_layer ${layer})
        if(rel MATCHES "^platform/form/")
            set(this_layer form)
        elseif(rel MATCHES "^platform/(qt|win32)/")
            set(this_layer front_end)
        endif()
        file(STRINGS ${f} includes REGEX "^#include \"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
            string(REGEX MATCH "^[a-z_]+" top "${header}")
            if(NOT EXISTS ${SOURCE_DIR}/${top})
                continue()  # a header of the toolkit or of the same folder
            endif()
            if(header MATCHES "^platform/form/")
                set(top form)
            elseif(header MATCHES "^platform/(qt|win32)/")
                set(top front_end)
            endif()
            if(NOT top IN_LIST allowed_${this_layer})
                message(SEND_ERROR "${rel} (${this_layer}) includes ${header} (${top})")
            endif()
        endforeach()
    endforeach()
endfunction()

check_dir(core core)
check_dir(platform platform)
check_dir(ui ui)
