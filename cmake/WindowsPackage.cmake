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
install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)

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

# The installer is the project's own script (packaging/windows/NSIS.template.in):
# in Russian, for the current user, with no administrator rights.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/../packaging/windows)
set(CPACK_NSIS_DISPLAY_NAME "CMS Tovix")
set(CPACK_NSIS_PACKAGE_NAME "CMS Tovix")
set(CPACK_NSIS_INSTALLED_ICON_NAME cms-tovix.exe)
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_LIST_DIR}/../packaging/windows/cms-tovix.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_CURRENT_LIST_DIR}/../packaging/windows/cms-tovix.ico)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${TOVIX_APP_ID})
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
include(CPack)
