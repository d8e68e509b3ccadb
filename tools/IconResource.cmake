# rudder_icon_resource(<target> <name> <ico-file>)
#
# Links the icon file into <target> as the program's icon resource <name> (such as MAINICON):
# a generated source registers the file's bytes with the class library when the program starts.
function(rudder_icon_resource target name ico)
    get_filename_component(ico "${ico}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedIconResource.cmake")
    string(MAKE_C_IDENTIFIER "${target}_${name}" stem)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/${stem}.cpp")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" "-DINPUT=${ico}" "-DOUTPUT=${output}" "-DNAME=${name}"
                -P "${script}"
        DEPENDS "${ico}" "${script}"
        COMMENT "Embedding the icon ${ico}"
        VERBATIM)
    target_sources(${target} PRIVATE "${output}")
endfunction()
