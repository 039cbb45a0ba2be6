# SPDX-License-Identifier: MIT
# Draws the icon with make_icon into OUT and compares each file with the one committed in
# COMMITTED. cmake -DMAKE_ICON=… -DCOMMITTED=… -DOUT=… -P check_icons.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${MAKE_ICON} ${OUT}/tirval.ico ${OUT}/tirval-16.png ${OUT}/tirval-32.png
                COMMAND_ERROR_IS_FATAL ANY)
set(differ "")
foreach(name tirval.ico tirval-16.png tirval-32.png)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${COMMITTED}/${name}
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        list(APPEND differ ${name})
    endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
if(differ)
    message(FATAL_ERROR "not what make_icon draws: ${differ}; run scripts/redraw_icons.sh and commit the icons")
endif()
