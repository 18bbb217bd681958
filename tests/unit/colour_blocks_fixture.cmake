# The decoder's own test reads a JPEG of known colours made by another encoder (cjpeg),
# so that our decoding is held to someone else's encoding. Both the Linux and the
# Windows unit tests use it.
set(colour_blocks_script ${CMAKE_CURRENT_LIST_DIR}/colour_blocks.cmake)

# Makes the fixture in the calling folder's build folder and tells `test_target` where
# it is (COLOUR_BLOCKS_JPEG).
function(add_colour_blocks_fixture test_target)
  find_program(CJPEG cjpeg REQUIRED)
  set(colour_blocks ${CMAKE_CURRENT_BINARY_DIR}/colour_blocks)
  add_custom_command(
    OUTPUT ${colour_blocks}.jpg
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${colour_blocks}.ppm -P ${colour_blocks_script}
    COMMAND ${CJPEG} -quality 100 -sample 1x1 -outfile ${colour_blocks}.jpg ${colour_blocks}.ppm
    DEPENDS ${colour_blocks_script}
    COMMENT "Encoding the decoder's colour-block fixture with cjpeg")
  add_custom_target(colour_blocks_fixture DEPENDS ${colour_blocks}.jpg)
  add_dependencies(${test_target} colour_blocks_fixture)
  target_compile_definitions(${test_target} PRIVATE COLOUR_BLOCKS_JPEG="${colour_blocks}.jpg")
endfunction()
