# Writes a C++ source whose function returns a form description in text form, with every asset
# marker replaced by the asset's stored data. Run as
#     cmake -DINPUT=<dfm> -DOUTPUT=<cpp> -DSYMBOL=<function> -P EmbedFormResource.cmake
#
# A marker stands for the value of a binary property:
#     Picture.Data = {@asset TJPEGImage assets/rudder.jpg}
# A graphic's stored data is a 4-byte little-endian size followed by the file. A picture
# (Picture.Data) stores its graphic's class name first: one length byte, then the name. A glyph
# (Glyph.Data) is always a TBitmap and stores the data alone. The text form writes binary values
# as uppercase hexadecimal digits between braces, 64 digits a line, indented below the property.

cmake_minimum_required(VERSION 3.25)

foreach(required INPUT OUTPUT SYMBOL)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "EmbedFormResource.cmake: -D${required}=... is missing")
    endif()
endforeach()

# Two hexadecimal digits for a byte value.
function(hex_byte value out)
    math(EXPR digits "${value}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${digits}" 2 -1 digits)
    string(LENGTH "${digits}" length)
    if(length EQUAL 1)
        set(digits "0${digits}")
    endif()
    set(${out} "${digits}" PARENT_SCOPE)
endfunction()

function(little_endian_32 value out)
    set(digits "")
    foreach(shift 0 8 16 24)
        math(EXPR byte "(${value} >> ${shift}) & 255")
        hex_byte(${byte} byte_digits)
        string(APPEND digits "${byte_digits}")
    endforeach()
    set(${out} "${digits}" PARENT_SCOPE)
endfunction()

# The property's value in the text form: the stored data of the asset file as braced hex lines.
function(stored_value property class path indent out)
    get_filename_component(base "${INPUT}" DIRECTORY)
    set(file "${base}/${path}")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "${INPUT}: asset file ${path} not found")
    endif()
    file(READ "${file}" hex HEX)
    string(LENGTH "${hex}" digit_count)
    math(EXPR size "${digit_count} / 2")
    little_endian_32(${size} size_digits)
    set(hex "${size_digits}${hex}")

    if(property STREQUAL "Glyph.Data")
        if(NOT class STREQUAL "TBitmap")
            message(FATAL_ERROR "${INPUT}: a glyph is a TBitmap, not a ${class}")
        endif()
    elseif(property MATCHES "(^|\\.)Picture\\.Data$")
        string(LENGTH "${class}" name_length)
        hex_byte(${name_length} length_digits)
        string(HEX "${class}" name_digits)
        set(hex "${length_digits}${name_digits}${hex}")
    else()
        message(FATAL_ERROR "${INPUT}: ${property} takes no picture asset")
    endif()

    string(TOUPPER "${hex}" hex)
    set(line_indent "${indent}  ")
    string(REGEX REPLACE "(................................................................)"
           "\\1\n${line_indent}" hex "${hex}")
    string(REGEX REPLACE "\n${line_indent}$" "" hex "${hex}")
    set(${out} "{\n${line_indent}${hex}}" PARENT_SCOPE)
endfunction()

file(READ "${INPUT}" rest)
set(text "")
while(TRUE)
    string(REGEX MATCH "([^\n]*)= {@asset ([^ }\n]+) ([^}\n]+)}" marker "${rest}")
    if(NOT marker)
        break()
    endif()
    set(head "${CMAKE_MATCH_1}")
    set(class "${CMAKE_MATCH_2}")
    set(path "${CMAKE_MATCH_3}")
    if(NOT head MATCHES "^( *)([A-Za-z0-9_.]+) $")
        message(FATAL_ERROR "${INPUT}: an asset marker must be a property's whole value: ${marker}")
    endif()
    set(indent "${CMAKE_MATCH_1}")
    set(property "${CMAKE_MATCH_2}")
    stored_value("${property}" "${class}" "${path}" "${indent}" value)

    string(FIND "${rest}" "${marker}" at)
    string(SUBSTRING "${rest}" 0 ${at} before)
    string(LENGTH "${marker}" marker_length)
    math(EXPR after "${at} + ${marker_length}")
    string(SUBSTRING "${rest}" ${after} -1 rest)
    string(APPEND text "${before}${head}= ${value}")
endwhile()
string(APPEND text "${rest}")

set(delimiter "dfm")
if(text MATCHES "\\)${delimiter}\"")
    message(FATAL_ERROR "${INPUT}: the text contains the raw string's end )${delimiter}\"")
endif()
set(open_namespace "")
set(close_namespace "")
set(function "${SYMBOL}")
if(SYMBOL MATCHES "^(.+)::([^:]+)$")
    set(open_namespace "namespace ${CMAKE_MATCH_1} {\n\n")
    set(close_namespace "\n} // namespace ${CMAKE_MATCH_1}\n")
    set(function "${CMAKE_MATCH_2}")
endif()
get_filename_component(source_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}"
     "// Generated from ${source_name} by EmbedFormResource.cmake: edit the form description.\n"
     "#include <string_view>\n\n"
     "${open_namespace}"
     "std::string_view ${function}() {\n"
     "    static constexpr char kText[] = R\"${delimiter}(${text})${delimiter}\";\n"
     "    return {kText, sizeof kText - 1};\n"
     "}\n"
     "${close_namespace}")
