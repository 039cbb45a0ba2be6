# SPDX-License-Identifier: MIT
# Fails when a source file includes a header of a layer above its own. Lower layers first:
cmake_minimum_required(VERSION 3.25)
# core knows nothing else; platform's shared part knows only itself; a front end knows platform;
# ui knows core and platform's shared part; app knows everything.
set(allowed_core "core")
set(allowed_platform "platform")
set(allowed_front_end "platform;front_end")
set(allowed_ui "core;platform;ui")

function(check_dir dir layer)
    file(GLOB_RECURSE files ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.cpp)
    foreach(f IN LISTS files)
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
        # A front end's own folder is a layer of its own.
        set(this_layer ${layer})
        if(rel MATCHES "^platform/(qt|win32)/")
            set(this_layer front_end)
        endif()
        file(STRINGS ${f} includes REGEX "^#include \"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
            string(REGEX MATCH "^[a-z_]+" top "${header}")
            if(NOT EXISTS ${SOURCE_DIR}/${top})
                continue()  # a header of the toolkit or of the same folder
            endif()
            if(header MATCHES "^platform/(qt|win32)/")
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
