#pragma once
// Base types of the library: free functions over the platform's rectangle, point and
// size records, the margins and point value objects, new GUID text and character tests.
// The geometry functions keep no state; those taking a reference write only into it.
// Arithmetic runs in double and is stored as Single. "Rounded" means halves to even;
// float-to-integer conversions clamp (NaN gives 0, out-of-range values the nearest limit).
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rtl/Geometry.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/Types.h"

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

enum class TVKOZRLPictureFormat : rtl::Byte {
  pfBMP,
  pfGIF,
  pfJPG,
  pfPNG,
  pfICO,
  pfTiff,
  pfMetaFile,
  pfNone
};

// Property names that a JSON save skips.
using TVKOZRLObjectExcludePropertyListArray = std::vector<rtl::String>;

class TVKOZRLPersistent : public rtl::TPersistent {};

// Four margins (not a rectangle) with a change notification.
class TVKOZRLMargins : public rtl::TPersistent {
 public:
  TVKOZRLMargins() = default;
  // Reads ARect's four fields as the Left, Top, Right and Bottom margins.
  explicit TVKOZRLMargins(const TRectF& ARect);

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
  void Changed();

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
  void Changed();

 private:
  rtl::Single FY = 0;
  rtl::Single FX = 0;
  rtl::TNotifyEvent FOnChange;
};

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
