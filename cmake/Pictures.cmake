# The pictures and the skin, compiled into the program, and their renderings
# made at build time by the build-time tools.

# The pictures are compiled in: the launcher reads no files at run time.
set(TOVIX_PICTURES
    banner.svg
    donate.svg
    thanks.svg
    app-icon.svg
    icons/chevron.svg
    icons/tags.svg
    icons/star.svg
    icons/feed.svg
    icons/magnifier.svg
    icons/bubble.svg
    icons/clock.svg
    icons/circle-arrow.svg
    icons/large-logo.svg
    modules/forum.svg
    modules/news.svg
    modules/photo.svg
    modules/control-panel.svg
    modules/files.svg
    modules/users.svg
    modules/security.svg
    modules/articles.svg
    modules/search.svg
)
# One folder per internal skin.
set(TOVIX_SKIN_FILES
    skins/beijing-ext/skin.ini
    skins/beijing-ext/minimize.svg
    skins/beijing-ext/maximize.svg
    skins/beijing-ext/restore.svg
    skins/beijing-ext/close.svg
)
list(TRANSFORM TOVIX_PICTURES PREPEND assets/ OUTPUT_VARIABLE picture_files)
qt_add_resources(tovix "assets" PREFIX "/" BASE assets FILES ${picture_files})
list(TRANSFORM TOVIX_SKIN_FILES PREPEND assets/ OUTPUT_VARIABLE skin_files)
qt_add_resources(tovix "skins" PREFIX "/" BASE assets FILES ${skin_files})

# The build-time tools run on the build machine: a cross build makes them
# there first, with that machine's compiler and Qt. They draw offscreen, with
# a run-time folder of their own inside the build folder.
set(tool_runtime_dir ${CMAKE_CURRENT_BINARY_DIR}/tool-runtime)
file(MAKE_DIRECTORY ${tool_runtime_dir})
file(CHMOD ${tool_runtime_dir} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(TOVIX_TOOL_ENV ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
    XDG_RUNTIME_DIR=${tool_runtime_dir})
if(CMAKE_CROSSCOMPILING)
    include(ExternalProject)
    set(host_tools_dir ${CMAKE_CURRENT_BINARY_DIR}/host-tools)
    ExternalProject_Add(host_tools
        SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/cmake/host-tools
        BINARY_DIR ${host_tools_dir}
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${TOVIX_HOST_QT_PREFIX}
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON
        BUILD_BYPRODUCTS ${host_tools_dir}/prerender ${host_tools_dir}/icon_tool
                         ${host_tools_dir}/desktop_entry)
    set(TOVIX_PRERENDER ${host_tools_dir}/prerender)
    set(TOVIX_PRERENDER_DEPENDS ${TOVIX_PRERENDER})
    set(TOVIX_ICON_TOOL ${host_tools_dir}/icon_tool)
    set(TOVIX_ICON_TOOL_DEPENDS ${TOVIX_ICON_TOOL})
else()
    add_subdirectory(cmake/host-tools)
    set(TOVIX_PRERENDER $<TARGET_FILE:prerender>)
    set(TOVIX_PRERENDER_DEPENDS prerender)
    set(TOVIX_ICON_TOOL $<TARGET_FILE:icon_tool>)
    set(TOVIX_ICON_TOOL_DEPENDS icon_tool)
endif()

# Every picture is rendered at build time, as the program would render it,
# at every scale step desktops offer, so that no screen up to 200 % needs a
# picture parsed or scaled: at start, or when the overview first shows its
# module pictures. Screens denser than 2 draw from the vectors, and other
# densities are scaled down from the next denser rendering.
set(TOVIX_PICTURE_DENSITIES 1 1.25 1.5 1.75 2)
set(prerendered_dir ${CMAKE_CURRENT_BINARY_DIR}/prerendered)
# Each entry: a picture, and the size to render it at where it is drawn at
# another than its own (the window icon in the caption bars).
set(renderings "")
foreach(picture IN LISTS TOVIX_PICTURES TOVIX_SKIN_FILES)
    if(picture MATCHES "\\.svg$")
        list(APPEND renderings ${picture})
    endif()
endforeach()
list(APPEND renderings "app-icon.svg:16:16")
list(JOIN TOVIX_PICTURE_DENSITIES "," density_list)
target_compile_definitions(tovix PRIVATE TOVIX_PICTURE_DENSITIES=${density_list})
# The renderings are kept in groups by when they are drawn: a start touches
# the small pictures at several densities (the window icon is handed over at
# 1 and 2 as well as at the screen's) and the large ones at the screen's
# density only; the module pictures wait for the overview. The system maps
# the program's pages in blocks, so renderings drawn together are kept
# together, and apart from those a start never draws.
set(rendering_groups small modules)
foreach(density IN LISTS TOVIX_PICTURE_DENSITIES)
    string(REPLACE "." "_" name ${density})
    list(APPEND rendering_groups large_${name})
endforeach()
foreach(group IN LISTS rendering_groups)
    set(prerendered_${group} "")
endforeach()
foreach(entry IN LISTS renderings)
    string(REPLACE ":" ";" parts ${entry})
    list(GET parts 0 picture)
    set(size_args "")
    set(size_suffix "")
    list(LENGTH parts part_count)
    if(part_count EQUAL 3)
        list(GET parts 1 width)
        list(GET parts 2 height)
        set(size_args ${width} ${height})
        set(size_suffix "-${width}x${height}")
    endif()
    if(picture MATCHES "^(icons|skins)/" OR picture STREQUAL "app-icon.svg")
        set(kind small)
    elseif(picture MATCHES "^modules/")
        set(kind modules)
    else()
        set(kind large)
    endif()
    get_filename_component(folder ${prerendered_dir}/${picture} DIRECTORY)
    set(base ${prerendered_dir}/${picture}${size_suffix})
    set(outputs "")
    foreach(density IN LISTS TOVIX_PICTURE_DENSITIES)
        list(APPEND outputs ${base}@${density}x.pixels)
        set(group ${kind})
        if(kind STREQUAL "large")
            string(REPLACE "." "_" name ${density})
            set(group large_${name})
        endif()
        list(APPEND prerendered_${group} ${base}@${density}x.pixels)
    endforeach()
    add_custom_command(OUTPUT ${outputs}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${TOVIX_TOOL_ENV} ${TOVIX_PRERENDER} ${CMAKE_CURRENT_SOURCE_DIR}/assets/${picture}
                ${base} ${density_list} ${size_args}
        DEPENDS ${TOVIX_PRERENDER_DEPENDS} assets/${picture}
        COMMENT "Rendering ${picture}${size_suffix}")
endforeach()
# Stored as they are, so that the program uses the pixels in place. The
# program holds the groups in this order: the large pictures at 1, the small
# ones, the large ones at 1.5, 2, 1.25 and 1.75, then the module pictures.
# Every resource file is searched by each look-up, so the module pictures at
# all densities share one.
foreach(group IN ITEMS large_1 small large_1_5 large_2 large_1_25 large_1_75 modules)
    qt_add_resources(tovix "prerendered_${group}"
        PREFIX "/prerendered"
        OPTIONS -no-compress
        BASE ${prerendered_dir}
        FILES ${prerendered_${group}})
endforeach()
