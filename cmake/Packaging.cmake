# The program as it is installed and packaged: the Windows version record,
# the install rules, and on Linux the desktop entry and the theme's icons;
# the packages themselves are made in LinuxPackage.cmake and
# WindowsPackage.cmake.

# Configured everywhere: the tests compile it with MinGW on Linux too.
foreach(part MAJOR MINOR PATCH TWEAK)
    set(TOVIX_VERSION_${part} ${PROJECT_VERSION_${part}})
    if(TOVIX_VERSION_${part} STREQUAL "")
        set(TOVIX_VERSION_${part} 0)
    endif()
endforeach()
# The copyright line is the licence's.
file(STRINGS LICENSE TOVIX_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
string(REPLACE "(c)" "©" TOVIX_COPYRIGHT "${TOVIX_COPYRIGHT}")
# The icon is drawn from the same picture as the Linux icons.
set(TOVIX_ICO ${CMAKE_CURRENT_BINARY_DIR}/cms-tovix.ico)
add_custom_command(OUTPUT ${TOVIX_ICO}
    COMMAND ${TOVIX_TOOL_ENV} ${TOVIX_ICON_TOOL} ico ${CMAKE_CURRENT_SOURCE_DIR}/assets/app-icon.svg
            ${TOVIX_ICO}
    DEPENDS ${TOVIX_ICON_TOOL_DEPENDS} assets/app-icon.svg
    COMMENT "Rendering the Windows icon")
add_custom_target(windows_icon ALL DEPENDS ${TOVIX_ICO})
set(TOVIX_RC ${CMAKE_CURRENT_BINARY_DIR}/cms-tovix.rc)
configure_file(packaging/windows/cms-tovix.rc.in ${TOVIX_RC} @ONLY)
if(WIN32)
    target_sources(cms-tovix PRIVATE ${TOVIX_RC})
    set_source_files_properties(${TOVIX_RC} PROPERTIES OBJECT_DEPENDS ${TOVIX_ICO})
    add_dependencies(cms-tovix windows_icon)
endif()

include(GNUInstallDirs)

# A distribution package needs no run-time search path: Qt is found where the
# system keeps it.
set_target_properties(cms-tovix PROPERTIES INSTALL_RPATH "" SKIP_BUILD_RPATH OFF)
if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
    install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")
endif()
if(WIN32)
    # A folder as windeployqt would make it, a zip of it and an installer.
    include(cmake/WindowsPackage.cmake)
else()
    install(TARGETS cms-tovix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

if(UNIX AND NOT APPLE)
    # The desktop entry's quick actions come from the link catalogue, the
    # theme's PNG icons from the vector icon, both made by the build-time
    # tools.
    set(desktop_file ${CMAKE_CURRENT_BINARY_DIR}/${TOVIX_APP_ID}.desktop)
    add_custom_command(OUTPUT ${desktop_file}
        COMMAND desktop_entry ${CMAKE_CURRENT_SOURCE_DIR}/packaging/${TOVIX_APP_ID}.desktop.in
                ${desktop_file}
        DEPENDS desktop_entry packaging/${TOVIX_APP_ID}.desktop.in
        COMMENT "Writing the desktop entry")

    set(TOVIX_ICON_SIZES 16 24 32 48 64 128 256)
    set(icon_files "")
    foreach(size IN LISTS TOVIX_ICON_SIZES)
        set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}/${TOVIX_APP_ID}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}
            COMMAND ${TOVIX_TOOL_ENV} $<TARGET_FILE:icon_tool> png ${CMAKE_CURRENT_SOURCE_DIR}/assets/app-icon.svg
                    ${size} ${png}
            DEPENDS icon_tool assets/app-icon.svg
            COMMENT "Rendering the ${size}px icon")
        list(APPEND icon_files ${png})
    endforeach()
    add_custom_target(desktop_integration ALL DEPENDS ${desktop_file} ${icon_files})

    include(cmake/LinuxPackage.cmake)
endif()
