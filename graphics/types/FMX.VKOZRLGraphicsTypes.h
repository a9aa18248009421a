#pragma once
// Drawing value types shared by the drawing object, its back ends, the SVG engine and the
// PDF layer: the enumerations of the drawing calls, matrix, path, colour helpers, the
// colour-name table, fill, stroke, font and the saved drawing state.
//
// Matrices act on row vectors: x' = m11*x + m21*y + m31, y' = m12*x + m22*y + m32, so
// MatrixMultiply(A, B) applies A first and then B. Angles of matrices are radians, angles
// of paths (AddArc) degrees, clockwise on the y-down screen.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Bitmap.h"
#include "platform/ui/CurveGeometry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Pixels.h"
#include "rtl/BaseTypes.h"
#include "rtl/Geometry.h"
#include "rtl/Object.h"
#include "rtl/Rtti.h"
#include "rtl/ServiceSlot.h"
#include "rtl/Set.h"
#include "rtl/StringList.h"

namespace vkozrl {

using fmx::TAlphaColor;
using rtl::TPointF;
using rtl::TRectF;

// --- Enumerations (the ordinals are fixed; callers and stored documents use them).

enum TVKOZRLGraphicsFillKind : rtl::Byte { gfkNone, gfkSolid, gfkGradient, gfkTexture };
enum TVKOZRLGraphicsStrokeKind : rtl::Byte { gskNone, gskSolid, gskDash, gskDot, gskDashDot, gskDashDotDot };
enum TVKOZRLGraphicsTextureMode : rtl::Byte { gtmOriginal, gtmFit, gtmStretch, gtmCenter, gtmTile };
enum TVKOZRLGraphicsTextAlign : rtl::Byte { gtaCenter, gtaLeading, gtaTrailing };
enum TVKOZRLGraphicsPathDrawMode : rtl::Byte { pdmPolygon, pdmPolyline, pdmPath };
enum TVKOZRLGraphicsFillOrientation : rtl::Byte { gfoHorizontal, gfoVertical, gfoCustom };
enum TVKOZRLGraphicsFillGradientType : rtl::Byte { gfgtLinear, gfgtRadial };
// Default: the two-colour (and mirror) gradient of Color..ColorMirrorTo; Collection: the
// gradient items added with AddGradientItem.
enum TVKOZRLGraphicsFillGradientMode : rtl::Byte { gfgmDefault, gfgmCollection };
enum TVKOZRLGraphicsCorner : rtl::Byte { gcTopLeft, gcTopRight, gcBottomLeft, gcBottomRight };
enum TVKOZRLGraphicsSide : rtl::Byte { gsLeft, gsTop, gsRight, gsBottom };
using TVKOZRLGraphicsCorners = rtl::TSet<TVKOZRLGraphicsCorner>;
using TVKOZRLGraphicsSides = rtl::TSet<TVKOZRLGraphicsSide>;
inline constexpr TVKOZRLGraphicsCorners AllCorners{gcTopLeft, gcTopRight, gcBottomLeft, gcBottomRight};
inline constexpr TVKOZRLGraphicsSides AllSides{gsLeft, gsTop, gsRight, gsBottom};
// Ordinals 0 and 1 draw a symbol.
enum TVKOZRLGraphicsExpanderState : rtl::Byte { gesExpanded, gesCollapsed };
enum TVKOZRLGraphicsCompactState : rtl::Byte { gcsExpanded, gcsCollapsed };
// Passed through to the back ends, which give them their meaning.
enum TVKOZRLGraphicsModifyRectMode : rtl::Byte { gcrmNone, gcrmShrinkAll, gcrmExpandAll };
enum TVKOZRLGraphicsModifyPointMode : rtl::Byte { gcpmNone, gcpmLeftUp, gcpmRightDown };
enum TVKOZRLGraphicsTextTrimming : rtl::Byte { gttNone, gttCharacter, gttWord };
enum TVKOZRLGraphicsTextQuality : rtl::Byte { gtqDefault, gtqAntiAliasing, gtqClearType };

// Type descriptions of the published enumerations, and of TAlphaColor ("TAlphaColor",
// integer kind) for colour properties.
const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLGraphicsFillKind>);
const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLGraphicsStrokeKind>);
const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLGraphicsTextureMode>);
const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLGraphicsFillOrientation>);
const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLGraphicsTextAlign>);
const rtl::TTypeInfo* AlphaColorTypeInfo();

// --- Matrix: 3 x 3 Singles; the all-zero matrix (MatrixEmpty) stands for "no transform".

struct TVKOZRLGraphicsMatrix {
  rtl::Single m11 = 0, m12 = 0, m13 = 0;
  rtl::Single m21 = 0, m22 = 0, m23 = 0;
  rtl::Single m31 = 0, m32 = 0, m33 = 0;
  bool operator==(const TVKOZRLGraphicsMatrix&) const = default;
};

TVKOZRLGraphicsMatrix MatrixIdentity();
TVKOZRLGraphicsMatrix MatrixEmpty();
bool IsMatrixEmpty(const TVKOZRLGraphicsMatrix& AMatrix);
// AAngle in radians; positive angles turn +x towards +y.
TVKOZRLGraphicsMatrix MatrixCreateRotation(rtl::Single AAngle);
TVKOZRLGraphicsMatrix MatrixCreateScaling(rtl::Single AScaleX, rtl::Single AScaleY);
TVKOZRLGraphicsMatrix MatrixCreateTranslation(rtl::Single ADeltaX, rtl::Single ADeltaY);
// A then B; computed in double precision.
TVKOZRLGraphicsMatrix MatrixMultiply(const TVKOZRLGraphicsMatrix& A, const TVKOZRLGraphicsMatrix& B);
// APoint as a row vector times AMatrix (the affine part; m13, m23, m33 are not read).
TPointF MatrixTransformPoint(const TVKOZRLGraphicsMatrix& AMatrix, const TPointF& APoint);

// --- Path.

using TVKOZRLGraphicsPathPolygon = std::vector<TPointF>;

enum TVKOZRLGraphicsPathPointKind : rtl::Byte { ppkMoveTo, ppkLineTo, ppkCurveTo, ppkClose };

// A curve is three ppkCurveTo points in a row: two control points and the end point; a
// close point holds the start point of the figure it closes.
struct TVKOZRLGraphicsPathPoint {
  TVKOZRLGraphicsPathPointKind Kind = ppkMoveTo;
  TPointF Point;
  bool operator==(const TVKOZRLGraphicsPathPoint&) const = default;
};

class TVKOZRLGraphicsPath : public rtl::TObject {
 public:
  // Flatness below this is taken as this; at most this many segments per curve (the
  // geometry core's limits).
  static constexpr rtl::Single kMinFlatness = fmx::kMinFlatness;
  static constexpr rtl::Integer kMaxCurveSegments = fmx::kMaxCurveSegments;

  // Starts a new figure.
  void MoveTo(const TPointF& APoint);
  // On an empty path these start a figure at APoint (LineTo) or AControl1 (CurveTo); after a
  // close they start a new figure at the closed figure's start point.
  void LineTo(const TPointF& APoint);
  void CurveTo(const TPointF& AControl1, const TPointF& AControl2, const TPointF& AEndPoint);
  // Closes the current figure; nothing when there is none or it is closed already.
  void ClosePath();
  // A new figure from AFrom to ATo.
  void AddLine(const TPointF& AFrom, const TPointF& ATo);
  // An elliptic arc of Bezier curves, angles in degrees (sweep limited to one full turn).
  // It continues the current figure with a line to its start point, or starts a figure.
  void AddArc(const TPointF& ACenter, const TPointF& ARadius, rtl::Single AStartAngle, rtl::Single ASweepAngle);
  // Closed figures; rectangles are taken normalised (Left <= Right, Top <= Bottom). An edge
  // or radius that is not finite gives a figure of NaN points, which paints nothing.
  void AddEllipse(const TRectF& ARect);
  // Corner radii are limited to half the width and height; either one 0 gives square corners.
  void AddRectangle(const TRectF& ARect, rtl::Single ARX = 0, rtl::Single ARY = 0);
  // A closed figure through the points; fewer than two points add nothing.
  void AddPolygon(const TVKOZRLGraphicsPathPolygon& APolygon);
  // Appends the points of APath (nil adds nothing).
  void AddPath(const TVKOZRLGraphicsPath* APath);
  void Clear();

  void ApplyMatrix(const TVKOZRLGraphicsMatrix& AMatrix);
  // Tight bounds of the drawn geometry (curve extrema, not control points); (0, 0, 0, 0)
  // for an empty path.
  TRectF GetBounds() const;

  rtl::Integer GetCount() const { return rtl::Integer(FPoints.size()); }
  // Raises EListError "List index out of bounds (i)" for an index outside 0..Count-1.
  const TVKOZRLGraphicsPathPoint& GetPoint(rtl::Integer AIndex) const;
  const std::vector<TVKOZRLGraphicsPathPoint>& Points() const { return FPoints; }
  // The point of the last record; (0, 0) for an empty path.
  TPointF LastPoint() const;
  bool IsEmpty() const { return FPoints.empty(); }

  // Whether APoint lies inside the filled path (even-odd rule, every figure closed).
  bool IsPointVisible(const TPointF& APoint) const;
  // The figures as one polygon, in order; a closed figure ends with its start point again.
  // Curves become Round(length / flatness) segments.
  TVKOZRLGraphicsPathPolygon FlattenToPolygon(rtl::Single AFlatness = 0.25f) const;
  // The figures one by one (the same points as FlattenToPolygon).
  std::vector<TVKOZRLGraphicsPathPolygon> FlattenToFigures(rtl::Single AFlatness = 0.25f) const;

  // ACount + 1 points at t = 0, 1/ACount, ..., 1 along the cubic Bezier curve P0..P3, so
  // ACount segments (ACount below 1 counts as 1).
  static TVKOZRLGraphicsPathPolygon CreateBezier(const TPointF& P0, const TPointF& P1, const TPointF& P2,
                                                 const TPointF& P3, rtl::Integer ACount);

 private:
  bool HasOpenFigure() const;
  void ContinueFigure(const TPointF& AStartWhenEmpty);
  void Add(TVKOZRLGraphicsPathPointKind AKind, const TPointF& APoint);
  // Bezier curves from the current point (on the ellipse at AStartAngle) over ASweep degrees.
  void AppendArcCurves(const TPointF& ACenter, const TPointF& ARadius, double AStartAngle, double ASweep);

  std::vector<TVKOZRLGraphicsPathPoint> FPoints;
  TPointF FFigureStart;
};

// True when APoint lies inside the polygon (even-odd rule; the polygon is taken as closed).
bool PointInPoly(const TPointF& APoint, const TVKOZRLGraphicsPathPolygon& APolygon);

// --- Colours ($AARRGGBB).

TAlphaColor MakeGraphicsColor(rtl::Byte R, rtl::Byte G, rtl::Byte B, rtl::Byte A = 255);
// Each colour channel moved APercent of the way to white (Lighter) or black (Darker);
// alpha is kept; percentages above 100 count as 100.
TAlphaColor Lighter(TAlphaColor AColor, rtl::Byte APercent);
TAlphaColor Darker(TAlphaColor AColor, rtl::Byte APercent);
// APercent of AColor1 and the rest of AColor2, channel by channel (alpha too).
TAlphaColor Blend(TAlphaColor AColor1, TAlphaColor AColor2, rtl::Byte APercent);

// The colour an entry of ColorLookup holds.
class TVKOZRLGraphicsColorObject : public rtl::TObject {
 public:
  explicit TVKOZRLGraphicsColorObject(TAlphaColor AColor) : Color(AColor) {}
  const TAlphaColor Color;
};

// The CSS colour names in lower case (gray and grey spellings both), sorted, each with a
// TVKOZRLGraphicsColorObject; built on first use, shared by the process, read-only.
const rtl::TStrings* ColorLookup();

// --- Fill, stroke and font: persistent settings with an update bracket.
//
// OnChanged(Sender = the object) fires after each change made outside an update bracket
// and once when the outermost EndUpdate closes a bracket; setters of unchanged values and
// an EndUpdate without BeginUpdate fire nothing. Assign copies inside its own bracket, so
// it fires once.

// Nested BeginUpdate/EndUpdate calls.
class TVKOZRLUpdateCounter {
 public:
  void Begin() { ++FCount; }
  // True when this call closes the outermost bracket.
  bool End() { return FCount > 0 && --FCount == 0; }
  bool Updating() const { return FCount > 0; }

 private:
  rtl::Integer FCount = 0;
};

// Creates the bitmap a fill holds as its texture. The library's bitmap module installs
// one at start-up; without one (or when it returns nil) a plain fmx::TBitmap is used.
using TVKOZRLTextureFactory = std::function<fmx::TBitmap*()>;
// Installs AFactory (empty: none) and returns the one it replaces.
TVKOZRLTextureFactory SetTextureFactory(TVKOZRLTextureFactory AFactory);
using TVKOZRLTextureFactoryScope = rtl::TInstallScope<TVKOZRLTextureFactory, SetTextureFactory>;
// A new bitmap from the installed factory, else a plain fmx::TBitmap.
std::unique_ptr<fmx::TBitmap> CreateTexture();

// Base of fill and stroke: the change notification with its update bracket.
class TVKOZRLGraphicsPersistent : public rtl::TPersistent {
  RTL_CLASS(TVKOZRLGraphicsPersistent, rtl::TPersistent)

 public:
  void BeginUpdate() { FUpdate.Begin(); }
  void EndUpdate();

  const rtl::TNotifyEvent& OnChanged() const { return FOnChanged; }
  void SetOnChanged(rtl::TNotifyEvent Value) { FOnChanged = std::move(Value); }

 protected:
  TVKOZRLGraphicsPersistent() = default;
  // Fires OnChanged now, or at the end of the update bracket.
  void Changed();
  virtual void DoChange();
  // Stores AValue and calls Changed when it differs from AField.
  template <class V>
  void Update(V& AField, const V& AValue) {
    if (AField == AValue) return;
    AField = AValue;
    Changed();
  }

 private:
  TVKOZRLUpdateCounter FUpdate;
  rtl::TNotifyEvent FOnChanged;
};

struct TVKOZRLGraphicsFillGradientItem {
  TAlphaColor Color = 0;
  rtl::Single Position = 0;  // 0..1 along the gradient
  rtl::Single Opacity = 1;
  bool operator==(const TVKOZRLGraphicsFillGradientItem&) const = default;
};

// Gradients are drawn from at most this many items: more show nothing a picture needs, and
// the paint layer (cairo) takes each stop in time linear in the stops before it.
inline constexpr std::size_t kMaxGradientItems = 256;

// AItems when there are at most kMaxGradientItems of them; else at most that many, in one
// pass: the positions (clamped to 0..1) fall into kMaxGradientItems / 2 equal spans, each
// span keeps its first and its last item (by position, equal positions in their order), and
// the spans follow each other. The kept items and the sharp edges between spans stay as they
// were; inside a span the colour runs straight from its first item to its last.
std::vector<TVKOZRLGraphicsFillGradientItem> BoundedGradientItems(
    const std::vector<TVKOZRLGraphicsFillGradientItem>& AItems);

class TVKOZRLCustomGraphicsFill : public TVKOZRLGraphicsPersistent {
  RTL_CLASS(TVKOZRLCustomGraphicsFill, TVKOZRLGraphicsPersistent)

 public:
  ~TVKOZRLCustomGraphicsFill() override;

  // Another fill: every setting, the texture's content and the gradient items. nil: the
  // texture becomes empty. Other sources raise EConvertError.
  void Assign(rtl::TPersistent* Source) override;

  TVKOZRLGraphicsFillKind Kind() const { return FKind; }
  void SetKind(TVKOZRLGraphicsFillKind Value);
  TAlphaColor Color() const { return FColor; }
  void SetColor(TAlphaColor Value);
  TAlphaColor ColorTo() const { return FColorTo; }
  void SetColorTo(TAlphaColor Value);
  TAlphaColor ColorMirror() const { return FColorMirror; }
  void SetColorMirror(TAlphaColor Value);
  TAlphaColor ColorMirrorTo() const { return FColorMirrorTo; }
  void SetColorMirrorTo(TAlphaColor Value);
  // 0 (transparent) to 1 (opaque).
  rtl::Single Opacity() const { return FOpacity; }
  void SetOpacity(rtl::Single Value);
  TVKOZRLGraphicsFillOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TVKOZRLGraphicsFillOrientation Value);
  // Owned, never nil; a change of its pixels is a change of the fill.
  fmx::TBitmap* Texture() const { return FTexture.get(); }
  // Copies AValue's content into the own texture (nil empties it).
  void SetTexture(fmx::TBitmap* AValue);
  TVKOZRLGraphicsTextureMode TextureMode() const { return FTextureMode; }
  void SetTextureMode(TVKOZRLGraphicsTextureMode Value);
  TVKOZRLGraphicsFillGradientType GradientType() const { return FGradientType; }
  void SetGradientType(TVKOZRLGraphicsFillGradientType Value);
  TVKOZRLGraphicsFillGradientMode GradientMode() const { return FGradientMode; }
  void SetGradientMode(TVKOZRLGraphicsFillGradientMode Value);
  // Degrees, for the custom orientation.
  rtl::Single GradientAngle() const { return FGradientAngle; }
  void SetGradientAngle(rtl::Single Value);
  // Centre of a radial gradient, in the coordinates of the drawn shape.
  TPointF GradientCenterPoint() const { return FGradientCenterPoint; }
  void SetGradientCenterPoint(const TPointF& Value);
  const std::vector<TVKOZRLGraphicsFillGradientItem>& GradientItems() const { return FGradientItems; }
  void ClearGradientItems();
  void AddGradientItem(TAlphaColor AColor, rtl::Single APosition, rtl::Single AOpacity = 1);

 protected:
  TVKOZRLCustomGraphicsFill() = default;
  // A solid white fill with colour-to $FF808080 and no mirror colours.
  void Create() override;
  virtual void Create(TVKOZRLGraphicsFillKind AKind, TAlphaColor AColor, TAlphaColor AColorTo = 0xFF808080,
                      TAlphaColor AColorMirror = 0, TAlphaColor AColorMirrorTo = 0);

 private:
  TVKOZRLGraphicsFillKind FKind = gfkSolid;
  TAlphaColor FColor = 0xFFFFFFFF;
  TAlphaColor FColorTo = 0xFF808080;
  TAlphaColor FColorMirror = 0;
  TAlphaColor FColorMirrorTo = 0;
  rtl::Single FOpacity = 1;
  TVKOZRLGraphicsFillOrientation FOrientation = gfoHorizontal;
  std::unique_ptr<fmx::TBitmap> FTexture;
  TVKOZRLGraphicsTextureMode FTextureMode = gtmStretch;
  TVKOZRLGraphicsFillGradientType FGradientType = gfgtLinear;
  TVKOZRLGraphicsFillGradientMode FGradientMode = gfgmDefault;
  rtl::Single FGradientAngle = 0;
  TPointF FGradientCenterPoint;
  std::vector<TVKOZRLGraphicsFillGradientItem> FGradientItems;
};

// The fill with its persisted properties published.
class TVKOZRLGraphicsFill : public TVKOZRLCustomGraphicsFill {
  RTL_CLASS(TVKOZRLGraphicsFill, TVKOZRLCustomGraphicsFill)

 public:
  // Color, ColorMirror, ColorMirrorTo, ColorTo, Kind, OnChanged, Opacity, Orientation,
  // Texture, TextureMode.
  static void PublishProperties(rtl::TPublisher<TVKOZRLGraphicsFill>& P);

 protected:
  TVKOZRLGraphicsFill() = default;
};

class TVKOZRLCustomGraphicsStroke : public TVKOZRLGraphicsPersistent {
  RTL_CLASS(TVKOZRLCustomGraphicsStroke, TVKOZRLGraphicsPersistent)

 public:
  // Another stroke: every setting. nil changes nothing. Other sources raise EConvertError.
  void Assign(rtl::TPersistent* Source) override;

  TVKOZRLGraphicsStrokeKind Kind() const { return FKind; }
  void SetKind(TVKOZRLGraphicsStrokeKind Value);
  TAlphaColor Color() const { return FColor; }
  void SetColor(TAlphaColor Value);
  rtl::Single Width() const { return FWidth; }
  void SetWidth(rtl::Single Value);
  // 0 (transparent) to 1 (opaque).
  rtl::Single Opacity() const { return FOpacity; }
  void SetOpacity(rtl::Single Value);

 protected:
  TVKOZRLCustomGraphicsStroke() = default;
  // A solid gray ($FF808080) stroke of width 1.
  void Create() override;
  virtual void Create(TVKOZRLGraphicsStrokeKind AKind, TAlphaColor AColor);

 private:
  TVKOZRLGraphicsStrokeKind FKind = gskSolid;
  TAlphaColor FColor = 0xFF808080;
  rtl::Single FWidth = 1;
  rtl::Single FOpacity = 1;
};

// The stroke with its persisted properties published.
class TVKOZRLGraphicsStroke : public TVKOZRLCustomGraphicsStroke {
  RTL_CLASS(TVKOZRLGraphicsStroke, TVKOZRLCustomGraphicsStroke)

 public:
  // Color, Kind, OnChanged, Opacity, Width.
  static void PublishProperties(rtl::TPublisher<TVKOZRLGraphicsStroke>& P);

 protected:
  TVKOZRLGraphicsStroke() = default;
};

// The framework font with a colour, Name (the family under its other name), the integer
// Height of the other widget set (the negative pixel size: Size 10.67 has Height -11) and
// an update bracket. OnChanged (inherited) follows the bracket rules above.
class TVKOZRLGraphicsFont : public fmx::TFont {
  RTL_CLASS(TVKOZRLGraphicsFont, fmx::TFont)

 public:
  static constexpr TAlphaColor DefaultColor = 0xFF000000;

  // After the inherited Family, Size, Style and OnChanged: Color, Name, Height (not
  // stored, Size carries it), IsFMX.
  static void PublishProperties(rtl::TPublisher<TVKOZRLGraphicsFont>& P);

  // Another graphics font: every setting; a framework font: family, size and style.
  // Fires OnChanged once. Other sources raise EConvertError.
  void Assign(rtl::TPersistent* Source) override;
  void BeginUpdate() { FUpdate.Begin(); }
  void EndUpdate();

  TAlphaColor Color() const { return FColor; }
  void SetColor(TAlphaColor Value);
  const rtl::String& Name() const { return Family(); }
  void SetName(const rtl::String& Value) { SetFamily(Value); }
  // -Round(Size). Setting it makes Size its magnitude; 0 restores the default size. A
  // magnitude above fmx::TFont::MaxSize raises EArgumentOutOfRangeException (SetSize's rule).
  rtl::Integer Height() const;
  void SetHeight(rtl::Integer Value);
  // Whether the font was stored in the framework's terms (true) or the other widget set's.
  bool IsFMX() const { return FIsFMX; }
  void SetIsFMX(bool Value);

 protected:
  TVKOZRLGraphicsFont() = default;
  void DoChange() override;

 private:
  TAlphaColor FColor = DefaultColor;
  bool FIsFMX = true;
  TVKOZRLUpdateCounter FUpdate;
};

// A drawing state kept by the drawing object: its own fill, stroke and font, and the
// back end's record of the canvas (clip, transformation).
class TVKOZRLGraphicsSaveState : public rtl::TObject {
 public:
  TVKOZRLGraphicsSaveState();
  ~TVKOZRLGraphicsSaveState() override;

  TVKOZRLGraphicsFill* Fill() const { return FFill.get(); }
  TVKOZRLGraphicsStroke* Stroke() const { return FStroke.get(); }
  TVKOZRLGraphicsFont* Font() const { return FFont.get(); }
  // Owned by the state; a back end stores its own record here (replacing frees the old one).
  rtl::TObject* CanvasState() const { return FCanvasState.get(); }
  void SetCanvasState(std::unique_ptr<rtl::TObject> AState) { FCanvasState = std::move(AState); }

 private:
  std::unique_ptr<TVKOZRLGraphicsFill> FFill;
  std::unique_ptr<TVKOZRLGraphicsStroke> FStroke;
  std::unique_ptr<TVKOZRLGraphicsFont> FFont;
  std::unique_ptr<rtl::TObject> FCanvasState;
};

}  // namespace vkozrl
