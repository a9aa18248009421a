#pragma once
// Base types of the library: free functions over the platform's rectangle, point and
// size records, the margins and point value objects, new GUID text and character tests.
// The geometry functions keep no state; those taking a reference write only into it.
// Arithmetic runs in double and is stored as Single. "Rounded" means halves to even;
// float-to-integer conversions clamp (NaN gives 0, out-of-range values the nearest limit).
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "rtl/BaseTypes.h"
#include "rtl/Collection.h"
#include "rtl/Geometry.h"
#include "rtl/Guid.h"
#include "rtl/Interfaces.h"
#include "rtl/Json.h"
#include "rtl/Object.h"
#include "rtl/Resources.h"
#include "rtl/ServiceSlot.h"
#include "rtl/Streams.h"
#include "rtl/Value.h"

namespace vkozrl {

using rtl::TPoint;
using rtl::TPointF;
using rtl::TRect;
using rtl::TRectF;
using rtl::TSize;
using rtl::TSizeF;

// ---- Rectangle and point functions ----

bool EqualRectEx(const TRect& R1, const TRect& R2);
bool EqualRectEx(const TRectF& R1, const TRectF& R2);

// Whether R1 and R2 overlap (their intersection is not empty).
bool IntersectRectEx(const TRectF& R1, const TRectF& R2);
// The intersection into Rect; False and (0, 0, 0, 0) when it is empty (RectIsEmpty).
bool IntersectRectEx(TRectF& Rect, const TRectF& R1, const TRectF& R2);

// Moves R by DX, DY; always True. Integer coordinates saturate at the Integer range.
bool OffsetRectEx(TRect& R, rtl::Integer DX, rtl::Integer DY);
bool OffsetRectEx(TRectF& R, rtl::Single DX, rtl::Single DY);

// Grows R by DX on the left and right and DY on the top and bottom (negative shrinks).
void InflateRectEx(TRectF& R, rtl::Single DX, rtl::Single DY);

// Left <= X < Right and Top <= Y < Bottom.
bool PtInRectEx(const TRectF& R, const TPointF& P);

rtl::Integer RectWidthEx(const TRect& R);
rtl::Single RectWidthEx(const TRectF& R);
rtl::Integer RectHeightEx(const TRect& R);
rtl::Single RectHeightEx(const TRectF& R);

// Moves R into the middle of Bounds on whole-unit offsets from Bounds' top-left corner
// (half the free space, rounded; the integer form cuts toward zero). R keeps the result,
// which is also returned.
TRectF RectCenterEx(TRectF& R, TRectF Bounds);
TRect RectCenterEx(TRect& R, TRect Bounds);
// A copy of R centred in Bounds; R is unchanged.
TRectF RectCenterAtEx(const TRectF& R, const TRectF& Bounds);

// Aligns R to the device pixels of Scale (1 when Scale <= 0): the origin is truncated,
// the size rounded. PlaceBetweenPixels moves the result half a device pixel right and down.
TRectF RectSnapToPixelEx(const TRectF& R, rtl::Single Scale, bool PlaceBetweenPixels);

// R scaled by 1 / Ratio, keeping its aspect, so that one side fills Bounds, and centred
// in Bounds. Bounds without area gives R itself and Ratio 1. An R without area gives
// Ratio 0 and an empty rectangle centred in Bounds.
TRectF RectFitIntoEx(const TRectF& R, const TRectF& Bounds, rtl::Single& Ratio);
TRectF RectFitIntoEx(const TRectF& R, const TRectF& Bounds);

// (0, 0, 0, 0).
TRectF EmptyRect();
// Right <= Left or Bottom <= Top, "equal" within the default Single tolerance.
bool RectIsEmpty(const TRectF& R);
// Strict overlap: rectangles that only touch at an edge do not intersect.
bool RectIntersectsWithEx(const TRectF& R1, const TRectF& R2);

// 0 when A and B are the same within Epsilon (0 takes the default tolerance), else -1
// when A < B, else 1.
int CompareValueEx(double A, double B, double Epsilon);

TPointF CenterPointEx(const TRectF& R);
TRectF MakeRectF(rtl::Single Left, rtl::Single Top, rtl::Single Width, rtl::Single Height);
// Distance of P from the origin.
rtl::Single GetPointLength(const TPointF& P);

// Copies; float coordinates are rounded (and clamped) to integers, integers become Single.
TRect ConvertToRect(const TRect& R);
TRect ConvertToRect(const TRectF& R);
TRectF ConvertToRectF(const TRectF& R);
TRectF ConvertToRectF(const TRect& R);
TPoint ConvertToPoint(const TPoint& P);
TPoint ConvertToPoint(const TPointF& P);
TPointF ConvertToPointF(const TPointF& P);
TPointF ConvertToPointF(const TPoint& P);
TSize ConvertToSize(const TSize& S);
TSize ConvertToSize(const TSizeF& S);
TSizeF ConvertToSizeF(const TSizeF& S);
TSizeF ConvertToSizeF(const TSize& S);

// Methods added to TRectF, as free functions taking the rectangle first; Self is unchanged.
namespace TRectFHelper {
TRectF CenterAt(const TRectF& Self, const TRectF& ADesignatedArea);
TRectF SnapToPixel(const TRectF& Self, rtl::Single AScale, bool APlaceBetweenPixels);
TRectF FitInto(const TRectF& Self, const TRectF& ADesignatedArea, rtl::Single& Ratio);
TRectF FitInto(const TRectF& Self, const TRectF& ADesignatedArea);
}  // namespace TRectFHelper

// ---- GUIDs and characters ----

// A new random GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper case).
rtl::String CreateNewGUID();

// Unicode letter (category L) and number (category N: digits and other numbers).
bool CharIsLetter(rtl::Char C);
bool CharIsNumber(rtl::Char C);
bool CharIsLetterOrNumber(rtl::Char C);
// A Unicode number (so also non-ASCII digits and fractions) or one of "abcdefABCDEF".
bool CharIsHex(rtl::Char C);
// Whether C is one of Chars (empty Chars gives False).
bool CharInArray(rtl::Char C, std::u16string_view Chars);

// ---- Value types ----

enum class TVKOZRLPictureFormat : rtl::Byte { pfBMP, pfGIF, pfJPG, pfPNG, pfICO, pfTiff, pfMetaFile, pfNone };

// Property names that a JSON save skips.
using TVKOZRLObjectExcludePropertyListArray = std::vector<rtl::String>;

// ---- The object JSON facade ----
// Any object written to JSON text, files and streams and read back through its published
// properties (the form and its errors: persistence/FMX.VKOZRLPersistence.h):
//
//   String text = TVKOZRLObjectHelper(shape).ToJSON({u"Name"});
//   TVKOZRLObjectHelper(copy).FromJSON(text);
class TVKOZRLObjectHelper {
 public:
  explicit TVKOZRLObjectHelper(rtl::TObject* ASelf) : FSelf(ASelf) {}

  rtl::String ToJSON() const;
  // Without the named properties (compared ignoring case), for this call only.
  rtl::String ToJSON(const TVKOZRLObjectExcludePropertyListArray& AExcludedProperties) const;
  // Raises EVKOZRLPersistenceError naming the property that cannot take its member.
  void FromJSON(const rtl::String& Value) const;
  // The object's JSON as one line of the system log.
  void Log() const;
  // The file is replaced only when the whole text was written.
  void SaveToJSONFile(const rtl::String& AFileName) const;
  void LoadFromJSONFile(const rtl::String& AFileName) const;
  void SaveToJSONStream(rtl::TStream& AStream) const;
  void LoadFromJSONStream(rtl::TStream& AStream) const;
  // The object's JSON as a value the caller owns; raises as ToJSON does.
  std::unique_ptr<rtl::TJSONValue> ToJSONValue() const;

 private:
  rtl::TObject* FSelf;
};

// The eight JSON members as members of a class: class TShape : public rtl::TObject, public
// TVKOZRLJSONMembers<TShape>.
template <class TSelf>
class TVKOZRLJSONMembers {
 public:
  rtl::String ToJSON() { return Helper().ToJSON(); }
  rtl::String ToJSON(const TVKOZRLObjectExcludePropertyListArray& AExcludedProperties) {
    return Helper().ToJSON(AExcludedProperties);
  }
  void FromJSON(const rtl::String& Value) { Helper().FromJSON(Value); }
  void Log() { Helper().Log(); }
  void SaveToJSONFile(const rtl::String& AFileName) { Helper().SaveToJSONFile(AFileName); }
  void LoadFromJSONFile(const rtl::String& AFileName) { Helper().LoadFromJSONFile(AFileName); }
  void SaveToJSONStream(rtl::TStream& AStream) { Helper().SaveToJSONStream(AStream); }
  void LoadFromJSONStream(rtl::TStream& AStream) { Helper().LoadFromJSONStream(AStream); }

 private:
  TVKOZRLObjectHelper Helper() { return TVKOZRLObjectHelper(static_cast<TSelf*>(this)); }
};

// Each forwards to the utility class's JSON accessors.
struct TVKOZRLJSONValueHelper {
  // Path lookup ("a.b[0]"); nil when a step is missing or AValue is nil.
  static rtl::TJSONValue* Find(rtl::TJSONValue* AValue, const rtl::String& APath);
  // The member AName; nil when AValue is no object or has none.
  static rtl::TJSONValue* GetProperties(rtl::TJSONValue* AValue, const rtl::String& AName);
  // Nil when AValue is no array.
  static rtl::TJSONArray* AsArray(rtl::TJSONValue* AValue);
  // The value's plain text; empty for nil.
  static rtl::String AsString(const rtl::TJSONValue* AValue);
  static double AsDouble(const rtl::TJSONValue* AValue);
  static rtl::Integer AsInteger(const rtl::TJSONValue* AValue);
  static bool AsBoolean(const rtl::TJSONValue* AValue);
};

struct TVKOZRLJSONArrayHelper {
  // Nil for an index out of range or a nil array.
  static rtl::TJSONValue* GetValues(rtl::TJSONArray* AArray, rtl::Integer AIndex);
  // 0 for nil.
  static rtl::Integer Length(rtl::TJSONArray* AArray);
};

// An owned collection of items of class T, typed: Items(i) and the enumerator hand out T*
// (an item of another class raises rtl::EInvalidCast, an index out of range rtl::EListError).
//
//   for (TShapeItem* item : *shapes) ...
template <class T>
class TVKOZRLOwnedCollection : public rtl::TOwnedCollection {
 public:
  class TEnumerator : public rtl::TObject, public TVKOZRLJSONMembers<TEnumerator> {
   public:
    explicit TEnumerator(TVKOZRLOwnedCollection* ACollection) : FCol(ACollection) {}
    // Moves to the next item; the count is read anew on every call, so items added during
    // the loop are visited.
    bool MoveNext() {
      if (FIndex >= FCol->Count() - 1) return false;
      ++FIndex;
      return true;
    }
    T* Current() const { return FCol->Items(FIndex); }

   private:
    rtl::Integer FIndex = -1;
    TVKOZRLOwnedCollection* FCol;
  };

  T* Items(rtl::Integer Index) const { return rtl::As<T>(rtl::TOwnedCollection::Items(Index)); }
  T* Add() { return rtl::As<T>(rtl::TOwnedCollection::Add()); }
  T* Insert(rtl::Integer Index) { return rtl::As<T>(rtl::TOwnedCollection::Insert(Index)); }
  // A new enumerator, which the caller owns.
  std::unique_ptr<TEnumerator> GetEnumerator() { return std::make_unique<TEnumerator>(this); }

  // Range-for over the items, through the enumerator.
  class iterator {
   public:
    explicit iterator(std::unique_ptr<TEnumerator> AEnumerator) : FEnumerator(std::move(AEnumerator)) { Advance(); }
    T* operator*() const { return FEnumerator->Current(); }
    iterator& operator++() {
      Advance();
      return *this;
    }
    bool operator!=(std::nullptr_t) const { return FMore; }

   private:
    void Advance() { FMore = FEnumerator->MoveNext(); }
    std::unique_ptr<TEnumerator> FEnumerator;
    bool FMore = false;
  };
  iterator begin() { return iterator(GetEnumerator()); }
  std::nullptr_t end() { return nullptr; }

 protected:
  TVKOZRLOwnedCollection() = default;
};

class TVKOZRLPersistent : public rtl::TPersistent {};

// Four margins (not a rectangle) with a change notification.
class TVKOZRLMargins : public rtl::TPersistent {
  RTL_CLASS(TVKOZRLMargins, rtl::TPersistent)

 public:
  TVKOZRLMargins() = default;
  // Reads ARect's four fields as the Left, Top, Right and Bottom margins.
  explicit TVKOZRLMargins(const TRectF& ARect);

  // Left, Top, Right, Bottom (each stored when not 0), OnChange.
  static void PublishProperties(rtl::TPublisher<TVKOZRLMargins>& P);

  // Copies the margins of another TVKOZRLMargins without firing OnChange; any other
  // Source (also nullptr) is ignored.
  void Assign(rtl::TPersistent* Source) override;

  // The four margins as a record.
  TRectF Rect() const;
  // The area of R inside the margins.
  TRectF PaddingRect(const TRectF& R) const;
  // RectIsEmpty of the margins read as a rectangle (all-zero margins are empty).
  bool Empty() const;

  rtl::Single Left() const { return FLeft; }
  rtl::Single Top() const { return FTop; }
  rtl::Single Right() const { return FRight; }
  rtl::Single Bottom() const { return FBottom; }
  // Each setter fires OnChange only when the value differs from the stored one.
  void SetLeft(rtl::Single Value);
  void SetTop(rtl::Single Value);
  void SetRight(rtl::Single Value);
  void SetBottom(rtl::Single Value);

  const rtl::TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(rtl::TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  // Calls OnChange with these margins as Sender when it is assigned.
  virtual void DoChange();

 private:
  rtl::Single FRight = 0;
  rtl::Single FBottom = 0;
  rtl::Single FTop = 0;
  rtl::Single FLeft = 0;
  rtl::TNotifyEvent FOnChange;
};

// A Single point with a change notification.
class TVKOZRLPoint : public rtl::TPersistent {
 public:
  TVKOZRLPoint() = default;
  explicit TVKOZRLPoint(const TPointF& APoint);

  // Copies X and Y of another TVKOZRLPoint without firing OnChange; any other Source
  // (also nullptr) is ignored.
  void Assign(rtl::TPersistent* Source) override;

  rtl::Single X() const { return FX; }
  rtl::Single Y() const { return FY; }
  // Each setter fires OnChange only when the value differs from the stored one.
  void SetX(rtl::Single Value);
  void SetY(rtl::Single Value);

  const rtl::TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(rtl::TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  // Calls OnChange with this point as Sender when it is assigned.
  virtual void DoChange();

 private:
  rtl::Single FY = 0;
  rtl::Single FX = 0;
  rtl::TNotifyEvent FOnChange;
};

// ---- Bitmap with SVG content ----

class TVKOZRLGraphics;

// Reads SVG text, renders it and writes it back; a TVKOZRLBitmap holds one while it has
// SVG content. The SVG module implements it and registers its class with
// SetSVGImportClass at start-up. The display settings are plain fields: how they change
// the rendering is the implementation's business.
class TVKOZRLSVGImport : public rtl::TPersistent {
  RTL_CLASS(TVKOZRLSVGImport, rtl::TPersistent)

 public:
  static void PublishProperties(rtl::TPublisher<TVKOZRLSVGImport>& P);

  // Whether the last load read anything drawable.
  virtual bool HasElements() = 0;
  virtual rtl::Integer ElementCount() = 0;
  // The rendering at AWidth x AHeight (-1, -1: the SVG's own size). The importer owns it
  // and keeps it valid until the next call; nil when there are no elements.
  virtual fmx::TBitmap* GenerateBitmap(rtl::Single AWidth, rtl::Single AHeight) = 0;
  virtual void Clear() = 0;
  // Draws the vectors scaled into ARect.
  virtual void Draw(fmx::TCanvas* ACanvas, const TRectF& ARect, bool ANative) = 0;
  // Draws the vectors scaled into ARect through AGraphics; ARecreateGraphics asks for a
  // drawing object of its own on AGraphics' canvas. False when nothing was drawn.
  virtual bool Draw(TVKOZRLGraphics* AGraphics, const TRectF& ARect, bool ANative, bool ARecreateGraphics) = 0;
  virtual void LoadFromText(const rtl::String& AText) = 0;
  virtual void LoadFromFile(const rtl::String& AFile) = 0;
  virtual void LoadFromStream(rtl::TStream& AStream) = 0;
  // Writes SVG text that LoadFromStream reads back; SaveToFile writes the same through
  // rtl::SaveFileAtomically, so that a failed save leaves the file unchanged.
  virtual void SaveToStream(rtl::TStream& AStream) = 0;
  virtual void SaveToFile(const rtl::String& AFile) = 0;

  const TRectF& ViewRect() const { return FViewRect; }
  void SetViewRect(const TRectF& Value) { FViewRect = Value; }
  bool GrayScale() const { return FGrayScale; }
  void SetGrayScale(bool Value) { FGrayScale = Value; }
  fmx::TAlphaColor CustomFillColor() const { return FCustomFillColor; }
  void SetCustomFillColor(fmx::TAlphaColor Value) { FCustomFillColor = Value; }
  fmx::TAlphaColor CustomStrokeColor() const { return FCustomStrokeColor; }
  void SetCustomStrokeColor(fmx::TAlphaColor Value) { FCustomStrokeColor = Value; }
  // 0: no tint.
  fmx::TAlphaColor TintColor() const { return FTintColor; }
  void SetTintColor(fmx::TAlphaColor Value) { FTintColor = Value; }
  // -1: not set.
  rtl::Single CustomOpacity() const { return FCustomOpacity; }
  void SetCustomOpacity(rtl::Single Value) { FCustomOpacity = Value; }
  rtl::Single RotationAngle() const { return FRotationAngle; }
  void SetRotationAngle(rtl::Single Value) { FRotationAngle = Value; }

 protected:
  TVKOZRLSVGImport() = default;

  rtl::Single FRotationAngle = 0;
  TRectF FViewRect;
  bool FGrayScale = false;
  fmx::TAlphaColor FCustomFillColor = 0;
  fmx::TAlphaColor FCustomStrokeColor = 0;
  fmx::TAlphaColor FTintColor = 0;
  rtl::Single FCustomOpacity = -1.0f;
};

using TVKOZRLSVGImportClass = rtl::TClassOf<TVKOZRLSVGImport>;

// The importer class bitmaps create for SVG content; nil (the default) unregisters it.
// Returns the class it replaces.
TVKOZRLSVGImportClass SetSVGImportClass(TVKOZRLSVGImportClass AClass);
TVKOZRLSVGImportClass GetSVGImportClass();
using TVKOZRLSVGImportClassScope = rtl::TInstallScope<TVKOZRLSVGImportClass, SetSVGImportClass>;

// The library's bitmap: raster pixels that may come from SVG content. While it holds SVG
// (HasSVG), its pixels are the importer's rendering at the SVG's own size, it draws as
// vectors and saves SVG text. Raster content that reaches it (a raster stream, file, URL
// or Base64 text, the Assign of a bitmap without SVG) drops the SVG.
// Loading SVG content raises rtl::EInvalidOperation when no importer class is registered.
class TVKOZRLBitmap : public fmx::TBitmap {
  RTL_CLASS(TVKOZRLBitmap, fmx::TBitmap)

 public:
  TVKOZRLBitmap() = default;
  TVKOZRLBitmap(rtl::Integer AWidth, rtl::Integer AHeight) : fmx::TBitmap(AWidth, AHeight) {}
  ~TVKOZRLBitmap() override;

  // New bitmaps filled by LoadFromStream / LoadFromFile; the caller owns them.
  static std::unique_ptr<TVKOZRLBitmap> CreateFromStream(rtl::TStream& AStream);
  static std::unique_ptr<TVKOZRLBitmap> CreateFromFile(const rtl::String& AFileName);

  // The importer, nil while the bitmap has no SVG content.
  TVKOZRLSVGImport* SVG() const { return FSVG.get(); }
  // An importer is present and it has elements.
  virtual bool HasSVG() const;

  // The SVG's vectors, or else the whole bitmap with opacity 1, scaled into ARect.
  virtual void Draw(fmx::TCanvas* ACanvas, const TRectF& ARect);

  // Raster bytes (a known signature) replace the pixels and drop the SVG; markup text
  // is read as SVG, keeping an existing importer and its display settings; an empty
  // stream (nothing after its position) empties the bitmap as Assign(nullptr) does.
  // Raises fmx::EBitmapLoadingFailed for anything else and for damaged raster data; the
  // bitmap is then unchanged.
  void LoadFromStream(rtl::TStream& Stream) override;
  // Opens the file for reading and calls LoadFromStream; file errors propagate.
  void LoadFromFile(const rtl::String& AFileName) override;
  // Raster bytes as Base64 (optionally a data URI); see TVKOZRLUtils::LoadBitmapFromBase64.
  virtual void LoadFromBase64(const rtl::String& ABase64);
  virtual void LoadFromSVG(const rtl::String& ASVG);
  // The SVG text while an importer is present, else the pixels as PNG.
  void SaveToStream(rtl::TStream& Stream) override;
  // Saves what SaveToStream writes through rtl::SaveFileAtomically: SVG content is saved
  // as SVG whatever the extension. When the save fails (an empty bitmap raises
  // fmx::EBitmapSavingFailed), the file is unchanged.
  void SaveToFile(const rtl::String& AFilename) override;
  // The pixels as PNG in Base64; "" for an empty bitmap. SVG content is not part of it.
  virtual rtl::String SaveToBase64();

  // Copies the pixels; a source holding SVG also gives its SVG text (not its display
  // settings) to this bitmap's own importer; any other source drops the SVG.
  void Assign(rtl::TPersistent* Source) override;

 protected:
  using fmx::TBitmap::Create;
  // The virtual constructors behind CreateFromStream and CreateFromFile.
  virtual void Create(rtl::TStream& AStream);
  virtual void Create(const rtl::String& AFileName);
  // Besides the inherited data, the binary property "SVG" (what SaveToStream writes),
  // stored while HasSVG, and "PNG", the pixels as PNG, stored while the bitmap has pixels
  // but no SVG. Reading "PNG" loads raster content as LoadFromStream does.
  void DefineProperties(rtl::TFiler* Filer) override;

 private:
  friend void LoadRasterIntoBitmap(fmx::TBitmap& ABitmap, rtl::TStream& AStream);
  // Reads SVG text into the (new or kept) importer and copies its rendering.
  void LoadSVGFromStream(rtl::TStream& AStream);
  void LoadSVGFromText(const rtl::String& ASVG);
  TVKOZRLSVGImport& NeedSVG();
  void TakeRendering();

  std::unique_ptr<TVKOZRLSVGImport> FSVG;
};

// Decodes raster bytes (PNG, JPEG) from AStream's position into any bitmap; a
// TVKOZRLBitmap drops its SVG content once the pixels are in. Raises like
// fmx::TBitmap::LoadRasterFromStream.
void LoadRasterIntoBitmap(fmx::TBitmap& ABitmap, rtl::TStream& AStream);

// Operations added to every platform bitmap, as free functions taking the bitmap first.
namespace TVKOZRLBitmapHelper {
// Loads ASVG through Self viewed as a TVKOZRLBitmap: a plain platform bitmap raises
// rtl::EInvalidCast.
void LoadFromSVG(fmx::TBitmap& Self, const rtl::String& ASVG);
void LoadFromBase64(fmx::TBitmap& Self, const rtl::String& ABase64);
// "http://" and "https://" addresses (any letter case) are downloaded with
// TVKOZRLUtils::DownloadImage: no image answer leaves Self unchanged, an image is loaded
// through Self viewed as a TVKOZRLBitmap (EInvalidCast for a plain platform bitmap). Any
// other text is a file name whose raster content is loaded (no SVG).
void LoadFromURL(fmx::TBitmap& Self, const rtl::String& AURL);
// The raw-data resource of that name (any case) in the program's module or AInstance: a
// TVKOZRLBitmap loads it with its LoadFromStream (raster or SVG), any other bitmap as
// raster. A missing resource leaves Self unchanged.
void LoadFromResource(fmx::TBitmap& Self, const rtl::String& AResourceName);
void LoadFromResource(fmx::TBitmap& Self, const rtl::String& AResourceName, rtl::HMODULE AInstance);
// The pixels as PNG in Base64; "" for an empty bitmap.
rtl::String SaveToBase64(fmx::TBitmap& Self);
// New bitmaps owned by the caller, loaded as the functions above do.
std::unique_ptr<TVKOZRLBitmap> CreateFromURL(const rtl::String& AURL);
std::unique_ptr<TVKOZRLBitmap> CreateFromBase64(const rtl::String& ABase64);
std::unique_ptr<TVKOZRLBitmap> CreateFromSVG(const rtl::String& ASVG);
std::unique_ptr<TVKOZRLBitmap> CreateFromResource(const rtl::String& AResourceName);
std::unique_ptr<TVKOZRLBitmap> CreateFromResource(const rtl::String& AResourceName, rtl::HMODULE AInstance);
}  // namespace TVKOZRLBitmapHelper

// True for nil and for a bitmap of width or height 0.
bool IsBitmapEmpty(const fmx::TBitmap* ABitmap);
// The bitmap to hand to a canvas: ABitmap itself.
fmx::TBitmap* BitmapToDrawBitmap(fmx::TBitmap* ABitmap);

// Start-up and shut-down of the module. The module starts itself when the program starts
// (one initialization, never undone), so fills create TVKOZRLBitmap textures with no call;
// callers may still call the pair, which only counts. The FinalizeVKOZRLTypes that brings
// the count back to zero restores plain platform bitmaps; one without an initialization
// does nothing.
void InitializeVKOZRLTypes();
void FinalizeVKOZRLTypes();

// ---- Scaled bitmaps ----

// One bitmap for one display scale, optionally the name of a bitmap container entry.
// Every change of the bitmap, the name or the scale reaches the collection.
class TVKOZRLScaledBitmap : public rtl::TCollectionItem {
  RTL_CLASS(TVKOZRLScaledBitmap, rtl::TCollectionItem)

 public:
  // Bitmap, BitmapName, Scale (stored when not 1).
  static void PublishProperties(rtl::TPublisher<TVKOZRLScaledBitmap>& P);

  // Copies another item's bitmap, name and scale; other sources are ignored.
  void Assign(rtl::TPersistent* Source) override;

  TVKOZRLBitmap* Bitmap() const { return FBitmap.get(); }
  // Copies Value into the item's own bitmap; the caller keeps Value.
  void SetBitmap(TVKOZRLBitmap* Value);
  const rtl::String& BitmapName() const { return FBitmapName; }
  void SetBitmapName(const rtl::String& Value);
  rtl::Single Scale() const { return FScale; }
  void SetScale(rtl::Single Value);
  bool IsScaleStored() const { return FScale < 1.0f || FScale > 1.0f; }

 protected:
  TVKOZRLScaledBitmap() = default;
  using inherited::Create;
  void Create(rtl::TCollection* Collection) override;

 private:
  std::unique_ptr<TVKOZRLBitmap> FBitmap;
  rtl::Single FScale = 1.0f;
  rtl::String FBitmapName;
};

// Bitmaps by display scale. Every item change, add and delete fires OnChange.
class TVKOZRLScaledBitmaps : public rtl::TOwnedCollection {
  RTL_CLASS(TVKOZRLScaledBitmaps, rtl::TOwnedCollection)

 public:
  static void PublishProperties(rtl::TPublisher<TVKOZRLScaledBitmaps>& P);

  TVKOZRLScaledBitmap* Add(rtl::Single Scale);
  TVKOZRLScaledBitmap* Insert(rtl::Integer Index);
  TVKOZRLScaledBitmap* Insert(rtl::Integer Index, rtl::Single Scale);
  // Each adds an item of Scale and fills it; a failing load leaves the item in place.
  TVKOZRLScaledBitmap* AddBitmapFromFile(const rtl::String& FileName, rtl::Single Scale);
  // The resource is looked up in the program's module or AInstance, as LoadFromResource does.
  TVKOZRLScaledBitmap* AddBitmapFromResource(const rtl::String& ResourceName, rtl::Single Scale);
  TVKOZRLScaledBitmap* AddBitmapFromResource(const rtl::String& ResourceName, rtl::HMODULE AInstance,
                                             rtl::Single Scale);
  TVKOZRLScaledBitmap* AddBitmap(TVKOZRLBitmap* Bitmap, rtl::Single Scale);
  TVKOZRLScaledBitmap* AddDrawBitmap(fmx::TBitmap* Bitmap, rtl::Single Scale);
  TVKOZRLScaledBitmap* AddBitmapName(const rtl::String& BitmapName, rtl::Single Scale);

  // Raise rtl::EListError for an index out of range.
  TVKOZRLScaledBitmap* Items(rtl::Integer Index) const;
  // Copies Value into the item at Index.
  void SetItems(rtl::Integer Index, TVKOZRLScaledBitmap* Value);

  // The first item of exactly Scale, else the first of the largest scale above 0; nil
  // when there is none.
  TVKOZRLScaledBitmap* GetItemByScale(rtl::Single Scale) const;
  // The bitmap of GetItemByScale; nil when there is no item.
  TVKOZRLBitmap* GetBitmapByScale(rtl::Single Scale) const;
  // Copies Value into the bitmap of the item of exactly Scale, adding that item when
  // there is none (the largest item's bitmap is never overwritten for another scale).
  void SetBitmap(rtl::Single Scale, fmx::TBitmap* Value);

  const rtl::TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(rtl::TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  TVKOZRLScaledBitmaps() = default;
  using rtl::TOwnedCollection::Create;
  // An owned collection of TVKOZRLScaledBitmap items.
  virtual void Create(rtl::TPersistent* AOwner);
  void Update(rtl::TCollectionItem* Item) override;
  // Calls OnChange with this collection as Sender when it is assigned.
  virtual void DoChange();

 private:
  rtl::TNotifyEvent FOnChange;
};

// ---- Pasteboard ----

enum class TVKOZRLClipBoardFormat : rtl::Byte {
  cfText,
  cfRTF,
  cfHTML,
  cfBitmap,
  cfBitmapWin,
  cfStream,
  cfRichTextStream
};

class TVKOZRLClipBoard;
using TVKOZRLClipBoardClass = rtl::TClassOf<TVKOZRLClipBoard>;

// Puts values on the general pasteboard (ios::UIPasteboard) and reads them back. The class
// has no state: its operations are class methods, reached through Of(AClass), and each of
// them dispatches through the class it was reached for, so a descendant that overrides one
// (a custom format hook, a type name) changes what all the others do.
//
// Values: a String for the text formats, a std::shared_ptr<rtl::TMemoryStream> for the
// stream formats, anything else for custom formats. Every set replaces all that was on the
// pasteboard by exactly one item. Getters find nothing rather than fail: an empty value,
// an empty text or nil.
class TVKOZRLClipBoard : public rtl::TObject, public TVKOZRLJSONMembers<TVKOZRLClipBoard> {
  RTL_CLASS(TVKOZRLClipBoard, rtl::TObject)

 public:
  // The class methods of AClass (this class or a descendant declared with RTL_CLASS): one
  // stateless object per class, made on first use and kept for the process. Raises
  // rtl::EInvalidOperation for nil.
  static const TVKOZRLClipBoard& Of(TVKOZRLClipBoardClass AClass);

  // Whether AFormat is exactly the type name of cfText, cfRTF or cfHTML.
  virtual bool isTextFormat(const rtl::String& AFormat) const;
  // Whether AFormat is exactly the type name of cfStream, cfBitmap or cfRichTextStream.
  virtual bool isStreamFormat(const rtl::String& AFormat) const;
  // The pasteboard type name of AFormat ("" for cfBitmapWin, which has none here).
  virtual rtl::String GetFormat(TVKOZRLClipBoardFormat AFormat) const;

  // One item with AValues[i] under the type name AFormats[i]: a string as text, a stream
  // as all of its bytes (its position is set to 0), anything else as SetCustomValue makes
  // it; a value without a representation is left out, and a later equal type name wins.
  // Raises rtl::ERangeError when AFormats is shorter than AValues; the pasteboard is then
  // unchanged.
  virtual void SetValues(std::span<const rtl::TValue> AValues, std::span<const rtl::String> AFormats) const;
  virtual void SetValue(const rtl::TValue& AValue, const rtl::String& AFormat) const;
  // The first representation under AFormat, items in order: for a stream format the first
  // one that is bytes, as a new stream at position 0; for a text format the first one, as
  // text (bytes are read as UTF-8); for other formats GetCustomValue of the last one
  // (text is handed over as its UTF-8 bytes). Empty when none is found.
  virtual rtl::TValue GetValue(const rtl::String& AFormat) const;
  // Hooks for the formats that are neither text nor stream formats. This class reads
  // nothing (an empty value) and writes nothing (nullopt).
  virtual rtl::TValue GetCustomValue(const rtl::String& AFormat, const rtl::TBytes& AData) const;
  virtual std::optional<rtl::TBytes> SetCustomValue(const rtl::String& AFormat, const rtl::TValue& AValue) const;

  // Whether some item has a representation of exactly that type name.
  virtual bool HasFormat(const rtl::String& AFormat) const;
  virtual bool HasFormat(TVKOZRLClipBoardFormat AFormat) const;
  // HasFormat of any format but cfHTML: HTML alone is no content.
  virtual bool HasContent() const;
  // Empties the pasteboard.
  virtual void Clear() const;

  virtual void SetText(const rtl::String& AValue) const;
  virtual rtl::String GetText() const;
  // Stream setters store all of AValue and leave its position at 0; the getters give a new
  // stream at position 0, owned by the caller, or nil.
  virtual void SetStream(rtl::TMemoryStream& AValue) const;
  virtual std::shared_ptr<rtl::TMemoryStream> GetStream() const;
  // What AValue's SaveToStream writes (PNG, or the SVG text of SVG content) under cfBitmap;
  // raises like SaveToStream (an empty bitmap cannot be saved), leaving the pasteboard as
  // it was.
  virtual void SetBitmap(TVKOZRLBitmap& AValue) const;
  // A new bitmap, owned by the caller, loaded by LoadFromStream from the cfBitmap bytes
  // (raster or SVG by their content); nil when there are none. Raises like LoadFromStream
  // for bytes that are no image.
  virtual std::unique_ptr<TVKOZRLBitmap> GetBitmap() const;
  virtual void SetRichTextStream(rtl::TMemoryStream& AValue) const;
  virtual std::shared_ptr<rtl::TMemoryStream> GetRichTextStream() const;
  virtual void SetRTF(const rtl::String& AValue) const;
  virtual rtl::String GetRTF() const;
  virtual void SetHTML(const rtl::String& AValue) const;
  virtual rtl::String GetHTML() const;

 protected:
  TVKOZRLClipBoard() = default;

 private:
  void SetTextOf(TVKOZRLClipBoardFormat AFormat, const rtl::String& AValue) const;
  void SetStreamOf(TVKOZRLClipBoardFormat AFormat, rtl::TMemoryStream& AValue) const;
  rtl::String GetTextOf(TVKOZRLClipBoardFormat AFormat) const;
  std::shared_ptr<rtl::TMemoryStream> GetStreamOf(TVKOZRLClipBoardFormat AFormat) const;
};

// ---- Component version text ----

// Operations added to every component, as free functions.
namespace TVKOZRLComponentHelper {
// "major.minor.release.build" in decimal; raises rtl::ERangeError "Range check error" when
// a part is negative.
rtl::String GetVersionNumber(rtl::ShortInt AMaj, rtl::ShortInt AMin, rtl::ShortInt ARel, rtl::ShortInt ABld);
}  // namespace TVKOZRLComponentHelper

// ---- Interfaces ----

// Version and links a product reports about itself.
struct IVKOZRLProductInfo : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{C53329EA-7B3A-4507-AD9E-88ACD6A85054}");
  virtual rtl::String GetVersion() = 0;
  virtual rtl::String GetDocURL() = 0;
  virtual rtl::String GetTipsURL() = 0;
};

// An editor dialog for one object.
struct IVKOZRLCustomEditor : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{CC0C60B7-75F3-47CE-8A7F-8005A19F12E8}");
  virtual rtl::String GetCaption() = 0;
  virtual rtl::TObject* GetEditedObject() = 0;
  virtual void SetEditedObject(rtl::TObject* AObject) = 0;
  // True when the user confirmed the edit.
  virtual bool Execute() = 0;
};

}  // namespace vkozrl
