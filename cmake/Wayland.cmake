# Wayland activation: on Wayland the program talks to the compositor's
# activation protocol itself, on Qt's connection; the protocol's code is
# generated from the system's protocol description. Built when the packages
# for it are there; a packager who wants it for sure sets
# TOVIX_REQUIRE_WAYLAND, and the configure fails without them.
option(TOVIX_REQUIRE_WAYLAND "Fail the configure when Wayland activation cannot be built" OFF)
set(TOVIX_WAYLAND OFF)
if(NOT WIN32)
    find_package(Qt6 QUIET COMPONENTS WaylandClient)
    find_package(PkgConfig QUIET)
    if(PKG_CONFIG_FOUND)
        pkg_check_modules(WAYLAND_CLIENT QUIET IMPORTED_TARGET wayland-client)
        pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
        pkg_get_variable(WAYLAND_SCANNER wayland-scanner wayland_scanner)
    endif()
    if(TARGET Qt6::GuiPrivate AND TARGET Qt6::WaylandClient AND WAYLAND_CLIENT_FOUND
       AND WAYLAND_SCANNER AND EXISTS "${WAYLAND_PROTOCOLS_DIR}/staging/xdg-activation/xdg-activation-v1.xml")
        set(TOVIX_WAYLAND ON)
    endif()
endif()
# tovix_wayland_protocol(target xml): the client code of a protocol, built into target.
function(tovix_wayland_protocol target xml)
    get_filename_component(name ${xml} NAME_WE)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/wayland-protocols)
    add_custom_command(OUTPUT ${folder}/${name}-client-protocol.h ${folder}/${name}-protocol.c
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${folder}/${name}-client-protocol.h
        COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${folder}/${name}-protocol.c
        DEPENDS ${xml}
        COMMENT "Generating the Wayland protocol ${name}")
    target_sources(${target} PRIVATE ${folder}/${name}-client-protocol.h ${folder}/${name}-protocol.c)
    target_include_directories(${target} PRIVATE ${folder})
endfunction()
set(wayland_needs "Qt's Wayland client and private Gui headers, wayland-client, wayland-scanner and wayland-protocols")
if(TOVIX_WAYLAND)
    enable_language(C)
    tovix_wayland_protocol(tovix ${WAYLAND_PROTOCOLS_DIR}/staging/xdg-activation/xdg-activation-v1.xml)
    target_compile_definitions(tovix PRIVATE TOVIX_WAYLAND)
    target_link_libraries(tovix PRIVATE Qt6::GuiPrivate PkgConfig::WAYLAND_CLIENT)
elseif(TOVIX_REQUIRE_WAYLAND)
    message(FATAL_ERROR "Wayland activation is required (TOVIX_REQUIRE_WAYLAND) and needs ${wayland_needs}")
endif()
add_feature_info("Wayland activation" TOVIX_WAYLAND
    "windows raised on Wayland with the compositor's consent; needs ${wayland_needs}")
