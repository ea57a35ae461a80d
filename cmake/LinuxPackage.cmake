# Install rules of the Linux build. The Debian package (debian/) and the RPM
# (packaging/rpm/) install through them; both build from the upstream
# tarball, which holds no debian/, so nothing here needs it.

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
# The copyright file in the Debian format, for an install from the checkout;
# the packages bring their own.
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/debian/copyright)
    install(FILES debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# The Debian changelog names the release; a package of another version than
# the project's would carry the wrong version record.
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog)
    file(STRINGS debian/changelog changelog_head LIMIT_COUNT 1)
    if(NOT changelog_head MATCHES "^cms-tovix \\(([^)-]+)-([^)]+)\\)")
        message(FATAL_ERROR "debian/changelog: no version in \"${changelog_head}\"")
    endif()
    if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR
            "debian/changelog is at ${CMAKE_MATCH_1}, the project at ${PROJECT_VERSION}")
    endif()
endif()

# Qt's private API (the platform native interface, for Wayland activation)
# holds only for the Qt the program was built with: the packages depend on
# exactly that version, which they read from here. Without the private API
# the file is not written and no such dependency is made.
set(private_abi_file ${CMAKE_CURRENT_BINARY_DIR}/qt-private-abi)
if(TOVIX_WAYLAND)
    file(WRITE ${private_abi_file} "${Qt6Gui_VERSION}\n")
else()
    file(REMOVE ${private_abi_file})
endif()
