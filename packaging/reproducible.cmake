# SPDX-License-Identifier: MIT
# Run by cpack after it has installed the files into its staging folder and before it packs them
# (CPACK_PRE_BUILD_SCRIPTS), so that the same commit gives the same packages wherever and whenever
# it is built:
# - every file and folder to be packed gets the permissions a package wants whatever the builder's
#   umask (folders and programs rwxr-xr-x, other files rw-r--r--, no set-id or sticky bit, which
#   a folder could inherit from a shared parent);
# - every file and folder to be packed gets the time of the last commit, and SOURCE_DATE_EPOCH,
#   which the DEB generator reads for the times of its own members, is set to it. The time is
#   SOURCE_DATE_EPOCH when the caller set it, otherwise the commit's: in a tree unpacked from the
#   release tarball, the one git archive wrote into packaging/source-date-epoch, in a clone the
#   last commit's.
# What the packers still take from the builder is undone after them: packaging/repack.cmake.
execute_process(COMMAND chmod -R u=rwX,go=rX,ug-s,-t "${CPACK_TEMPORARY_DIRECTORY}" COMMAND_ERROR_IS_FATAL ANY)

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
    file(STRINGS "${CPACK_TIRVAL_SOURCE_DIR}/packaging/source-date-epoch" epoch LIMIT_COUNT 1)
endif()
if(NOT epoch MATCHES "^[0-9]+$")
    find_program(GIT git)
    if(GIT)
        execute_process(COMMAND ${GIT} log -1 --format=%ct
            WORKING_DIRECTORY "${CPACK_TIRVAL_SOURCE_DIR}"
            OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
endif()
if(NOT epoch MATCHES "^[0-9]+$")
    message(WARNING "Neither SOURCE_DATE_EPOCH, nor a commit time written in by git archive, nor a git history: the packages carry the build's times")
    return()
endif()
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
list(APPEND staged "${CPACK_TEMPORARY_DIRECTORY}")
execute_process(COMMAND touch --no-dereference --date=@${epoch} ${staged} COMMAND_ERROR_IS_FATAL ANY)
