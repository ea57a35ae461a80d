# Compiles the Windows version record and icon with MinGW's windres and
# checks the result holds the Russian-tagged version record.
if(NOT WINDRES)
    message("SKIP: x86_64-w64-mingw32-windres is not installed (scripts/setup.sh adds it)")
    cmake_language(EXIT 77)
endif()
get_filename_component(rc_dir ${RC} DIRECTORY)
execute_process(COMMAND ${WINDRES} -O coff ${RC} -o ${OUT}
    WORKING_DIRECTORY ${rc_dir} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "windres failed: ${errors}")
endif()
execute_process(COMMAND ${WINDRES} -i ${OUT} -O rc WORKING_DIRECTORY ${rc_dir}
    OUTPUT_VARIABLE listing RESULT_VARIABLE result)
foreach(expected "LANGUAGE 25, 1" "FILEVERSION ${FILEVERSION}" "BLOCK \"041904E3\""
        "ICON" "VALUE \"CompanyName\", \"KEF7\"" "VALUE \"InternalName\", \"cms-tovix\""
        "VALUE \"OriginalFilename\", \"cms-tovix.exe\""
        "2026 The CMS Tovix launcher developers\"")
    string(FIND "${listing}" "${expected}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "compiled resources lack ${expected}:\n${listing}")
    endif()
endforeach()

# Linked into a program, the icon is what Explorer and the taskbar read:
# every size the shell asks for, 256 px as PNG.
find_program(WRESTOOL wrestool)
find_program(ICOTOOL icotool)
if(NOT CXX OR NOT WRESTOOL OR NOT ICOTOOL)
    message("SKIP: MinGW's g++ or icoutils (wrestool, icotool) is not installed")
    cmake_language(EXIT 77)
endif()
get_filename_component(out_dir ${OUT} DIRECTORY)
file(WRITE ${out_dir}/resources-main.cpp "int main() { return 0; }\n")
execute_process(COMMAND ${CXX} ${out_dir}/resources-main.cpp ${OUT} -o ${out_dir}/resources.exe
    RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "linking the resources failed: ${errors}")
endif()
execute_process(COMMAND ${WRESTOOL} -x -t 14 ${out_dir}/resources.exe -o ${out_dir}/resources.ico
    RESULT_VARIABLE result)
execute_process(COMMAND ${ICOTOOL} -l ${out_dir}/resources.ico
    OUTPUT_VARIABLE icons RESULT_VARIABLE result)
string(REGEX MATCHALL "--width=[0-9]+ --height=[0-9]+ --bit-depth=[0-9]+" images "${icons}")
set(expected_images "")
foreach(image 16:32 20:32 24:32 32:32 32:8 40:32 48:32 64:32 256:32)
    string(REPLACE ":" ";" parts ${image})
    list(GET parts 0 size)
    list(GET parts 1 depth)
    list(APPEND expected_images "--width=${size} --height=${size} --bit-depth=${depth}")
endforeach()
if(NOT images STREQUAL expected_images)
    message(FATAL_ERROR "the program's icon holds\n${icons}\ninstead of ${expected_images}")
endif()
# The 256 px entry (its size stored as 0) holds a PNG.
file(READ ${out_dir}/resources.ico directory LIMIT 150 HEX)
set(signature "")
foreach(entry RANGE 8)
    math(EXPR at "2 * (6 + 16 * ${entry})")
    string(SUBSTRING "${directory}" ${at} 2 width)
    if(width STREQUAL "00")
        math(EXPR at "${at} + 24")
        string(SUBSTRING "${directory}" ${at} 8 offset_le)
        string(REGEX REPLACE "(..)(..)(..)(..)" "\\4\\3\\2\\1" offset_hex ${offset_le})
        math(EXPR offset "0x${offset_hex}")
        file(READ ${out_dir}/resources.ico signature OFFSET ${offset} LIMIT 8 HEX)
    endif()
endforeach()
if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "the 256 px image is not stored as PNG (it starts with ${signature})")
endif()
