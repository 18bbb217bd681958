# Writes an ASCII PPM of eight 16 x 16 blocks of plain colours, in two rows of four:
# red, green, blue, yellow / cyan, magenta, white, black. Usage:
#   cmake -DOUTPUT=blocks.ppm -P colour_blocks.cmake
set(colours "255 0 0" "0 255 0" "0 0 255" "255 255 0" "0 255 255" "255 0 255" "255 255 255"
            "0 0 0")
set(text "P3\n64 32\n255\n")
foreach(row RANGE 31)
  math(EXPR first "(${row} / 16) * 4")
  foreach(column RANGE 63)
    math(EXPR index "${first} + ${column} / 16")
    list(GET colours ${index} colour)
    string(APPEND text "${colour}\n")
  endforeach()
endforeach()
file(WRITE ${OUTPUT} "${text}")
