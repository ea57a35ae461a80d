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
        "ICON" "VALUE \"CompanyName\", \"KEF7\"")
    string(FIND "${listing}" "${expected}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "compiled resources lack ${expected}:\n${listing}")
    endif()
endforeach()
