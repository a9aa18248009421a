#pragma once
// Shared by the bitmap tests: a fake SVG importer registered for the duration of a test,
// and small solid-colour bitmaps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/FMX.VKOZRLTypes.h"
#include "rtl/Streams.h"
#include "rtl/Utf8.h"

namespace bitmaptest {

// Remembers its text; it "has elements" when the text holds "<rect", and then renders a
// 4 x 3 bitmap of the colour named by the text ("blue" or red).
class TFakeSVGImport : public vkozrl::TVKOZRLSVGImport {
  RTL_CLASS(TFakeSVGImport, vkozrl::TVKOZRLSVGImport)

 public:
  static inline int DrawCalls = 0;
  static inline bool LastDrawNative = true;
  static inline vkozrl::TVKOZRLGraphics* LastGraphics = nullptr;
  static inline vkozrl::TRectF LastRect;
  static inline bool LastRecreateGraphics = false;

  std::u16string Text;

  bool HasElements() override { return Text.find(u"<rect") != std::u16string::npos; }
  rtl::Integer ElementCount() override { return HasElements() ? 1 : 0; }
  fmx::TBitmap* GenerateBitmap(rtl::Single, rtl::Single) override {
    if (!HasElements()) return nullptr;
    FRendering = std::make_unique<fmx::TBitmap>(4, 3);
    FRendering->Clear(Text.find(u"blue") != std::u16string::npos ? fmx::TAlphaColors::Blue : fmx::TAlphaColors::Red);
    return FRendering.get();
  }
  void Clear() override { Text.clear(); }
  void Draw(fmx::TCanvas*, const vkozrl::TRectF&, bool ANative) override {
    ++DrawCalls;
    LastDrawNative = ANative;
  }
  bool Draw(vkozrl::TVKOZRLGraphics* AGraphics, const vkozrl::TRectF& ARect, bool ANative,
            bool ARecreateGraphics) override {
    ++DrawCalls;
    LastGraphics = AGraphics;
    LastRect = ARect;
    LastDrawNative = ANative;
    LastRecreateGraphics = ARecreateGraphics;
    return true;
  }
  void LoadFromText(const rtl::String& AText) override { Text = AText; }
  void LoadFromFile(const rtl::String&) override {}
  void LoadFromStream(rtl::TStream& AStream) override {
    rtl::TBytes bytes(size_t(AStream.Size() - AStream.Position()));
    AStream.ReadBuffer(bytes.data(), rtl::Int64(bytes.size()));
    Text = rtl::Utf8ToString(bytes);
  }
  void SaveToStream(rtl::TStream& AStream) override {
    const std::string utf8 = rtl::StringToUtf8(Text);
    AStream.WriteBuffer(utf8.data(), rtl::Int64(utf8.size()));
  }
  void SaveToFile(const rtl::String&) override {}

 private:
  std::unique_ptr<fmx::TBitmap> FRendering;
};

inline const std::u16string kRedSVG = u"<svg width=\"4\" height=\"3\"><rect fill=\"red\"/></svg>";
inline const std::u16string kBlueSVG = u"<svg width=\"4\" height=\"3\"><rect fill=\"blue\"/></svg>";

// Installs the fake importer for each test; the one before comes back afterwards.
class WithFakeImporter : public ::testing::Test {
 private:
  const vkozrl::TVKOZRLSVGImportClassScope FImporter{TFakeSVGImport::Class()};
};

inline std::unique_ptr<fmx::TBitmap> SolidBitmap(fmx::TAlphaColor AColor, int AWidth = 2, int AHeight = 2) {
  auto bitmap = std::make_unique<fmx::TBitmap>(AWidth, AHeight);
  bitmap->Clear(AColor);
  return bitmap;
}

inline fmx::TAlphaColor PixelAt(fmx::TBitmap& ABitmap, int X, int Y) {
  fmx::TBitmapData data;
  if (!ABitmap.Map(fmx::TMapAccess::Read, data)) return 0;
  const fmx::TAlphaColor color = data.GetPixel(X, Y);
  ABitmap.Unmap(data);
  return color;
}

inline std::string StreamText(rtl::TMemoryStream& AStream) {
  return std::string(reinterpret_cast<const char*>(AStream.Memory()), size_t(AStream.Size()));
}

// PNG bytes of a solid bitmap.
inline void WritePng(rtl::TStream& AStream, fmx::TAlphaColor AColor, int AWidth = 2, int AHeight = 2) {
  SolidBitmap(AColor, AWidth, AHeight)->SaveRasterToStream(AStream);
  AStream.SetPosition(0);
}

}  // namespace bitmaptest
