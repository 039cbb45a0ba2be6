# SPDX-License-Identifier: MIT
# Run by cpack after each generator (CPACK_POST_BUILD_SCRIPTS), before the checksums: undoes what
# the packers take from the builder rather than from the sources, so that the same commit gives
# the same bytes on any machine.
# - The .deb: CPack writes its three ar members with the permissions that the builder's umask gave
#   the files it made (rw-rw-r-- under umask 002); here they become rw-r--r--, as dpkg-deb
#   writes them. The header fields are plain text at fixed places, changed in place.
# - The zip: CPack's ZIP generator stores each file's owner (the builder's user and group ids)
#   and its time in the builder's time zone (DOS times are local times). The zip is made again
#   from the same staged files with Info-ZIP's zip: no owner and no extra times (-X), DOS times in
#   UTC, every file inside a folder Tirval-<version>, so that unpacking makes one folder.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.deb$")
        file(READ "${package}" magic LIMIT 8)
        if(NOT magic STREQUAL "!<arch>\n")
            message(FATAL_ERROR "${package} is not an ar archive")
        endif()
        file(SIZE "${package}" size)
        set(offset 8)
        while(offset LESS size)
            # name 16, time 12, owner 6, group 6, mode 8, size 10, "`\n" 2
            file(READ "${package}" header OFFSET ${offset} LIMIT 60)
            string(SUBSTRING "${header}" 40 8 mode)
            string(SUBSTRING "${header}" 48 10 length)
            string(STRIP "${length}" length)
            if(NOT length MATCHES "^[0-9]+$")
                message(FATAL_ERROR "${package}: no member size at ${offset}")
            endif()
            if(NOT mode STREQUAL "100644  ")
                math(EXPR at "${offset} + 40")
                execute_process(COMMAND printf "100644  "
                                COMMAND dd "of=${package}" bs=1 seek=${at} conv=notrunc status=none
                                COMMAND_ERROR_IS_FATAL ANY)
            endif()
            math(EXPR offset "${offset} + 60 + ${length} + ${length} % 2")
        endwhile()
    elseif(package MATCHES "\\.zip$")
        find_program(INFO_ZIP zip)
        if(NOT INFO_ZIP)
            message(FATAL_ERROR "zip is needed to make ${package} (Debian's package zip: scripts/setup.sh windows)")
        endif()
        set(folder "Tirval-${CPACK_PACKAGE_VERSION}")
        set(work "${CPACK_TOPLEVEL_DIRECTORY}/zip")
        file(REMOVE_RECURSE "${work}")
        file(MAKE_DIRECTORY "${work}/${folder}")
        file(COPY "${CPACK_TEMPORARY_DIRECTORY}/" DESTINATION "${work}/${folder}")
        execute_process(COMMAND chmod -R u=rwX,go=rX,ug-s,-t "${work}/${folder}" COMMAND_ERROR_IS_FATAL ANY)
        file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${work}" "${work}/${folder}/*")
        list(APPEND entries "${folder}")
        list(SORT entries)
        if(DEFINED ENV{SOURCE_DATE_EPOCH})
            execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} ${entries}
                            WORKING_DIRECTORY "${work}" COMMAND_ERROR_IS_FATAL ANY)
        endif()
        # The folder first, then its files in the order of their names; no recursion, so that the
        # order is not the file system's.
        execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC LC_ALL=C ${INFO_ZIP} -X -9 -q new.zip ${entries}
                        WORKING_DIRECTORY "${work}" COMMAND_ERROR_IS_FATAL ANY)
        file(RENAME "${work}/new.zip" "${package}")
        file(REMOVE_RECURSE "${work}")
    endif()
endforeach()
