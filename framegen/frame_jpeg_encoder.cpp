/*
 * Turns an RGB image into JPEG bytes in memory by two routes. Frames go through libjpeg, with
 * quality, sampling and header fields fixed one by one; previews go through a single TurboJPEG
 * call at the caller's quality. In both the library allocates the output, which is copied into a
 * vector and then freed, and a library error comes out as std::runtime_error.
 */
#include "frame_jpeg_encoder.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <jpeglib.h>
#include <turbojpeg.h>

namespace framegen {
namespace {

// Frees the memory buffer libjpeg allocated for its output.
struct MallocFree {
  void operator()(unsigned char* p) const { std::free(p); }
};

// Releases a compressor however encoding ends.
struct CompressGuard {
  jpeg_compress_struct* info;
  ~CompressGuard() { jpeg_destroy_compress(info); }
};

// libjpeg must not get control back from error_exit, and its own version ends the process. The
// throw leaves encodeFrameJpeg, whose guard releases the compressor.
[[noreturn]] void throwOnJpegError(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, message);
  throw std::runtime_error(message);
}

void configureFrameFormat(jpeg_compress_struct& info, const RgbImage& image) {
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space and overwrite fields set below, so this call has to
  // stand between the two.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 75, TRUE);
  info.optimize_coding = FALSE;
  info.restart_interval = 0;
  info.restart_in_rows = 0;
  info.write_JFIF_header = TRUE;
  info.JFIF_major_version = 1;
  info.JFIF_minor_version = 1;
  info.density_unit = 1;
  info.X_density = 96;
  info.Y_density = 96;
  info.write_Adobe_marker = FALSE;
  info.dct_method = JDCT_ISLOW;
  // Luma at 2 x 2 against 1 x 1 for both chroma components: chroma is stored at half width and
  // half height, one sample for 4 pixels.
  info.comp_info[0].h_samp_factor = 2;
  info.comp_info[0].v_samp_factor = 2;
  for (int c = 1; c < 3; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
}

}  // namespace

std::vector<std::uint8_t> encodeFrameJpeg(const RgbImage& image) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  errors.error_exit = throwOnJpegError;
  jpeg_create_compress(&info);
  CompressGuard guard{&info};
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  configureFrameFormat(info, image);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    auto* row = const_cast<JSAMPROW>(&image.pixels[image.offset(0, static_cast<int>(info.next_scanline))]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // Taken over only now, as libjpeg may move the output while it grows and jpeg_finish_compress
  // stores the final address. The vector is copied before owned frees the buffer.
  const std::unique_ptr<unsigned char, MallocFree> owned(buffer);
  return {buffer, buffer + size};
}

std::vector<std::uint8_t> encodePreviewJpeg(const RgbImage& image, int quality) {
  const std::unique_ptr<void, decltype(&tjDestroy)> handle(tjInitCompress(), &tjDestroy);
  if (!handle) throw std::runtime_error("cannot start the preview encoder");
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const int status = tjCompress2(handle.get(), image.pixels.data(), image.width, 0, image.height, TJPF_RGB, &buffer,
                                 &size, TJSAMP_420, quality, TJFLAG_ACCURATEDCT);
  // Owned before the status test, so that the buffer is freed on the throw as well.
  const std::unique_ptr<unsigned char, decltype(&tjFree)> owned(buffer, &tjFree);
  if (status != 0) throw std::runtime_error(tjGetErrorStr2(handle.get()));
  return {buffer, buffer + size};
}

}  // namespace framegen
