# Install rules of the Linux build and the RPM made from them. The Debian
# package (debian/) installs through the same rules; its control file holds
# the package's description and maintainer, which the RPM reuses.

set(months January February March April May June July August September October November
    December)
string(SUBSTRING ${TOVIX_RELEASE_DATE} 5 2 month)
math(EXPR month "${month} - 1")
list(GET months ${month} month_name)
string(SUBSTRING ${TOVIX_RELEASE_DATE} 0 4 year)
set(TOVIX_RELEASE_MONTH "${month_name} ${year}")
set(man_page ${CMAKE_CURRENT_BINARY_DIR}/cms-tovix.1)
configure_file(packaging/cms-tovix.1.in ${man_page} @ONLY)
# Compressed as distributions ship man pages, without a time stamp.
find_program(TOVIX_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${man_page}.gz
    COMMAND ${TOVIX_GZIP} -9n -c ${man_page} > ${man_page}.gz
    DEPENDS ${man_page}
    COMMENT "Compressing the man page")
add_custom_target(man_page ALL DEPENDS ${man_page}.gz)
set(metainfo ${CMAKE_CURRENT_BINARY_DIR}/${TOVIX_APP_ID}.metainfo.xml)
configure_file(packaging/${TOVIX_APP_ID}.metainfo.xml.in ${metainfo} @ONLY)

foreach(size IN LISTS TOVIX_ICON_SIZES)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}/${TOVIX_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${desktop_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES assets/app-icon.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${TOVIX_APP_ID}.svg)
install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian changelog names the release; a package of another version than
# the project's would carry the wrong version record.
file(STRINGS debian/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^cms-tovix \\(([^)-]+)-([^)]+)\\)")
    message(FATAL_ERROR "debian/changelog: no version in \"${changelog_head}\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR
        "debian/changelog is at ${CMAKE_MATCH_1}, the project at ${PROJECT_VERSION}")
endif()
set(TOVIX_PACKAGE_REVISION ${CMAKE_MATCH_2})

file(READ debian/control control)
foreach(field Maintainer Homepage)
    if(NOT control MATCHES "\n${field}: ([^\n]+)")
        message(FATAL_ERROR "debian/control has no ${field}")
    endif()
    set(control_${field} ${CMAKE_MATCH_1})
endforeach()
if(NOT control MATCHES "\nDescription: ([^\n]+)\n(( [^\n]*\n?)+)")
    message(FATAL_ERROR "debian/control has no description")
endif()
set(summary ${CMAKE_MATCH_1})
string(REGEX REPLACE "(^|\n) \\.?" "\\1" description "${CMAKE_MATCH_2}")

set(CPACK_GENERATOR RPM)
set(CPACK_PACKAGE_NAME cms-tovix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${control_Maintainer})
set(CPACK_PACKAGE_VENDOR ${control_Maintainer})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${summary})
set(CPACK_PACKAGE_DESCRIPTION ${description})
set(CPACK_RPM_PACKAGE_DESCRIPTION ${description})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_RELEASE ${TOVIX_PACKAGE_REVISION})
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_GROUP "Applications/Internet")
set(CPACK_RPM_PACKAGE_URL ${control_Homepage})
# The Debian package's dependencies under the names RPM distributions give
# them; the libraries are found by rpmbuild itself.
set(CPACK_RPM_PACKAGE_REQUIRES "liberation-sans-fonts, qt6-qtsvg, qt6-qttranslations, xdg-utils")
set(CPACK_RPM_PACKAGE_AUTOREQ ON)
set(CPACK_RPM_PACKAGE_AUTOPROV OFF)
set(CPACK_RPM_PACKAGE_RELOCATABLE OFF)
# Folders of the file system and of the icon theme are not the package's.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/applications /usr/share/icons /usr/share/icons/hicolor
    /usr/share/icons/hicolor/scalable /usr/share/icons/hicolor/scalable/apps /usr/share/man
    /usr/share/man/man1 /usr/share/metainfo /usr/share/doc)
foreach(size IN LISTS TOVIX_ICON_SIZES)
    list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
        /usr/share/icons/hicolor/${size}x${size} /usr/share/icons/hicolor/${size}x${size}/apps)
endforeach()
include(CPack)
