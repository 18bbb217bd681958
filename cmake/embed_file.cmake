# Turns one binary file into a C++ source that defines
#   extern const unsigned char <SYMBOL>[]; extern const std::size_t <SYMBOL>_size;
# Run as: cmake -DINPUT=... -DOUTPUT=... -DSYMBOL=... [-DLIMIT=bytes] -P embed_file.cmake
# A brace list of bytes works with every compiler we build with and needs no Python.
if(DEFINED LIMIT)
  file(READ "${INPUT}" hex HEX LIMIT ${LIMIT})
else()
  file(READ "${INPUT}" hex HEX)
endif()
string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Break the list into lines of 32 bytes so the generated file stays readable.
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT}; do not edit.\n"
  "#include <cstddef>\n"
  "extern const unsigned char ${SYMBOL}[] = {\n${bytes}\n};\n"
  "extern const std::size_t ${SYMBOL}_size = ${byte_count};\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
