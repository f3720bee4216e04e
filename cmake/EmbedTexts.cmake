# cmake -DFILES=a;b -DSYMBOLS=kA;kB -DOUT=file.cpp -P EmbedTexts.cmake
# Writes one byte array per file, with its size, as the generated source the core links.
set(code "// Generated from texts/ at build time; do not edit.\n#include <cstddef>\n\nnamespace yx::data {\n")
list(LENGTH FILES count)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  list(GET FILES ${i} file)
  list(GET SYMBOLS ${i} symbol)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
  string(APPEND code "extern const unsigned char ${symbol}[];\n"
                     "const unsigned char ${symbol}[] = {\n${bytes}0};\n"
                     "extern const std::size_t ${symbol}Size;\n"
                     "const std::size_t ${symbol}Size = ${size};\n")
endforeach()
string(APPEND code "}  // namespace yx::data\n")
file(WRITE ${OUT} "${code}")
