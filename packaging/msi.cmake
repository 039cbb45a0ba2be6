# SPDX-License-Identifier: MIT
# Run by cpack after the installer (CPACK_POST_BUILD_SCRIPTS, NSIS generator only), before the
# checksums: makes the MSI packages for deployment beside it, tirval-<version>-x64.msi with the
# 64-bit program and tirval-<version>-x86.msi with the 32-bit one, from the files staged for the
# installer (with the last commit's time: packaging/reproducible.cmake), with msitools' wixl from
# packaging/msi/tirval.wxs; signs them as the installer is signed, and adds them to the packages
# that the checksum list names.
# - The UpgradeCode is fixed, the same for both kinds, so that a newer package of either replaces
#   an older one; the ProductCode and the package code are made from the version and the kind
#   (name-based UUIDs), new for each version and the same for each build of one.
# - wixl stores the tables' strings in no code page, which loses every Cyrillic letter: the
#   database is given code page 1251 and the Russian texts are written into it afterwards with
#   msibuild, which converts them.
# - wixl writes the time of the build into the summary information: it is run at the last
#   commit's time (faketime) in UTC, as it packs the files' times in local time too.
if(NOT CPACK_GENERATOR STREQUAL "NSIS")
    return()
endif()
foreach(tool WIXL MSIBUILD FAKETIME)
    if(NOT CPACK_TIRVAL_${tool})
        message(FATAL_ERROR "The MSI packages need msitools' wixl and msibuild and faketime (scripts/setup.sh windows)")
    endif()
endforeach()
# wixl takes the files by paths relative to the folder it runs in: the one above the staged files,
# into which the icon is copied.
set(work "${CPACK_TOPLEVEL_DIRECTORY}")
file(RELATIVE_PATH staged "${work}" "${CPACK_TEMPORARY_DIRECTORY}")
file(COPY_FILE "${CPACK_NSIS_MUI_ICON}" "${work}/tirval.ico")
set(version "${CPACK_PACKAGE_VERSION}")
set(upgrade_code "${CPACK_TIRVAL_MSI_UPGRADE_CODE}")
set(namespace "${CPACK_TIRVAL_MSI_NAMESPACE}")
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set (packaging/reproducible.cmake sets it)")
endif()
execute_process(COMMAND date -u -d "@$ENV{SOURCE_DATE_EPOCH}" "+%Y-%m-%d %H:%M:%S"
    OUTPUT_VARIABLE build_time OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(name "${CPACK_NSIS_PACKAGE_NAME}")
set(named "программы «${name}»")
# The texts of the tables, in Russian: what the list of installed programs shows and what
# msiexec says when it stops.
set(texts
    "Property|Value|Property='ProductName'|${name}"
    "Property|Value|Property='Manufacturer'|${CPACK_PACKAGE_VENDOR}"
    "Property|Value|Property='ARPCOMMENTS'|${CPACK_PACKAGE_DESCRIPTION_SUMMARY}"
    "Shortcut|Name|Shortcut='StartMenu'|TIRVAL|${name}"
    "File|FileName|File='THIRD_PARTY_NOTICES.txt'|THIRD_~1.TXT|THIRD_PARTY_NOTICES.txt"
    "File|FileName|File='GUIDE.ru.txt'|GUIDER~1.TXT|GUIDE.ru.txt"
    "LaunchCondition|Description|Description='downgrade'|Установлена более новая версия ${named}. Чтобы установить эту, сначала удалите её."
    "LaunchCondition|Description|Description='setup-for-all'|Программа «${name}» уже установлена для всех пользователей её программой установки, в папку [SETUP_FOR_ALL]. Удалите её, прежде чем устанавливать пакет MSI."
    "LaunchCondition|Description|Description='setup-for-user'|Программа «${name}» уже установлена для этого пользователя её программой установки, в папку [SETUP_FOR_USER]. Удалите её, прежде чем устанавливать пакет MSI."
)

set(made "")
foreach(kind x64 x86)
    if(kind STREQUAL "x64")
        set(program "${staged}/${CPACK_NSIS_INSTALLED_ICON_NAME}")
        set(folder ProgramFiles64Folder)
        set(win64 yes)
        set(template_platform x64)
        # x64 Windows only: msiexec refuses the package elsewhere by itself.
        set(kind_condition "VersionNT64")
        set(kind_text "Этот пакет для 64-разрядной Windows: установите tirval-${version}-x86.msi.")
    else()
        set(program "${staged}/x86/${CPACK_NSIS_INSTALLED_ICON_NAME}")
        set(folder ProgramFilesFolder)
        set(win64 no)
        set(template_platform Intel)  # Windows Installer's name for 32-bit x86
        # On 64-bit Windows the 64-bit package, so that one computer has one copy.
        set(kind_condition "NOT VersionNT64")
        set(kind_text "Этот пакет для 32-разрядной Windows: на 64-разрядной установите tirval-${version}-x64.msi.")
    endif()
    # The size shown in the list of installed programs, in KB, as the installer counts it.
    set(bytes 0)
    foreach(file IN ITEMS "${program}" "${staged}/LICENSE.txt" "${staged}/THIRD_PARTY_NOTICES.txt"
                          "${staged}/GUIDE.ru.txt")
        file(SIZE "${work}/${file}" size)
        math(EXPR bytes "${bytes} + ${size}")
    endforeach()
    math(EXPR size_kb "${bytes} / 1024")
    string(UUID product_code NAMESPACE "${namespace}" NAME "product ${version} ${kind}" TYPE SHA1 UPPER)
    string(UUID package_code NAMESPACE "${namespace}" NAME "package ${version} ${kind}" TYPE SHA1 UPPER)
    # Components keep their GUIDs from version to version: the same files in the same place.
    string(UUID program_component NAMESPACE "${namespace}" NAME "component program ${kind}" TYPE SHA1 UPPER)
    string(UUID texts_component NAMESPACE "${namespace}" NAME "component texts ${kind}" TYPE SHA1 UPPER)
    set(msi "${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_NAME}-${version}-${kind}.msi")
    file(REMOVE "${msi}")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
                ${CPACK_TIRVAL_FAKETIME} -f "@${build_time}"
                ${CPACK_TIRVAL_WIXL} --arch ${kind} --output "${msi}"
                -D "ProductCode=${product_code}" -D "UpgradeCode=${upgrade_code}"
                -D "Name=Tirval" -D "Version=${version}"
                -D "UninstallKey=Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}"
                -D "KindCondition=${kind_condition}" -D "Icon=tirval.ico"
                -D "Homepage=${CPACK_PACKAGE_HOMEPAGE_URL}" -D "ProgramFilesFolder=${folder}" -D "Win64=${win64}"
                -D "ProgramComponent=${program_component}" -D "TextsComponent=${texts_component}"
                -D "Program=${program}" -D "Staged=${staged}" -D "SizeKB=${size_kb}"
                "${CPACK_TIRVAL_SOURCE_DIR}/packaging/msi/tirval.wxs"
        WORKING_DIRECTORY "${work}" RESULT_VARIABLE failed ERROR_VARIABLE said)
    # wixl's own warnings come through GLib's log: any of them is a fault of the source.
    if(failed OR said MATCHES "WARNING|CRITICAL")
        message(FATAL_ERROR "wixl could not make ${msi} (${failed}): ${said}")
    endif()
    file(WRITE "${work}/_ForceCodepage.idt" "\r\n\r\n1251\t_ForceCodepage\r\n")
    set(queries "")
    foreach(entry IN LISTS texts ITEMS "LaunchCondition|Description|Description='kind'|${kind_text}")
        string(REGEX MATCH "^([A-Za-z]+)\\|([A-Za-z]+)\\|([^|]+)\\|(.*)$" matched "${entry}")
        list(APPEND queries -q "UPDATE `${CMAKE_MATCH_1}` SET `${CMAKE_MATCH_2}` = '${CMAKE_MATCH_4}' WHERE ${CMAKE_MATCH_3}")
    endforeach()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${CPACK_TIRVAL_FAKETIME} -f "@${build_time}"
                ${CPACK_TIRVAL_MSIBUILD} "${msi}" -i "${work}/_ForceCodepage.idt" ${queries}
                -s "${CPACK_PACKAGE_NAME} ${version}" "${CPACK_PACKAGE_NAME}" "${template_platform};1049" "{${package_code}}"
        RESULT_VARIABLE failed ERROR_VARIABLE said)
    if(failed OR NOT said STREQUAL "")
        message(FATAL_ERROR "msibuild could not write the texts into ${msi}: ${said}")
    endif()
    if(CPACK_TIRVAL_SIGNER)
        get_filename_component(msi_name "${msi}" NAME)
        execute_process(COMMAND "${CPACK_TIRVAL_SIGNER}" "${msi}" "${msi_name}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
    list(APPEND made "${msi}")
endforeach()
list(APPEND CPACK_PACKAGE_FILES ${made})
