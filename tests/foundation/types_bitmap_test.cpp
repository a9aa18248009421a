// The library bitmap's SVG/raster state machine, with a fake SVG importer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "foundation/BitmapTestSupport.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "platform/ui/Canvas.h"
#include "rtl/Base64.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Component.h"
#include "rtl/Exceptions.h"
#include "rtl/Filer.h"
#include "support/Colours.h"
#include "support/FileReplacement.h"
#include "support/TempDir.h"

namespace {

using namespace bitmaptest;
using vkozrl::TVKOZRLBitmap;

class BitmapSVG : public WithFakeImporter {};

TEST_F(BitmapSVG, LoadFromSVGHoldsTheImporterAndItsRendering) {
  TVKOZRLBitmap bitmap;
  // The size and colour checked below come from the fake importer's rendering of kRedSVG.
  bitmap.LoadFromSVG(kRedSVG);
  ASSERT_TRUE(bitmap.HasSVG());
  EXPECT_EQ(static_cast<TFakeSVGImport*>(bitmap.SVG())->Text, kRedSVG);
  EXPECT_EQ(bitmap.Width(), 4);
  EXPECT_EQ(bitmap.Height(), 3);
  EXPECT_COLOUR_EQ(PixelAt(bitmap, 0, 0), fmx::TAlphaColors::Red);
}

TEST_F(BitmapSVG, SVGWithoutElementsLeavesAnEmptyBitmap) {
  TVKOZRLBitmap bitmap;
  // An importer is kept even though nothing renders, so HasSVG means more than SVG() being
  // non-null.
  bitmap.LoadFromSVG(u"<svg/>");
  EXPECT_NE(bitmap.SVG(), nullptr);
  EXPECT_FALSE(bitmap.HasSVG());
  EXPECT_TRUE(bitmap.IsEmpty());
}

TEST_F(BitmapSVG, StreamOfMarkupLoadsAsSVGAndRasterStreamDropsIt) {
  TVKOZRLBitmap bitmap;
  // A byte-order mark, a space and a line break before the markup must not stop the stream from
  // being recognised as SVG.
  rtl::TStringStream svg(u"\uFEFF \r\n" + kRedSVG);
  bitmap.LoadFromStream(svg);
  ASSERT_TRUE(bitmap.HasSVG());

  rtl::TMemoryStream png;
  WritePng(png, fmx::TAlphaColors::Lime, 5, 6);
  // A raster stream removes the importer itself, not only the SVG content.
  bitmap.LoadFromStream(png);
  EXPECT_EQ(bitmap.SVG(), nullptr);
  EXPECT_EQ(bitmap.Width(), 5);
  EXPECT_COLOUR_EQ(PixelAt(bitmap, 1, 1), fmx::TAlphaColors::Lime);
}

TEST_F(BitmapSVG, ReloadKeepsTheImporterAndItsSettings) {
  TVKOZRLBitmap bitmap;
  bitmap.LoadFromSVG(kRedSVG);
  vkozrl::TVKOZRLSVGImport* importer = bitmap.SVG();
  importer->SetTintColor(fmx::TAlphaColors::Navy);
  rtl::TStringStream svg(kBlueSVG);
  // Reloading SVG reuses the same importer object, so settings made on it, such as the tint,
  // survive. The pixel shows the new text's colour.
  bitmap.LoadFromStream(svg);
  EXPECT_EQ(bitmap.SVG(), importer);
  EXPECT_COLOUR_EQ(importer->TintColor(), fmx::TAlphaColors::Navy);
  EXPECT_COLOUR_EQ(PixelAt(bitmap, 0, 0), fmx::TAlphaColors::Blue);
}

TEST_F(BitmapSVG, ChangeEventSeesTheNewContent) {
  TVKOZRLBitmap bitmap;
  bitmap.LoadFromSVG(kRedSVG);
  bool svgAtChange = true;
  // The handler reads the state while the event runs, so the importer must already be gone when
  // OnChange fires, for a raster load and for Assign alike.
  bitmap.SetOnChange([&](rtl::TObject*) { svgAtChange = bitmap.SVG() != nullptr; });
  rtl::TMemoryStream png;
  WritePng(png, fmx::TAlphaColors::Lime);
  bitmap.LoadFromStream(png);
  EXPECT_FALSE(svgAtChange);

  bitmap.LoadFromSVG(kRedSVG);
  // The flag is reset after LoadFromSVG, so only the event from Assign decides the check.
  svgAtChange = true;
  bitmap.Assign(SolidBitmap(fmx::TAlphaColors::Lime).get());
  EXPECT_FALSE(svgAtChange);
}

TEST_F(BitmapSVG, AssignOfAnUnsupportedSourceKeepsTheSVG) {
  TVKOZRLBitmap bitmap;
  bitmap.LoadFromSVG(kRedSVG);
  vkozrl::TVKOZRLMargins margins;
  // Margins are not a bitmap source. Assign raises a conversion error and the SVG must survive it.
  EXPECT_THROW(bitmap.Assign(&margins), rtl::EConvertError);
  EXPECT_TRUE(bitmap.HasSVG());
}

// Bytes that are neither a decodable raster image nor markup.
class BitmapUnknownBytes : public WithFakeImporter, public ::testing::WithParamInterface<std::string> {};

TEST_P(BitmapUnknownBytes, RaiseAndLeaveTheBitmapAsItWas) {
  TVKOZRLBitmap bitmap;
  bitmap.LoadFromSVG(kRedSVG);
  rtl::TMemoryStream data;
  // Writing leaves the position at the end, so it is moved back to 0 before loading.
  data.WriteBuffer(GetParam().data(), rtl::Int64(GetParam().size()));
  data.SetPosition(0);
  EXPECT_THROW(bitmap.LoadFromStream(data), fmx::EBitmapLoadingFailed);
  EXPECT_TRUE(bitmap.HasSVG());
  EXPECT_EQ(bitmap.Width(), 4);
}

// The byte sets are text, binary data with embedded zero bytes (the explicit length 6 keeps them),
// a GIF header cut short, and a PNG signature followed by junk.
INSTANTIATE_TEST_SUITE_P(Table, BitmapUnknownBytes,
                         ::testing::Values(std::string("plain text"), std::string("\0\1\2\3xy", 6),
                                           std::string("GIF89a\1\0\1\0"), std::string("\x89PNG damaged")));

// A failed download hands over an empty stream, also one already read to its end.
TEST_F(BitmapSVG, NothingLeftInTheStreamEmptiesTheBitmap) {
  // An empty stream, and a stream whose position is already at its end, must both count as nothing
  // to read.
  for (const bool readToEnd : {false, true}) {
    TVKOZRLBitmap bitmap;
    bitmap.LoadFromSVG(kRedSVG);
    int changes = 0;
    bitmap.SetOnChange([&](rtl::TObject*) { ++changes; });
    rtl::TMemoryStream data;
    if (readToEnd) {
      WritePng(data, fmx::TAlphaColors::Lime);
      // Every PNG byte sits behind the read position.
      data.SetPosition(data.Size());
    }
    // This load does not raise. It empties the bitmap, drops the importer and fires exactly one
    // change.
    bitmap.LoadFromStream(data);
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_EQ(bitmap.SVG(), nullptr);
    EXPECT_EQ(changes, 1);
  }
}

TEST(BitmapWithoutImporter, SVGContentRaisesAClearError) {
  TVKOZRLBitmap bitmap;
  // With no importer registered, both ways of loading SVG raise EInvalidOperation, and neither
  // leaves an importer behind.
  EXPECT_THROW(bitmap.LoadFromSVG(kRedSVG), rtl::EInvalidOperation);
  rtl::TStringStream svg(kRedSVG);
  EXPECT_THROW(bitmap.LoadFromStream(svg), rtl::EInvalidOperation);
  EXPECT_EQ(bitmap.SVG(), nullptr);
}

TEST_F(BitmapSVG, AssignOfAnSVGBitmapGivesAnOwnImporterWithTheTextOnly) {
  TVKOZRLBitmap source;
  source.LoadFromSVG(kBlueSVG);
  source.SVG()->SetGrayScale(true);
  TVKOZRLBitmap target;
  // Assign gives the target its own importer, made from the source's text only. Settings such as
  // GrayScale are not copied, so the target's stays false.
  target.Assign(&source);
  ASSERT_TRUE(target.HasSVG());
  EXPECT_NE(target.SVG(), source.SVG());
  EXPECT_EQ(static_cast<TFakeSVGImport*>(target.SVG())->Text, kBlueSVG);
  EXPECT_FALSE(target.SVG()->GrayScale());
  EXPECT_COLOUR_EQ(PixelAt(target, 0, 0), fmx::TAlphaColors::Blue);
}

TEST_F(BitmapSVG, AssignOfRasterContentDropsTheSVG) {
  TVKOZRLBitmap raster;
  raster.Assign(SolidBitmap(fmx::TAlphaColors::Lime).get());
  const std::unique_ptr<fmx::TBitmap> plain = SolidBitmap(fmx::TAlphaColors::Yellow);
  TVKOZRLBitmap empty;
  // The sources are a library raster bitmap, a plain platform bitmap, an empty library bitmap and
  // null. Each one must clear the SVG.
  for (rtl::TPersistent* source : {static_cast<rtl::TPersistent*>(&raster), static_cast<rtl::TPersistent*>(plain.get()),
                                   static_cast<rtl::TPersistent*>(&empty), static_cast<rtl::TPersistent*>(nullptr)}) {
    TVKOZRLBitmap bitmap;
    bitmap.LoadFromSVG(kRedSVG);
    bitmap.Assign(source);
    EXPECT_EQ(bitmap.SVG(), nullptr);
  }
}

TEST_F(BitmapSVG, AssignOfItselfKeepsEverything) {
  TVKOZRLBitmap bitmap;
  bitmap.LoadFromSVG(kRedSVG);
  vkozrl::TVKOZRLSVGImport* importer = bitmap.SVG();
  // Assigning a bitmap to itself must neither drop nor replace its importer.
  bitmap.Assign(&bitmap);
  EXPECT_EQ(bitmap.SVG(), importer);
  EXPECT_TRUE(bitmap.HasSVG());
}

TEST_F(BitmapSVG, LoadFromBase64DropsTheSVG) {
  TVKOZRLBitmap bitmap;
  bitmap.LoadFromSVG(kRedSVG);
  // A plain platform bitmap's base64 form loads as raster content over the SVG.
  bitmap.LoadFromBase64(vkozrl::TVKOZRLBitmapHelper::SaveToBase64(*SolidBitmap(fmx::TAlphaColors::Lime)));
  EXPECT_EQ(bitmap.SVG(), nullptr);
  EXPECT_COLOUR_EQ(PixelAt(bitmap, 0, 0), fmx::TAlphaColors::Lime);
}

TEST_F(BitmapSVG, SaveWritesSVGTextWhateverTheFileName) {
  TVKOZRLBitmap bitmap;
  bitmap.LoadFromSVG(kRedSVG);
  testsupport::TempDir dir;
  // The file name says PNG, but the bytes written are the SVG text in UTF-8.
  bitmap.SaveToFile(rtl::Utf8ToString(dir.File("picture.png")));
  EXPECT_EQ(testsupport::ReadFileBytes(dir.File("picture.png")), rtl::StringToUtf8(kRedSVG));

  auto loaded = TVKOZRLBitmap::CreateFromFile(rtl::Utf8ToString(dir.File("picture.png")));
  EXPECT_TRUE(loaded->HasSVG());
  // The file loads back as SVG, and GetImageType reports no raster type for it.
  EXPECT_EQ(vkozrl::TVKOZRLUtils::GetImageType(*loaded, false), u"");
}

// Every kind of content saves over an existing file by replacing it; an empty bitmap has
// nothing to save and must leave the old file alone.
TEST_F(BitmapSVG, SaveToFileReplacesTheFileOrLeavesItUnchanged) {
  // Builds a callback that fills a fresh bitmap and saves it to the path it is given. AFill is
  // captured by value, so the callback does not depend on the argument's lifetime.
  const auto saver = [](const std::function<void(TVKOZRLBitmap&)>& AFill) {
    return [AFill](const std::string& APath) {
      TVKOZRLBitmap bitmap;
      AFill(bitmap);
      bitmap.SaveToFile(rtl::Utf8ToString(APath));
    };
  };
  EXPECT_TRUE(testsupport::SaveReplacesTheFile(
      saver([](TVKOZRLBitmap& B) { B.Assign(SolidBitmap(fmx::TAlphaColors::Lime).get()); }), "picture.png"));
  EXPECT_TRUE(testsupport::SaveReplacesTheFile(saver([](TVKOZRLBitmap& B) { B.LoadFromSVG(kRedSVG); }), "picture.svg"));
  // Saving an empty bitmap must raise EBitmapSavingFailed and leave the file that was already
  // there.
  EXPECT_TRUE(
      testsupport::FailedSaveKeepsTheFile<fmx::EBitmapSavingFailed>(saver([](TVKOZRLBitmap&) {}), "picture.png"));
}

TEST_F(BitmapSVG, HelperLoadFromSVGNeedsALibraryBitmap) {
  fmx::TBitmap plain;
  // A plain platform bitmap raises EInvalidCast, because only a library bitmap can hold SVG.
  EXPECT_THROW(vkozrl::TVKOZRLBitmapHelper::LoadFromSVG(plain, kRedSVG), rtl::EInvalidCast);
  TVKOZRLBitmap bitmap;
  vkozrl::TVKOZRLBitmapHelper::LoadFromSVG(bitmap, kRedSVG);
  EXPECT_TRUE(bitmap.HasSVG());
  EXPECT_TRUE(vkozrl::TVKOZRLBitmapHelper::CreateFromSVG(kRedSVG)->HasSVG());
}

// Collects the binary properties a bitmap defines.
class TBinaryFiler : public rtl::TFiler {
 public:
  // One recorded DefineBinaryProperty call: the property name, both stream callbacks, and whether
  // the object has data to write.
  struct TDefinition {
    rtl::String Name;
    TStreamProc Reader;
    TStreamProc Writer;
    bool HasData;
  };
  std::vector<TDefinition> Definitions;

  // DefinePropertiesOf makes the instance report its properties through the two overrides below.
  void Collect(rtl::TPersistent& Instance) { DefinePropertiesOf(Instance); }
  // Text properties are ignored; only binary ones are recorded.
  void DefineProperty(const rtl::String&, TTextReader, TTextWriter, bool) override {}
  void DefineBinaryProperty(const rtl::String& Name, TStreamProc ReadData, TStreamProc WriteData,
                            bool HasData) override {
    // The callbacks are kept, so the test can write and read through them later.
    Definitions.push_back({Name, std::move(ReadData), std::move(WriteData), HasData});
  }
};

TEST_F(BitmapSVG, FormStreamCarriesTheSVGProperty) {
  TVKOZRLBitmap source;
  TBinaryFiler rasterFiler;
  rasterFiler.Collect(source);
  // An empty bitmap stores neither its SVG nor its pixels.
  ASSERT_EQ(rasterFiler.Definitions.size(), 2u);
  EXPECT_EQ(rasterFiler.Definitions[0].Name, u"SVG");
  EXPECT_FALSE(rasterFiler.Definitions[0].HasData);
  // The tests address the properties by position, so SVG must stay first and PNG second.
  EXPECT_EQ(rasterFiler.Definitions[1].Name, u"PNG");
  EXPECT_FALSE(rasterFiler.Definitions[1].HasData);

  source.LoadFromSVG(kBlueSVG);
  TBinaryFiler writer;
  writer.Collect(source);
  ASSERT_TRUE(writer.Definitions[0].HasData);
  // The pixels are not stored when SVG is present, because reading the SVG renders them again.
  EXPECT_FALSE(writer.Definitions[1].HasData) << "the SVG brings its pixels back";
  rtl::TMemoryStream stored;
  // The SVG property's writer stores the UTF-8 text of the SVG.
  writer.Definitions[0].Writer(stored);
  EXPECT_EQ(StreamText(stored), rtl::StringToUtf8(kBlueSVG));

  TVKOZRLBitmap target;
  TBinaryFiler reader;
  reader.Collect(target);
  stored.SetPosition(0);
  // Reading the stored text into a fresh bitmap's SVG property loads and renders it.
  reader.Definitions[0].Reader(stored);
  EXPECT_TRUE(target.HasSVG());
  EXPECT_COLOUR_EQ(PixelAt(target, 0, 0), fmx::TAlphaColors::Blue);
}

TEST_F(BitmapSVG, DrawUsesTheVectorsOrThePixels) {
  fmx::TBitmap target(4, 4);
  TVKOZRLBitmap bitmap;
  bitmap.LoadFromSVG(kRedSVG);
  // The counter is static and shared by every fake importer, so it is reset before the draw.
  TFakeSVGImport::DrawCalls = 0;
  ASSERT_TRUE(target.Canvas()->BeginScene());
  bitmap.Draw(target.Canvas(), vkozrl::TRectF(0, 0, 4, 4));
  EXPECT_EQ(TFakeSVGImport::DrawCalls, 1);
  EXPECT_FALSE(TFakeSVGImport::LastDrawNative);

  TVKOZRLBitmap raster;
  raster.Assign(SolidBitmap(fmx::TAlphaColors::Lime).get());
  raster.Draw(target.Canvas(), vkozrl::TRectF(0, 0, 4, 4));
  target.Canvas()->EndScene();
  // Drawing the raster bitmap does not call the importer, so the count is still one.
  EXPECT_EQ(TFakeSVGImport::DrawCalls, 1);
  EXPECT_COLOUR_EQ(PixelAt(target, 3, 3), fmx::TAlphaColors::Lime);
}

// --- Stored forms: JSON and component streams

// A component holding a library bitmap, for the component streams that Clone goes through.
class TPictureHolder : public rtl::TComponent {
  // RTL_CLASS supplies the Class() that is registered below for Clone.
  RTL_CLASS(TPictureHolder, rtl::TComponent)

 public:
  // Publishing Picture is what lets the component stream write and read the bitmap.
  static void PublishProperties(rtl::TPublisher<TPictureHolder>& P) {
    P.Property(u"Picture", &TPictureHolder::Picture, &TPictureHolder::SetPicture);
  }
  TVKOZRLBitmap* Picture() const { return FPicture.get(); }
  // The setter copies into the owned bitmap; it does not take over Value.
  void SetPicture(TVKOZRLBitmap* Value) { FPicture->Assign(Value); }

 protected:
  // The constructor is protected, so holders are made through rtl::New.
  TPictureHolder() = default;

 private:
  // Each holder owns its own bitmap from construction onward.
  std::unique_ptr<TVKOZRLBitmap> FPicture = std::make_unique<TVKOZRLBitmap>();
};

// Copies ASource through one stored form into ACopy.
using TStoredTrip = std::function<void(fmx::TBitmap& ASource, fmx::TBitmap& ACopy)>;

struct TStoredForm {
  const char* Name;
  TStoredTrip Trip;
};

// Gives gtest the form's name to show in the parameterised test names.
void PrintTo(const TStoredForm& AForm, std::ostream* AOut) { *AOut << AForm.Name; }

class BitmapStoredForms : public WithFakeImporter, public ::testing::WithParamInterface<TStoredForm> {};

// A 3 x 2 lime picture with one blue pixel comes back pixel for pixel.
TEST_P(BitmapStoredForms, CarryRasterContent) {
  const std::unique_ptr<fmx::TBitmap> source = SolidBitmap(fmx::TAlphaColors::Lime, 3, 2);
  fmx::TBitmapData data;
  // The pixel is written while the bitmap is mapped for writing, and Unmap commits it before the
  // trip.
  ASSERT_TRUE(source->Map(fmx::TMapAccess::Write, data));
  data.SetPixel(2, 1, fmx::TAlphaColors::Blue);
  source->Unmap(data);
  fmx::TBitmap copy;
  GetParam().Trip(*source, copy);
  EXPECT_EQ(copy.Width(), 3);
  EXPECT_EQ(copy.Height(), 2);
  EXPECT_COLOUR_EQ(PixelAt(copy, 0, 0), fmx::TAlphaColors::Lime);
  EXPECT_COLOUR_EQ(PixelAt(copy, 2, 1), fmx::TAlphaColors::Blue);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BitmapStoredForms,
    ::testing::Values(
        // The texture the fill makes once the library bitmap is started.
        TStoredForm{
            "FillTextureInJSON",
            [](fmx::TBitmap& ASource, fmx::TBitmap& ACopy) {
              // While this scope lives, textures are made by this factory as library bitmaps.
              const vkozrl::TVKOZRLTextureFactoryScope textures([] { return new TVKOZRLBitmap(); });
              std::unique_ptr<vkozrl::TVKOZRLGraphicsFill> fill(rtl::New<vkozrl::TVKOZRLGraphicsFill>());
              fill->SetTexture(&ASource);
              std::unique_ptr<vkozrl::TVKOZRLGraphicsFill> read(rtl::New<vkozrl::TVKOZRLGraphicsFill>());
              // The first fill is written to JSON and read into the second, whose texture then
              // holds the copy.
              vkozrl::TVKOZRLObjectHelper(read.get()).FromJSON(vkozrl::TVKOZRLObjectHelper(fill.get()).ToJSON());
              ACopy.Assign(read->Texture());
            }},
        TStoredForm{"ScaledBitmapInJSON",
                    [](fmx::TBitmap& ASource, fmx::TBitmap& ACopy) {
                      std::unique_ptr<vkozrl::TVKOZRLScaledBitmaps> items(
                          rtl::New<vkozrl::TVKOZRLScaledBitmaps>(nullptr));
                      // The written item has scale 2 and the read item scale 1. Only the bitmap is
                      // compared afterwards.
                      vkozrl::TVKOZRLScaledBitmap* written = items->AddDrawBitmap(&ASource, 2);
                      vkozrl::TVKOZRLScaledBitmap* read = items->Add(1);
                      vkozrl::TVKOZRLObjectHelper(read).FromJSON(vkozrl::TVKOZRLObjectHelper(written).ToJSON());
                      ACopy.Assign(read->Bitmap());
                    }},
        TStoredForm{"CloneOfAComponent", [](fmx::TBitmap& ASource, fmx::TBitmap& ACopy) {
                      // The class is registered so that Clone's stream reading can find it by
                      // name.
                      rtl::RegisterClass(TPictureHolder::Class());
                      std::unique_ptr<TPictureHolder> holder(rtl::New<TPictureHolder>(nullptr));
                      holder->Picture()->Assign(&ASource);
                      const std::unique_ptr<rtl::TComponent> clone(vkozrl::TVKOZRLUtils::Clone(holder.get()));
                      // rtl::As casts the clone to TPictureHolder so its Picture can be read.
                      ACopy.Assign(rtl::As<TPictureHolder>(clone.get())->Picture());
                    }}));

// SVG content keeps the one member it always had; documents without pixels, written before
// raster content was stored, still load.
TEST_F(BitmapSVG, JSONKeepsTheSVGFormAndReadsOlderDocuments) {
  TVKOZRLBitmap svg;
  svg.LoadFromSVG(kBlueSVG);
  const std::string text = rtl::StringToUtf8(kBlueSVG);
  // The expected document holds only the SVG member: standard-alphabet base64 of the UTF-8 text,
  // with no pixel member.
  const rtl::String svgForm = u"{\"$type\":\"TVKOZRLBitmap\",\"SVG\":\"" +
                              rtl::EncodeBase64(reinterpret_cast<const rtl::Byte*>(text.data()), text.size(), false) +
                              u"\"}";
  EXPECT_EQ(vkozrl::TVKOZRLObjectHelper(&svg).ToJSON(), svgForm);

  TVKOZRLBitmap read;
  vkozrl::TVKOZRLObjectHelper(&read).FromJSON(svgForm);
  EXPECT_TRUE(read.HasSVG());
  EXPECT_COLOUR_EQ(PixelAt(read, 0, 0), fmx::TAlphaColors::Blue);

  TVKOZRLBitmap empty;
  // A document holding only $type, as older writers produced, loads as an empty bitmap.
  vkozrl::TVKOZRLObjectHelper(&empty).FromJSON(u"{\"$type\":\"TVKOZRLBitmap\"}");
  EXPECT_TRUE(empty.IsEmpty());
  // An empty bitmap writes no members besides $type.
  EXPECT_EQ(vkozrl::TVKOZRLObjectHelper(&empty).ToJSON(), u"{\"$type\":\"TVKOZRLBitmap\"}");
}

TEST(BitmapEmptiness, NilAndZeroSidedBitmapsAreEmpty) {
  EXPECT_TRUE(vkozrl::IsBitmapEmpty(nullptr));
  // A zero width makes a bitmap empty, whatever its height.
  EXPECT_TRUE(vkozrl::IsBitmapEmpty(std::make_unique<fmx::TBitmap>(0, 10).get()));
  EXPECT_FALSE(vkozrl::IsBitmapEmpty(std::make_unique<fmx::TBitmap>(1, 1).get()));
  // A null bitmap converts to null rather than raising.
  EXPECT_EQ(vkozrl::BitmapToDrawBitmap(nullptr), nullptr);
}

// The module's start-up ran before main: fills make library bitmaps with no call. The pair a
// caller makes only counts; the finalization that balances the start-up, as the program's
// end would, restores plain platform bitmaps.
TEST(BitmapModule, ItsStartUpMakesFillsUseLibraryBitmapsUntilItsLastFinalization) {
  const auto textureOfANewFill = [] {
    std::unique_ptr<vkozrl::TVKOZRLGraphicsFill> fill(rtl::New<vkozrl::TVKOZRLGraphicsFill>());
    return rtl::Is<TVKOZRLBitmap>(fill->Texture());
  };
  EXPECT_TRUE(textureOfANewFill());
  vkozrl::InitializeVKOZRLTypes();
  // A start-up and finalization pair made by a caller only counts, so fills still get library
  // bitmaps afterwards.
  vkozrl::FinalizeVKOZRLTypes();
  EXPECT_TRUE(textureOfANewFill());
  vkozrl::FinalizeVKOZRLTypes();  // balances the start-up
  // Once the start-up is balanced, a new fill's texture is no longer a library bitmap.
  EXPECT_FALSE(textureOfANewFill());
  vkozrl::FinalizeVKOZRLTypes();  // without an initialization: nothing happens
  vkozrl::InitializeVKOZRLTypes();  // as the start-up left it, for the other tests
  EXPECT_TRUE(textureOfANewFill());
}

}  // namespace
