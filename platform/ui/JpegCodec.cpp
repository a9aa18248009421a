// JPEG through libjpeg(-turbo). libjpeg reports fatal errors through a callback that
// must not return; it jumps back with longjmp, so the functions that call libjpeg
// construct every object with a destructor before setjmp.
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "platform/ui/RasterCodecs.h"
#include "rtl/Utf8.h"

namespace fmx {

namespace {

struct TJpegErrorManager {
  jpeg_error_mgr Public;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

void JumpOnError(j_common_ptr Info) {
  auto* manager = reinterpret_cast<TJpegErrorManager*>(Info->err);
  (*Info->err->format_message)(Info, manager->Message);
  std::longjmp(manager->Jump, 1);
}

// Warnings (for example extraneous bytes) do not stop decoding.
void IgnoreMessage(j_common_ptr, int) {}

void InstallErrorManager(TJpegErrorManager& Manager) {
  jpeg_std_error(&Manager.Public);
  Manager.Public.error_exit = JumpOnError;
  Manager.Public.emit_message = IgnoreMessage;
  Manager.Message[0] = 0;
}

// libjpeg gives CMYK and YCCK pictures only as CMYK. Their samples are taken as inverted (255
// is no ink), the way Adobe's programs write them and other readers take every such picture.
TAlphaColor FromInvertedCmyk(const rtl::Byte* ASamples) {
  const auto channel = [&](int AIndex) { return rtl::Byte(ASamples[AIndex] * ASamples[3] / 255); };
  return MakeColor(channel(0), channel(1), channel(2));
}

rtl::Byte ComposeOverWhite(rtl::Byte Channel, rtl::Byte Alpha) {
  return rtl::Byte((Channel * Alpha + 255 * (255 - Alpha) + 127) / 255);
}

}  // namespace

TRasterImage DecodeJpeg(TRasterBytes Data) {
  TRasterImage result;
  TJpegErrorManager errors;
  jpeg_decompress_struct info;
  info.err = &errors.Public;
  InstallErrorManager(errors);
  if (setjmp(errors.Jump)) {
    jpeg_destroy_decompress(&info);
    throw EBitmapLoadingFailed(u"JPEG decoder: " + rtl::Utf8ToString(errors.Message));
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, Data.data(), static_cast<unsigned long>(Data.size()));
  jpeg_read_header(&info, TRUE);
  // The size limits and TBitmap::MaxLoadPixels before the pixels are allocated.
  try {
    CheckDecodedSize(u"JPEG", info.image_width, info.image_height);
  } catch (...) {
    jpeg_destroy_decompress(&info);
    throw;
  }
  // Native-endian $AARRGGBB words, into which libjpeg-turbo puts 255 as alpha; or four bytes
  // of CMYK a pixel, made into such words here.
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
  jpeg_start_decompress(&info);
  result.Width = rtl::Integer(info.output_width);
  result.Height = rtl::Integer(info.output_height);
  result.Pixels.resize(std::size_t(result.Width) * std::size_t(result.Height));
  while (info.output_scanline < info.output_height) {
    TAlphaColor* pixels = &result.Pixels[std::size_t(info.output_scanline) * std::size_t(result.Width)];
    JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels);
    jpeg_read_scanlines(&info, &row, 1);
    if (cmyk)
      for (rtl::Integer x = 0; x < result.Width; ++x) pixels[x] = FromInvertedCmyk(row + 4 * x);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return result;
}

rtl::TBytes EncodeJpeg(const TRasterImage& Image, rtl::Integer Quality) {
  std::vector<rtl::Byte> row(std::size_t(Image.Width) * 3);
  TJpegErrorManager errors;
  jpeg_compress_struct info;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  info.err = &errors.Public;
  InstallErrorManager(errors);
  if (setjmp(errors.Jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    throw EBitmapSavingFailed(u"JPEG encoder: " + rtl::Utf8ToString(errors.Message));
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(Image.Width);
  info.image_height = JDIMENSION(Image.Height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, Quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    const TAlphaColor* source = &Image.Pixels[std::size_t(info.next_scanline) * std::size_t(Image.Width)];
    for (rtl::Integer x = 0; x < Image.Width; ++x) {
      const rtl::Byte alpha = AlphaOf(source[x]);
      row[3 * x] = ComposeOverWhite(RedOf(source[x]), alpha);
      row[3 * x + 1] = ComposeOverWhite(GreenOf(source[x]), alpha);
      row[3 * x + 2] = ComposeOverWhite(BlueOf(source[x]), alpha);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  rtl::TBytes result(buffer, buffer + size);
  std::free(buffer);
  return result;
}

}  // namespace fmx
