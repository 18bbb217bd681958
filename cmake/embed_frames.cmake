# embed_frames(<target> <frames-dir> [TRUNCATE_HOLDER <n> <bytes>])
# Builds the 24 frame pictures Image1.jpg ... Image24.jpg into <target>, with a table
# `viewer::embeddedFrames()` of their bytes in holder order, and notes the files on the
# target (FRAME_FILES, FRAME_TRUNCATION). TRUNCATE_HOLDER keeps only the first <bytes> of
# one frame, for builds that test a damaged frame.
function(embed_frames target frames_dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "TRUNCATE_HOLDER")
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_frames)
  set(declarations "")
  set(entries "")
  set(inputs "")
  foreach(holder RANGE 1 24)
    set(input ${frames_dir}/Image${holder}.jpg)
    list(APPEND inputs ${input})
    set(output ${out_dir}/image${holder}.cpp)
    set(limit_arg "")
    if(arg_TRUNCATE_HOLDER)
      list(GET arg_TRUNCATE_HOLDER 0 damaged_holder)
      list(GET arg_TRUNCATE_HOLDER 1 kept_bytes)
      if(holder EQUAL damaged_holder)
        set(limit_arg -DLIMIT=${kept_bytes})
      endif()
    endif()
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=kImage${holder}
              ${limit_arg} -P ${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake
      DEPENDS ${input} ${PROJECT_SOURCE_DIR}/cmake/embed_file.cmake
      COMMENT "Embedding Image${holder}.jpg" VERBATIM)
    target_sources(${target} PRIVATE ${output})
    string(APPEND declarations
      "extern const unsigned char kImage${holder}[];\nextern const std::size_t kImage${holder}_size;\n")
    string(APPEND entries "    EmbeddedFile{kImage${holder}, kImage${holder}_size},\n")
  endforeach()
  set(table ${out_dir}/embedded_frames.cpp)
  file(CONFIGURE OUTPUT ${table} CONTENT
"// Generated; do not edit.
#include \"viewer/embedded_frames.h\"

@declarations@
namespace viewer {
std::span<const EmbeddedFile, kFrameCount> embeddedFrames() {
  static const std::array<EmbeddedFile, kFrameCount> frames = {
@entries@  };
  return frames;
}
}  // namespace viewer
" @ONLY)
  target_sources(${target} PRIVATE ${table})
  # A page carries the same files itself, beside its program (add_web_page).
  set_target_properties(${target} PROPERTIES FRAME_FILES "${inputs}"
                                             FRAME_TRUNCATION "${arg_TRUNCATE_HOLDER}")
endfunction()
