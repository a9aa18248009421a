// The library's bitmap with optional SVG content, its helper functions and the
// registration of the SVG importer class.
#include "foundation/FMX.VKOZRLTypes.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "platform/ui/Canvas.h"
#include "rtl/Filer.h"
#include "rtl/ModuleStartup.h"
#include "rtl/StringFunctions.h"

namespace vkozrl {
namespace {

// The importer class used by NeedSVG; Exchange hands back the previous class, so a caller can put
// it back later.
constinit rtl::TServiceSlot<TVKOZRLSVGImportClass> gSVGImportClass;

// Start-up and shut-down run on the main thread, so the count needs no lock.
int BitmapInitCount = 0;

// Whether the first byte after an optional UTF-8 byte order mark and blanks opens a tag,
// as SVG text does. The stream position is kept.
bool StartsWithMarkup(rtl::TStream& AStream) {
  // Every exit path seeks back to this position, so the later loader reads the same bytes as the
  // probe.
  const rtl::Int64 start = AStream.Position();
  rtl::Byte b = 0;
  bool found = false;
  bool first = true;
  while (AStream.Read(&b, 1) == 1) {
    // A 0xEF byte counts as a byte order mark only as the very first byte; any later 0xEF is
    // treated as an ordinary byte and gives false.
    if (first && b == 0xEF) {
      rtl::Byte rest[2] = {};
      // A short or wrong mark ends the probe with false. For example, EF BB BF 20 3C skips the
      // mark, skips the space and finds '<', so the result is true.
      if (AStream.Read(rest, 2) != 2 || rest[0] != 0xBB || rest[1] != 0xBF) break;
      first = false;
      continue;
    }
    first = false;
    if (b == ' ' || b == '\t' || b == '\r' || b == '\n') continue;
    found = b == '<';
    break;
  }
  AStream.SetPosition(start);
  return found;
}

}  // namespace

// ---- Importer registration ----

void TVKOZRLSVGImport::PublishProperties(rtl::TPublisher<TVKOZRLSVGImport>& P) {
  using T = TVKOZRLSVGImport;
  // These publish the importer's settings to the streaming system; the three colours carry
  // AlphaColorTypeInfo so they are handled as alpha colours, not as plain integers.
  P.Property(u"GrayScale", &T::FGrayScale, &T::FGrayScale);
  P.Property(u"CustomFillColor", &T::FCustomFillColor, &T::FCustomFillColor, AlphaColorTypeInfo());
  P.Property(u"CustomStrokeColor", &T::FCustomStrokeColor, &T::FCustomStrokeColor, AlphaColorTypeInfo());
  P.Property(u"TintColor", &T::FTintColor, &T::FTintColor, AlphaColorTypeInfo());
  P.Property(u"CustomOpacity", &T::FCustomOpacity, &T::FCustomOpacity);
  P.Property(u"RotationAngle", &T::FRotationAngle, &T::FRotationAngle);
}

TVKOZRLSVGImportClass SetSVGImportClass(TVKOZRLSVGImportClass AClass) { return gSVGImportClass.Exchange(AClass); }

TVKOZRLSVGImportClass GetSVGImportClass() { return gSVGImportClass.Get(); }

// ---- TVKOZRLBitmap ----

TVKOZRLBitmap::~TVKOZRLBitmap() = default;

std::unique_ptr<TVKOZRLBitmap> TVKOZRLBitmap::CreateFromStream(rtl::TStream& AStream) {
  // rtl::New runs the matching Create overload, so a load failure surfaces here as an exception
  // and the caller never receives a half-built bitmap.
  return std::unique_ptr<TVKOZRLBitmap>(rtl::New<TVKOZRLBitmap>(AStream));
}

std::unique_ptr<TVKOZRLBitmap> TVKOZRLBitmap::CreateFromFile(const rtl::String& AFileName) {
  return std::unique_ptr<TVKOZRLBitmap>(rtl::New<TVKOZRLBitmap>(AFileName));
}

void TVKOZRLBitmap::Create(rtl::TStream& AStream) {
  // The base must exist before loading, because LoadFromStream assigns into it.
  inherited::Create();
  LoadFromStream(AStream);
}

void TVKOZRLBitmap::Create(const rtl::String& AFileName) {
  inherited::Create();
  LoadFromFile(AFileName);
}

// True only when an importer exists and it parsed at least one element; an importer that holds
// nothing counts as no SVG here.
bool TVKOZRLBitmap::HasSVG() const { return FSVG && FSVG->HasElements(); }

void TVKOZRLBitmap::Draw(fmx::TCanvas* ACanvas, const TRectF& ARect) {
  if (HasSVG()) {
    // SVG content is drawn from its vector source into ARect, rather than by stretching the cached
    // rendering.
    FSVG->Draw(ACanvas, ARect, false);
    return;
  }
  // The whole bitmap is scaled into ARect at full opacity.
  ACanvas->DrawBitmap(*this, TRectF(0, 0, rtl::Single(Width()), rtl::Single(Height())), ARect, 1.0f, false);
}

void TVKOZRLBitmap::LoadFromStream(rtl::TStream& Stream) {
  // Nothing to read, as a failed download brings: an empty bitmap, like SVG text without
  // elements, so that callers can load whatever came back.
  if (Stream.Position() >= Stream.Size()) {
    // Assign with nil takes the raster branch of Assign, which drops any SVG importer along with
    // the pixels.
    Assign(nullptr);
  } else if (!TVKOZRLUtils::GetImageType(Stream, false).empty()) {
    LoadRasterIntoBitmap(*this, Stream);
  } else if (StartsWithMarkup(Stream)) {
    LoadSVGFromStream(Stream);
  } else {
    throw fmx::EBitmapLoadingFailed(u"TVKOZRLBitmap: the data is neither a known raster image nor SVG text");
  }
}

void TVKOZRLBitmap::LoadFromFile(const rtl::String& AFileName) {
  // The file is opened read-only and closed when the stream leaves scope, even if loading throws.
  rtl::TFileStream file(AFileName, rtl::fmOpenRead);
  LoadFromStream(file);
}

void TVKOZRLBitmap::LoadFromBase64(const rtl::String& ABase64) {
  TVKOZRLUtils::LoadBitmapFromBase64(ABase64, *this, false);
}

void TVKOZRLBitmap::LoadFromSVG(const rtl::String& ASVG) { LoadSVGFromText(ASVG); }

void TVKOZRLBitmap::SaveToStream(rtl::TStream& Stream) {
  // This tests the importer itself, not HasSVG, so an importer that holds no elements still writes
  // SVG text instead of pixels.
  if (FSVG)
    FSVG->SaveToStream(Stream);
  else
    SaveRasterToStream(Stream);
}

void TVKOZRLBitmap::SaveToFile(const rtl::String& AFilename) {
  // The bitmap is written through the stream that SaveFileAtomically passes to the callback.
  rtl::SaveFileAtomically(AFilename, [this](rtl::TStream& file) { SaveToStream(file); });
}

rtl::String TVKOZRLBitmap::SaveToBase64() { return TVKOZRLUtils::SaveBitmapToBase64(*this, false); }

void TVKOZRLBitmap::Assign(rtl::TPersistent* Source) {
  auto* source = rtl::AsOrNil<TVKOZRLBitmap>(Source);
  // Self-assignment returns at once; this matters here because the raster path would move FSVG
  // away.
  if (source == this) return;
  if (source && source->FSVG) {
    // Pixels are copied first; the source's SVG text is then saved and reloaded into this bitmap's
    // own importer, and the reload renders the pixels again.
    inherited::Assign(Source);
    rtl::TMemoryStream text;
    source->FSVG->SaveToStream(text);
    text.SetPosition(0);
    LoadSVGFromStream(text);
    return;
  }
  // Raster content: the SVG goes before the pixels come, so that the change event sees
  // the new state; it comes back when the source cannot be assigned.
  std::unique_ptr<TVKOZRLSVGImport> previous = std::move(FSVG);
  try {
    // A nil source, a plain TBitmap or a raster-only bitmap all take this path; FSVG stays empty
    // unless the base Assign throws.
    inherited::Assign(Source);
  } catch (...) {
    FSVG = std::move(previous);
    throw;
  }
}

void TVKOZRLBitmap::DefineProperties(rtl::TFiler* Filer) {
  inherited::DefineProperties(Filer);
  // Exactly one of the two properties is stored: SVG when HasSVG is true, PNG only for a non-empty
  // bitmap without SVG. Reading the SVG property goes through LoadFromStream, so it also accepts
  // raster data.
  Filer->DefineBinaryProperty(
      u"SVG", [this](rtl::TStream& Stream) { LoadFromStream(Stream); },
      [this](rtl::TStream& Stream) { SaveToStream(Stream); }, HasSVG());
  // Pixels that no SVG text brings back: without them a stored copy comes back empty.
  Filer->DefineBinaryProperty(
      u"PNG", [this](rtl::TStream& Stream) { LoadRasterIntoBitmap(*this, Stream); },
      [this](rtl::TStream& Stream) { SaveRasterToStream(Stream); }, !HasSVG() && !IsEmpty());
}

TVKOZRLSVGImport& TVKOZRLBitmap::NeedSVG() {
  // The importer is created on first need and then reused for every later SVG load.
  if (!FSVG) {
    const TVKOZRLSVGImportClass importClass = GetSVGImportClass();
    // SVG loading depends on SetSVGImportClass having been called; raster loading does not need
    // it.
    if (!importClass)
      throw rtl::EInvalidOperation(u"TVKOZRLBitmap: cannot read SVG content, no SVG importer is registered");
    FSVG.reset(importClass.Create());
  }
  return *FSVG;
}

void TVKOZRLBitmap::LoadSVGFromStream(rtl::TStream& AStream) {
  NeedSVG().LoadFromStream(AStream);
  TakeRendering();
}

void TVKOZRLBitmap::LoadSVGFromText(const rtl::String& ASVG) {
  NeedSVG().LoadFromText(ASVG);
  TakeRendering();
}

// Only the pixels are replaced, through the base Assign, so FSVG survives. Both callers reach this
// after NeedSVG, so FSVG is never nil here.
void TVKOZRLBitmap::TakeRendering() { inherited::Assign(FSVG->GenerateBitmap(-1, -1)); }

void LoadRasterIntoBitmap(fmx::TBitmap& ABitmap, rtl::TStream& AStream) {
  auto* bitmap = rtl::AsOrNil<TVKOZRLBitmap>(&ABitmap);
  if (!bitmap) {
    // A plain TBitmap has no SVG to drop, so it decodes directly.
    ABitmap.LoadRasterFromStream(AStream);
    return;
  }
  // Decoded aside so that a failure leaves everything as it was and the one change
  // event comes after the SVG is gone.
  fmx::TBitmap decoded;
  // A decoding failure throws before the target is touched.
  decoded.LoadRasterFromStream(AStream);
  // The target's scale is carried over so that the pixels do not change its logical size.
  decoded.SetBitmapScale(bitmap->BitmapScale());
  bitmap->FSVG.reset();
  // The base-class Assign is called by name; the TVKOZRLBitmap override would move FSVG around
  // again.
  bitmap->fmx::TBitmap::Assign(&decoded);
}

// ---- Helper functions ----

namespace TVKOZRLBitmapHelper {

void LoadFromSVG(fmx::TBitmap& Self, const rtl::String& ASVG) {
  rtl::TStringStream text(ASVG);
  // LoadFromStream reads from the current position and treats position equal to size as empty
  // data, so the stream is rewound first.
  text.SetPosition(0);
  // The text then goes through the same raster-or-markup detection as any other stream.
  rtl::As<TVKOZRLBitmap>(&Self)->LoadFromStream(text);
}

void LoadFromBase64(fmx::TBitmap& Self, const rtl::String& ABase64) {
  TVKOZRLUtils::LoadBitmapFromBase64(ABase64, Self, false);
}

void LoadFromURL(fmx::TBitmap& Self, const rtl::String& AURL) {
  const rtl::String upper = rtl::UpperCase(AURL);
  if (upper.starts_with(u"HTTP://") || upper.starts_with(u"HTTPS://")) {
    const std::unique_ptr<rtl::TMemoryStream> image = TVKOZRLUtils::DownloadImage(AURL);
    // An empty download returns here and leaves the bitmap unchanged; it is not cleared the way
    // LoadFromStream clears an empty stream.
    if (image->Size() == 0) return;
    image->SetPosition(0);
    rtl::As<TVKOZRLBitmap>(&Self)->LoadFromStream(*image);
    return;
  }
  // Any other string is opened as a file path and read only as raster data.
  rtl::TFileStream file(AURL, rtl::fmOpenRead);
  LoadRasterIntoBitmap(Self, file);
}

void LoadFromResource(fmx::TBitmap& Self, const rtl::String& AResourceName) {
  LoadFromResource(Self, AResourceName, TVKOZRLUtils::GetHInstance());
}

void LoadFromResource(fmx::TBitmap& Self, const rtl::String& AResourceName, rtl::HMODULE AInstance) {
  const std::unique_ptr<rtl::TResourceStream> resource = TVKOZRLUtils::GetResourceStream(AResourceName, AInstance);
  // A missing resource leaves the bitmap unchanged.
  if (!resource) return;
  // Only a TVKOZRLBitmap gets the full detection, SVG included; any other bitmap reads raster data
  // only.
  if (auto* bitmap = rtl::AsOrNil<TVKOZRLBitmap>(&Self))
    bitmap->LoadFromStream(*resource);
  else
    LoadRasterIntoBitmap(Self, *resource);
}

rtl::String SaveToBase64(fmx::TBitmap& Self) { return TVKOZRLUtils::SaveBitmapToBase64(Self, false); }

std::unique_ptr<TVKOZRLBitmap> CreateFromURL(const rtl::String& AURL) {
  auto bitmap = std::make_unique<TVKOZRLBitmap>();
  // The bitmap is returned even when nothing was loaded, so a failed URL gives an empty bitmap,
  // not nil.
  LoadFromURL(*bitmap, AURL);
  return bitmap;
}

std::unique_ptr<TVKOZRLBitmap> CreateFromBase64(const rtl::String& ABase64) {
  auto bitmap = std::make_unique<TVKOZRLBitmap>();
  bitmap->LoadFromBase64(ABase64);
  return bitmap;
}

std::unique_ptr<TVKOZRLBitmap> CreateFromSVG(const rtl::String& ASVG) {
  auto bitmap = std::make_unique<TVKOZRLBitmap>();
  bitmap->LoadFromSVG(ASVG);
  return bitmap;
}

std::unique_ptr<TVKOZRLBitmap> CreateFromResource(const rtl::String& AResourceName) {
  return CreateFromResource(AResourceName, TVKOZRLUtils::GetHInstance());
}

std::unique_ptr<TVKOZRLBitmap> CreateFromResource(const rtl::String& AResourceName, rtl::HMODULE AInstance) {
  auto bitmap = std::make_unique<TVKOZRLBitmap>();
  LoadFromResource(*bitmap, AResourceName, AInstance);
  return bitmap;
}

}  // namespace TVKOZRLBitmapHelper

bool IsBitmapEmpty(const fmx::TBitmap* ABitmap) {
  const fmx::TBitmap* bitmap = BitmapToDrawBitmap(const_cast<fmx::TBitmap*>(ABitmap));
  // A nil pointer counts as empty.
  return !bitmap || bitmap->IsEmpty();
}

fmx::TBitmap* BitmapToDrawBitmap(fmx::TBitmap* ABitmap) { return ABitmap; }

// ---- Module start-up ----

void InitializeVKOZRLTypes() {
  // Only the first of several initialisations installs the factory. After two calls to Initialize
  // and one to Finalize, the factory is still set.
  if (BitmapInitCount++ == 0) SetTextureFactory([]() -> fmx::TBitmap* { return new TVKOZRLBitmap(); });
}

void FinalizeVKOZRLTypes() {
  // A Finalize with no matching Initialize does nothing, so the count never goes below zero.
  if (BitmapInitCount == 0) return;
  if (--BitmapInitCount == 0) SetTextureFactory(nullptr);
}

RTL_MODULE_STARTUP(types, InitializeVKOZRLTypes)

}  // namespace vkozrl
