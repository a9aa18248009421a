// PNG encoding of a 4096 x 4096 picture: the bitmap's PNG save against libpng's own writer
// at its default settings, given the same straight pixels.
#include <benchmark/benchmark.h>
#include <png.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "rtl/Streams.h"

namespace {

constexpr int kPngSide = 4096;

// Gradients in every colour channel and a translucent band, like the smooth pictures a
// user interface saves.
void Paint(fmx::TBitmap& bitmap) {
  fmx::TBitmapData data;
  bitmap.Map(fmx::TMapAccess::Write, data);
  for (int y = 0; y < kPngSide; ++y) {
    const std::uint32_t alpha = y / 256 == 7 ? 0x80 : 0xFF;
    for (int x = 0; x < kPngSide; ++x) {
      data.SetPixel(x, y,
                    alpha << 24 | std::uint32_t(x * 255 / (kPngSide - 1)) << 16 |
                        std::uint32_t(y * 255 / (kPngSide - 1)) << 8 | (x + y) / 32 % 256);
    }
  }
  bitmap.Unmap(data);
}

struct TPicture {
  TPicture() { Paint(Bitmap); }
  fmx::TBitmap Bitmap{kPngSide, kPngSide};
};

fmx::TBitmap& Picture() {
  static TPicture picture;
  return picture.Bitmap;
}

// The picture's pixels as straight native-endian $AARRGGBB words, row after row.
std::vector<std::uint32_t> StraightPixels() {
  fmx::TBitmapData data;
  Picture().Map(fmx::TMapAccess::Read, data);
  std::vector<std::uint32_t> pixels;
  pixels.reserve(std::size_t(kPngSide) * kPngSide);
  for (int y = 0; y < kPngSide; ++y)
    for (int x = 0; x < kPngSide; ++x) pixels.push_back(data.GetPixel(x, y));
  Picture().Unmap(data);
  return pixels;
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<rtl::TBytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// libpng's row-by-row writer with nothing but the image header set. Out lives outside the
// function that libpng jumps back into on failure.
bool LibpngWrite(const std::vector<std::uint32_t>& pixels, rtl::TBytes& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendBytes, nullptr);
  png_set_IHDR(png, info, kPngSide, kPngSide, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Native-endian $AARRGGBB words are B, G, R, A in memory on little-endian machines.
  if constexpr (std::endian::native == std::endian::little) {
    png_set_bgr(png);
  } else {
    png_set_swap_alpha(png);
  }
  for (int y = 0; y < kPngSide; ++y)
    png_write_row(png, reinterpret_cast<png_const_bytep>(&pixels[std::size_t(y) * kPngSide]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Empty on failure.
rtl::TBytes LibpngEncode(const std::vector<std::uint32_t>& pixels) {
  rtl::TBytes out;
  if (!LibpngWrite(pixels, out)) out.clear();
  return out;
}

// Decodes with libpng into straight native-endian $AARRGGBB words; empty on failure.
std::vector<std::uint32_t> Decode(const rtl::TBytes& bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
  image.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  std::vector<std::uint32_t> pixels(std::size_t(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  return pixels;
}

template <typename Encode>
void RunPngEncode(benchmark::State& state, Encode encode) {
  const std::vector<std::uint32_t> pixels = StraightPixels();
  const rtl::TBytes once = encode(pixels);
  if (Decode(once) != pixels) state.SkipWithError("the PNG does not give the picture's pixels");
  for (auto _ : state) benchmark::DoNotOptimize(encode(pixels));
  state.counters["png_bytes"] = double(once.size());
}

void BM_PngEncode_Ours(benchmark::State& state) {
  RunPngEncode(state, [](const std::vector<std::uint32_t>&) {
    rtl::TBytesStream stream;
    Picture().SaveRasterToStream(stream, fmx::TRasterFormat::Png);
    return stream.Bytes();
  });
}
BENCHMARK(BM_PngEncode_Ours)->Unit(benchmark::kMillisecond);

void BM_PngEncode_Peer(benchmark::State& state) {
  state.SetLabel("libpng");
  RunPngEncode(state, LibpngEncode);
}
BENCHMARK(BM_PngEncode_Peer)->Unit(benchmark::kMillisecond);

}  // namespace
