# rudder_form_resource(<target> <symbol> <dfm-file>)
#
# Adds to <target> a generated source that defines `std::string_view <symbol>();` (the symbol
# may be namespace-qualified), returning the form description in <dfm-file> with every asset
# marker replaced by the asset's stored data, e.g.
#     Picture.Data = {@asset TJPEGImage assets/rudder.jpg}
#     Glyph.Data = {@asset TBitmap assets/tick.bmp}
# Asset paths are relative to the .dfm file. See EmbedFormResource.cmake for the stored format.
function(rudder_form_resource target symbol dfm)
    get_filename_component(dfm "${dfm}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    get_filename_component(dfm_dir "${dfm}" DIRECTORY)
    set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedFormResource.cmake")

    # Re-read the markers when the form changes, so that a new asset becomes a dependency.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${dfm}")
    file(STRINGS "${dfm}" marker_lines REGEX "{@asset ")
    set(assets "")
    foreach(line IN LISTS marker_lines)
        string(REGEX MATCH "{@asset [^ }]+ ([^}]+)}" marker "${line}")
        list(APPEND assets "${dfm_dir}/${CMAKE_MATCH_1}")
    endforeach()

    string(MAKE_C_IDENTIFIER "${symbol}" stem)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/${stem}.cpp")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND "${CMAKE_COMMAND}" "-DINPUT=${dfm}" "-DOUTPUT=${output}" "-DSYMBOL=${symbol}"
                -P "${script}"
        DEPENDS "${dfm}" ${assets} "${script}"
        COMMENT "Embedding the form description ${dfm}"
        VERBATIM)
    target_sources(${target} PRIVATE "${output}")
endfunction()
