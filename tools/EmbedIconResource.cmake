# Writes a C++ source that registers an icon file as the program's icon resource of a name. Run as
#     cmake -DINPUT=<ico> -DOUTPUT=<cpp> -DNAME=<resource name> -P EmbedIconResource.cmake

cmake_minimum_required(VERSION 3.25)

foreach(required INPUT OUTPUT NAME)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "EmbedIconResource.cmake: -D${required}=... is missing")
    endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
# Sixteen bytes a line.
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
get_filename_component(source_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}"
     "// Generated from ${source_name} by EmbedIconResource.cmake: edit the icon.\n"
     "#include \"platform/classes/TIcon.h\"\n\n"
     "namespace {\n\n"
     "constexpr unsigned char kIcon[] = {\n    ${bytes}};\n\n"
     "const bool kRegistered = [] {\n"
     "    RegisterIconResource(\"${NAME}\",\n"
     "                         {reinterpret_cast<const char*>(kIcon), sizeof kIcon});\n"
     "    return true;\n"
     "}();\n\n"
     "} // namespace\n")
