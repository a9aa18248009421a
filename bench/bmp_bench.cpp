// BMP of a 4096 x 4096 picture, 24-bit (opaque), 32-bit (with alpha) and run-length encoded
// (8 bits): the bitmap's load from a memory stream and save into one, against the same through
// gdk-pixbuf's BMP loader and saver, step by step as the bitmap took them before it had a codec
// of its own.
#include <benchmark/benchmark.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "rtl/Streams.h"

namespace {

constexpr int kSide = 4096;

// Gradients in every channel; with alpha, every eighth band of 64 rows is half-transparent.
void Paint(fmx::TBitmap& ABitmap, bool AAlpha) {
  fmx::TBitmapData data;
  ABitmap.Map(fmx::TMapAccess::Write, data);
  for (int y = 0; y < data.Height; ++y) {
    const std::uint32_t alpha = AAlpha && y / 64 % 8 == 7 ? 0x80 : 0xFF;
    for (int x = 0; x < data.Width; ++x)
      data.SetPixel(x, y,
                    alpha << 24 | std::uint32_t(x * 255 / data.Width) << 16 |
                        std::uint32_t(y * 255 / data.Height) << 8 | (x + y) / 32 % 256);
  }
  ABitmap.Unmap(data);
}

std::unique_ptr<fmx::TBitmap> Picture(int AWidth, int AHeight, bool AAlpha) {
  auto bitmap = std::make_unique<fmx::TBitmap>(AWidth, AHeight);
  Paint(*bitmap, AAlpha);
  return bitmap;
}

rtl::TBytes SavedBmp(fmx::TBitmap& ABitmap) {
  rtl::TBytesStream stream;
  ABitmap.SaveRasterToStream(stream, fmx::TRasterFormat::Bmp);
  return stream.Bytes();
}

void Append(rtl::TBytes& ABytes, std::uint64_t AValue, int ACount) {
  for (int i = 0; i < ACount; ++i) ABytes.push_back(rtl::Byte(AValue >> (8 * i)));
}

// A picture of 256 grey levels run-length encoded with 8 bits an index, as drawings are: each
// row runs of 1 to 64 pixels of one level, now and then an absolute run of 16 levels, then a line
// end.
rtl::TBytes RunLength8Bmp(int AWidth, int AHeight) {
  rtl::TBytes codes;
  for (int y = 0; y < AHeight; ++y) {
    for (int x = 0, run = 0; x < AWidth; ++run) {
      const int length = std::min(AWidth - x, 1 + (x * 7 + y * 3 + run * 13) % 64);
      if (run % 5 == 4 && length >= 16) {
        codes.insert(codes.end(), {0, 16});
        for (int i = 0; i < 16; ++i) codes.push_back(rtl::Byte(x + i + y));
        x += 16;
      } else {
        codes.insert(codes.end(), {rtl::Byte(length), rtl::Byte(x / 16 + y)});
        x += length;
      }
    }
    codes.insert(codes.end(), {0, rtl::Byte(y + 1 == AHeight ? 1 : 0)});
  }
  constexpr std::uint64_t kHeaders = 14 + 40, kTable = 256 * 4;
  rtl::TBytes file{'B', 'M'};
  Append(file, kHeaders + kTable + codes.size(), 4);
  Append(file, 0, 4);
  Append(file, kHeaders + kTable, 4);
  for (const std::uint64_t field : {40, AWidth, AHeight}) Append(file, field, 4);
  Append(file, 1, 2);
  Append(file, 8, 2);
  for (const std::uint64_t field : {std::uint64_t(1), std::uint64_t(codes.size()), std::uint64_t(0), std::uint64_t(0),
                                    std::uint64_t(256), std::uint64_t(0)})
    Append(file, field, 4);
  for (int level = 0; level < 256; ++level) Append(file, std::uint32_t(level) * 0x010101, 4);
  file.insert(file.end(), codes.begin(), codes.end());
  return file;
}

struct TFiles {
  TFiles() {
    Opaque = Picture(kSide, kSide, false);
    Translucent = Picture(kSide, kSide, true);
    Bmp24 = SavedBmp(*Opaque);
    Bmp32 = SavedBmp(*Translucent);
    Rle8 = RunLength8Bmp(kSide, kSide);
  }
  std::unique_ptr<fmx::TBitmap> Opaque, Translucent;
  rtl::TBytes Bmp24, Bmp32, Rle8;
};

TFiles& Files() {
  static TFiles files;
  return files;
}

struct TObjectUnref {
  void operator()(gpointer AObject) const { g_object_unref(AObject); }
};

// gdk-pixbuf's loader on the whole file at once, as the bitmap fed it; nil when it fails.
std::unique_ptr<GdkPixbuf, TObjectUnref> PixbufOf(const rtl::TBytes& ABmp) {
  const std::unique_ptr<GdkPixbufLoader, TObjectUnref> loader(gdk_pixbuf_loader_new_with_type("bmp", nullptr));
  const bool written = gdk_pixbuf_loader_write(loader.get(), ABmp.data(), ABmp.size(), nullptr);
  if (!gdk_pixbuf_loader_close(loader.get(), nullptr) || !written) return nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
  return std::unique_ptr<GdkPixbuf, TObjectUnref>(pixbuf ? GDK_PIXBUF(g_object_ref(pixbuf)) : nullptr);
}

std::unique_ptr<fmx::TBitmap> Loaded(const rtl::TBytes& ABmp) {
  auto bitmap = std::make_unique<fmx::TBitmap>();
  rtl::TBytesStream stream(ABmp);
  bitmap->LoadFromStream(stream);
  return bitmap;
}

// Whether both read the same picture: every alpha the same, and the colour of every opaque pixel.
bool SamePictures(const rtl::TBytes& ABmp) {
  const auto pixbuf = PixbufOf(ABmp);
  const auto bitmap = Loaded(ABmp);
  if (!pixbuf || gdk_pixbuf_get_width(pixbuf.get()) != bitmap->Width() ||
      gdk_pixbuf_get_height(pixbuf.get()) != bitmap->Height())
    return false;
  const int channels = gdk_pixbuf_get_n_channels(pixbuf.get()), stride = gdk_pixbuf_get_rowstride(pixbuf.get());
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf.get());
  fmx::TBitmapData data;
  bitmap->Map(fmx::TMapAccess::Read, data);
  bool same = true;
  for (int y = 0; y < data.Height && same; ++y)
    for (int x = 0; x < data.Width; ++x) {
      const guchar* p = pixels + std::size_t(y) * stride + std::size_t(x) * channels;
      const fmx::TAlphaColor theirs = fmx::MakeColor(p[0], p[1], p[2], channels == 4 ? p[3] : 0xFF),
                             ours = data.GetPixel(x, y);
      same = same && fmx::AlphaOf(ours) == fmx::AlphaOf(theirs) && (fmx::AlphaOf(ours) != 0xFF || ours == theirs);
    }
  bitmap->Unmap(data);
  return same;
}

// A premultiplied ARGB32 word of the bitmap's surface for a straight colour.
std::uint32_t Premultiplied(fmx::TAlphaColor AColour) {
  const std::uint32_t alpha = fmx::AlphaOf(AColour);
  const auto times = [alpha](std::uint32_t AChannel) { return (AChannel * alpha + 127) / 255; };
  return alpha == 0xFF ? AColour
                       : alpha << 24 | times(fmx::RedOf(AColour)) << 16 | times(fmx::GreenOf(AColour)) << 8 |
                             times(fmx::BlueOf(AColour));
}

// The bitmap's load as it went through gdk-pixbuf: the stream's bytes read into memory, decoded
// by gdk-pixbuf's loader, made straight colours, then premultiplied into the bitmap's surface.
void LoadThroughPixbuf(rtl::TStream& AStream, fmx::TBitmap& ABitmap) {
  rtl::TBytes bytes(std::size_t(AStream.Size() - AStream.Position()));
  AStream.ReadBuffer(bytes.data(), rtl::Int64(bytes.size()));
  const auto pixbuf = PixbufOf(bytes);
  const int width = gdk_pixbuf_get_width(pixbuf.get()), height = gdk_pixbuf_get_height(pixbuf.get());
  const int channels = gdk_pixbuf_get_n_channels(pixbuf.get()), stride = gdk_pixbuf_get_rowstride(pixbuf.get());
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf.get());
  std::vector<fmx::TAlphaColor> straight(std::size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const guchar* p = pixels + std::size_t(y) * stride + std::size_t(x) * channels;
      straight[std::size_t(y) * width + x] = fmx::MakeColor(p[0], p[1], p[2], channels == 4 ? p[3] : 0xFF);
    }
  ABitmap.SetSize(width, height);
  fmx::TBitmapData data;
  ABitmap.Map(fmx::TMapAccess::Write, data);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data.GetScanline(y));
    for (int x = 0; x < width; ++x) row[x] = Premultiplied(straight[std::size_t(y) * width + x]);
  }
  ABitmap.Unmap(data);
}

// The bitmap's save as it went through gdk-pixbuf: its straight colours as RGBA bytes to
// gdk-pixbuf's saver, whose buffer is copied and written to the stream.
void SaveThroughPixbuf(fmx::TBitmap& ABitmap, rtl::TStream& AStream) {
  const int width = ABitmap.Width(), height = ABitmap.Height();
  std::vector<fmx::TAlphaColor> straight;
  straight.reserve(std::size_t(width) * height);
  fmx::TBitmapData data;
  ABitmap.Map(fmx::TMapAccess::Read, data);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) straight.push_back(data.GetPixel(x, y));
  ABitmap.Unmap(data);
  std::vector<guchar> rgba;
  rgba.reserve(straight.size() * 4);
  for (const fmx::TAlphaColor pixel : straight)
    for (const int shift : {16, 8, 0, 24}) rgba.push_back(guchar(pixel >> shift));
  const std::unique_ptr<GdkPixbuf, TObjectUnref> pixbuf(
      gdk_pixbuf_new_from_data(rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, width, height, width * 4, nullptr, nullptr));
  gchar* buffer = nullptr;
  gsize size = 0;
  if (!gdk_pixbuf_save_to_bufferv(pixbuf.get(), &buffer, &size, "bmp", nullptr, nullptr, nullptr)) return;
  const rtl::TBytes saved(reinterpret_cast<const rtl::Byte*>(buffer),
                          reinterpret_cast<const rtl::Byte*>(buffer) + size);
  g_free(buffer);
  AStream.WriteBuffer(saved.data(), rtl::Int64(saved.size()));
}

// A load of the file from a memory stream into a new bitmap, each time.
template <class F>
void RunLoad(benchmark::State& AState, const rtl::TBytes& ABmp, F&& ALoad) {
  if (!SamePictures(ABmp)) AState.SkipWithError("the bitmap and gdk-pixbuf read different pictures");
  rtl::TBytesStream stream(ABmp);
  for (auto _ : AState) {
    fmx::TBitmap bitmap;
    stream.SetPosition(0);
    ALoad(stream, bitmap);
    benchmark::DoNotOptimize(bitmap.Surface());
  }
  AState.SetBytesProcessed(std::int64_t(AState.iterations()) * std::int64_t(ABmp.size()));
}

void LoadOurs(rtl::TStream& AStream, fmx::TBitmap& ABitmap) { ABitmap.LoadFromStream(AStream); }

void RunLoadPeer(benchmark::State& AState, const rtl::TBytes& ABmp) {
  AState.SetLabel("gdk-pixbuf");
  RunLoad(AState, ABmp, LoadThroughPixbuf);
}

void BM_BmpLoad24_Ours(benchmark::State& AState) { RunLoad(AState, Files().Bmp24, LoadOurs); }
void BM_BmpLoad24_Peer(benchmark::State& AState) { RunLoadPeer(AState, Files().Bmp24); }
void BM_BmpLoad32_Ours(benchmark::State& AState) { RunLoad(AState, Files().Bmp32, LoadOurs); }
void BM_BmpLoad32_Peer(benchmark::State& AState) { RunLoadPeer(AState, Files().Bmp32); }
void BM_BmpLoadRle8_Ours(benchmark::State& AState) { RunLoad(AState, Files().Rle8, LoadOurs); }
void BM_BmpLoadRle8_Peer(benchmark::State& AState) { RunLoadPeer(AState, Files().Rle8); }
BENCHMARK(BM_BmpLoad24_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpLoad24_Peer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpLoad32_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpLoad32_Peer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpLoadRle8_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpLoadRle8_Peer)->Unit(benchmark::kMillisecond);

// A save of the picture into a new memory stream, each time.
template <class F>
void RunSave(benchmark::State& AState, fmx::TBitmap& APicture, F&& ASave) {
  for (auto _ : AState) {
    rtl::TBytesStream stream;
    ASave(APicture, stream);
    benchmark::DoNotOptimize(stream.Size());
  }
}

void SaveOurs(fmx::TBitmap& APicture, rtl::TStream& AStream) {
  APicture.SaveRasterToStream(AStream, fmx::TRasterFormat::Bmp);
}

void RunSavePeer(benchmark::State& AState, fmx::TBitmap& APicture) {
  AState.SetLabel("gdk-pixbuf");
  RunSave(AState, APicture, SaveThroughPixbuf);
}

void BM_BmpSave24_Ours(benchmark::State& AState) { RunSave(AState, *Files().Opaque, SaveOurs); }
void BM_BmpSave24_Peer(benchmark::State& AState) { RunSavePeer(AState, *Files().Opaque); }
void BM_BmpSave32_Ours(benchmark::State& AState) { RunSave(AState, *Files().Translucent, SaveOurs); }
void BM_BmpSave32_Peer(benchmark::State& AState) { RunSavePeer(AState, *Files().Translucent); }
BENCHMARK(BM_BmpSave24_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpSave24_Peer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpSave32_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpSave32_Peer)->Unit(benchmark::kMillisecond);

// 1x, 10x and 100x the pixels (1000 pixels a row): the cost per pixel should stay flat.
void BM_BmpLoad32_Scale(benchmark::State& AState) {
  RunLoad(AState, SavedBmp(*Picture(1000, int(AState.range(0) / 1000), true)), LoadOurs);
}
void BM_BmpLoadRle8_Scale(benchmark::State& AState) {
  RunLoad(AState, RunLength8Bmp(1000, int(AState.range(0) / 1000)), LoadOurs);
}
void BM_BmpSave32_Scale(benchmark::State& AState) {
  RunSave(AState, *Picture(1000, int(AState.range(0) / 1000), true), SaveOurs);
}
BENCHMARK(BM_BmpLoad32_Scale)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpLoadRle8_Scale)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BmpSave32_Scale)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
