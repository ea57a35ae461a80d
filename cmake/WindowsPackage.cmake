# The Windows program as users get it: the program with everything it needs
# beside it in one folder (the layout windeployqt makes), packed by CPack as a
# zip and as an installer for the current user.

# The program, the Qt libraries it links, the platform plugin and the styles.
install(TARGETS cms-tovix RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
    DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
if(TARGET Qt6::QWindowsVistaStylePlugin)
    install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
endif()

# The compiler's run-time libraries: in the kit's runtime/ folder, in an
# official MinGW kit's bin/, or beside the compiler.
if(MINGW)
    foreach(library libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
            OUTPUT_VARIABLE beside_compiler OUTPUT_STRIP_TRAILING_WHITESPACE)
        get_filename_component(beside_compiler "${beside_compiler}" DIRECTORY)
        find_file(TOVIX_RUNTIME_${library} ${library}
            PATHS ${QT6_INSTALL_PREFIX}/runtime ${QT6_INSTALL_PREFIX}/bin ${beside_compiler}
                  ${CMAKE_FIND_ROOT_PATH}/lib
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
        if(NOT TOVIX_RUNTIME_${library})
            message(FATAL_ERROR "${library} not found: set TOVIX_RUNTIME_${library} to its path")
        endif()
        install(FILES ${TOVIX_RUNTIME_${library}} DESTINATION .)
    endforeach()
endif()

# Qt's own Russian texts (context menus, standard buttons), from the kit or
# from the build machine's Qt of the same version (Debian's
# qt6-translations-l10n).
find_file(TOVIX_QT_TRANSLATION qtbase_ru.qm
    PATHS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS} /usr/share/qt6/translations
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TOVIX_QT_TRANSLATION)
    message(FATAL_ERROR "qtbase_ru.qm not found: install qt6-translations-l10n or set "
                        "TOVIX_QT_TRANSLATION to its path")
endif()
install(FILES ${TOVIX_QT_TRANSLATION} DESTINATION translations)

# The licences, named and written for the Russian user: the launcher's own
# (MIT, with a Russian note on what it covers and that the agreement the
# program shows is the CMS's), and the LGPL that the Qt libraries beside it
# come under. CRLF and a byte-order mark for Notepad.
set(licence_name "Лицензия программы запуска.txt")
file(READ packaging/windows/licence-notice.ru.txt licence_notice)
file(READ LICENSE licence_text)
string(REPLACE "\n" "\r\n" licence "${licence_notice}\n${licence_text}")
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/licences/${licence_name}
    CONTENT "${licence}" @ONLY)
foreach(licence LGPL-3 GPL-3)
    find_file(TOVIX_LICENCE_${licence} ${licence}
        PATHS /usr/share/common-licenses NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT TOVIX_LICENCE_${licence})
        message(FATAL_ERROR "The text of the ${licence} licence was not found: set "
                            "TOVIX_LICENCE_${licence} to its path")
    endif()
    install(FILES ${TOVIX_LICENCE_${licence}} DESTINATION . RENAME ${licence}.txt)
endforeach()
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/licences/${licence_name} DESTINATION .)

# Stripped as the program is: the kit's libraries carry their symbols, which
# triple the download.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
    set(CPACK_STRIP_FILES TRUE)
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            file(GLOB_RECURSE libraries \"\${CMAKE_INSTALL_PREFIX}/*.dll\")
            foreach(library IN LISTS libraries)
                execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${library}\"
                    COMMAND_ERROR_IS_FATAL ANY)
            endforeach()
        endif()")
endif()

# The names the version record gives the program.
set(CPACK_PACKAGE_NAME cms-tovix)
set(CPACK_PACKAGE_VENDOR "KEF7")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME cms-tovix-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "CMS Tovix")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Программа для быстрого доступа к CMS Tovix")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_GENERATOR ZIP NSIS)
# The zip unpacks into one folder, named as the installer's.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/../packaging/windows/CPackOptions.cmake)

# The installer is the project's own script (packaging/windows/NSIS.template.in):
# in Russian, for the current user, with no administrator rights.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/../packaging/windows)
set(CPACK_NSIS_DISPLAY_NAME "CMS Tovix")
set(CPACK_NSIS_PACKAGE_NAME "CMS Tovix")
set(CPACK_NSIS_INSTALLED_ICON_NAME cms-tovix.exe)
set(CPACK_NSIS_MUI_ICON ${TOVIX_ICO})
set(CPACK_NSIS_MUI_UNIICON ${TOVIX_ICO})

# The installer's pictures, drawn from the product's lettering and logo: the
# welcome and finish pages' side picture and the other pages' header, at the
# sizes NSIS gives them at 100 % and, for screens from 150 % on, at 200 %.
set(installer_pictures_dir ${CMAKE_CURRENT_BINARY_DIR}/installer)
set(installer_pictures "")
foreach(scale 1 2)
    math(EXPR side_width "164 * ${scale}")
    math(EXPR side_height "314 * ${scale}")
    math(EXPR header_width "150 * ${scale}")
    math(EXPR header_height "57 * ${scale}")
    set(side ${installer_pictures_dir}/side-${scale}x.bmp)
    set(header ${installer_pictures_dir}/header-${scale}x.bmp)
    add_custom_command(OUTPUT ${side} ${header}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${installer_pictures_dir}
        COMMAND ${TOVIX_TOOL_ENV} ${TOVIX_ICON_TOOL} side
                ${CMAKE_CURRENT_SOURCE_DIR}/assets/banner.svg ${side_width} ${side_height} ${side}
        COMMAND ${TOVIX_TOOL_ENV} ${TOVIX_ICON_TOOL} header
                ${CMAKE_CURRENT_SOURCE_DIR}/assets/icons/large-logo.svg
                ${header_width} ${header_height} ${header}
        DEPENDS ${TOVIX_ICON_TOOL_DEPENDS} assets/icons/large-logo.svg assets/banner.svg
        COMMENT "Drawing the installer's pictures at ${scale}x")
    list(APPEND installer_pictures ${side} ${header})
endforeach()
add_custom_target(installer_pictures ALL DEPENDS ${installer_pictures})
set(CPACK_NSIS_PICTURES_DIR ${installer_pictures_dir})
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${TOVIX_APP_ID})
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
include(CPack)
