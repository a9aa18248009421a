/*
 * Implements the recording graphics back end used by tests. The base class turns each call's
 * scalar arguments into one ";"-joined text and appends a record to FCalls. The final subclass
 * overrides every drawing operation with a Log or LogPoints call, and attaches owned copies of any
 * fill, stroke, font or path argument to the record it just made. A few overrides also keep state
 * that later calls read back. FFillColor is answered by GetFillColor and stamped onto DrawText.
 * FMatrix is changed by the transform calls and saved and restored through a save state's
 * CanvasState slot. Points and a figure count go into TVKOZRLRecordedPath.
 */
#include "support/RecordingGraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <type_traits>

#include "rtl/Utf8.h"

namespace vkozrl {

using rtl::Integer;
using rtl::Single;

namespace {

// The saved matrix, kept in a save state's CanvasState slot.
class TRecordedCanvasState : public rtl::TObject {
 public:
  // Holds the matrix that SaveState captured. The field is const, so a state restored twice gives
  // the same matrix both times.
  explicit TRecordedCanvasState(const TVKOZRLGraphicsMatrix& AMatrix) : Matrix(AMatrix) {}
  const TVKOZRLGraphicsMatrix Matrix;
};

// Put overloads write one argument in the Args format: points as x,y, rectangles as
// left,top,right,bottom, strings as UTF-8, and matrices as their six fields in the order
// m11,m12,m21,m22,m31,m32.
void Put(std::ostream& AOut, const TPointF& P) { AOut << P.X << ',' << P.Y; }
void Put(std::ostream& AOut, const TRectF& R) { AOut << R.Left << ',' << R.Top << ',' << R.Right << ',' << R.Bottom; }
void Put(std::ostream& AOut, const rtl::String& S) { AOut << rtl::StringToUtf8(S); }
void Put(std::ostream& AOut, const TVKOZRLGraphicsMatrix& M) {
  AOut << M.m11 << ',' << M.m12 << ',' << M.m21 << ',' << M.m22 << ',' << M.m31 << ',' << M.m32;
}
// Writes a set as the ordinals of its member bits. For example, bits 0 and 2 set give "[0,2]" and
// an empty set gives "[]".
template <class E>
void Put(std::ostream& AOut, rtl::TSet<E> ASet) {
  AOut << '[';
  bool first = true;
  // Only the 64 bits of Bits() are scanned, so the ordinals written are always between 0 and 63.
  for (unsigned i = 0; i < 64; ++i) {
    if (!(ASet.Bits() & (rtl::UInt64(1) << i))) continue;
    AOut << (first ? "" : ",") << i;
    first = false;
  }
  AOut << ']';
}
// Handles numbers and enumerations. The branch order matters. TAlphaColor is tested first, so
// colours print as "$" followed by eight upper-case hex digits. Enumerations print as their
// ordinal. bool is tested before the general case so it prints true/false rather than 1/0.
template <class V>
requires std::is_arithmetic_v<V> || std::is_enum_v<V>
void Put(std::ostream& AOut, V AValue) {
  if constexpr (std::is_same_v<V, TAlphaColor>) {
    char text[16];
    std::snprintf(text, sizeof text, "$%08X", unsigned(AValue));
    AOut << text;
  } else if constexpr (std::is_enum_v<V>) {
    AOut << int(AValue);
  } else if constexpr (std::is_same_v<V, bool>) {
    AOut << (AValue ? "true" : "false");
  } else {
    AOut << AValue;
  }
}

// Makes a caller-independent copy through rtl::New and Assign, so a record stays valid after the
// argument is changed or freed. A null argument gives a null copy.
template <class T>
std::unique_ptr<T> CopyOf(T* ASource) {
  if (!ASource) return nullptr;
  std::unique_ptr<T> copy(rtl::New<T>());
  copy->Assign(ASource);
  return copy;
}

// Paths are copied by replaying them into a new path with AddPath instead of Assign. This
// non-template overload is the one chosen for const path pointers.
std::unique_ptr<TVKOZRLGraphicsPath> CopyOf(const TVKOZRLGraphicsPath* ASource) {
  if (!ASource) return nullptr;
  std::unique_ptr<TVKOZRLGraphicsPath> copy(new TVKOZRLGraphicsPath());
  copy->AddPath(ASource);
  return copy;
}

// Path operations receive the native path that CreatePath returned. They cast it back to the
// recorded type to append to it.
TVKOZRLRecordedPath& RecordedPath(TVKOZRLNativePath* APath) { return *rtl::As<TVKOZRLRecordedPath>(APath); }

}  // namespace

// Builds the Args text with a fold expression. The separator is empty before the first argument
// and ";" after it. For example, Log("SetSize", 10, 20) gives "10;20", and a call with no
// arguments gives an empty text. The returned reference points into FCalls, so it must be used
// before the next Log, which may move the vector's elements.
template <class... A>
TVKOZRLRecordedCall& TVKOZRLGraphicsContextRecording::Log(const char* AName, const A&... AArgs) {
  std::ostringstream args;
  [[maybe_unused]] const char* separator = "";
  ((args << separator, Put(args, AArgs), separator = ";"), ...);
  // The record starts with no fill, stroke, font or path, and no points. Callers fill these in
  // through the returned reference.
  FCalls.push_back({AName, args.str(), nullptr, nullptr, nullptr, nullptr, {}});
  return FCalls.back();
}

std::vector<std::string> TVKOZRLGraphicsContextRecording::CallNames() const {
  std::vector<std::string> names;
  for (const TVKOZRLRecordedCall& call : FCalls) names.push_back(call.Name);
  return names;
}

// Polygon calls log no scalar arguments, so Args stays empty. The points are copied whole into the
// record.
TVKOZRLRecordedCall& TVKOZRLGraphicsContextRecording::LogPoints(const char* AName,
                                                                const TVKOZRLGraphicsPathPolygon& APoints) {
  TVKOZRLRecordedCall& call = Log(AName);
  call.Points = APoints;
  return call;
}

namespace {

// The overrides: each logs its call; the few that answer keep what they need to.
class TRecordingContext final : public TVKOZRLGraphicsContextRecording {
  RTL_CLASS(TRecordingContext, TVKOZRLGraphicsContextRecording)

 public:
  // There is no real canvas, so callers receive null.
  void* GetNativeCanvas() override {
    Log("GetNativeCanvas");
    return nullptr;
  }

  // Each call hands out a fresh, empty recorded path. The path operations below append to
  // whichever one they are given.
  TVKOZRLNativePathPtr CreatePath() override {
    Log("CreatePath");
    return std::make_unique<TVKOZRLRecordedPath>();
  }

  TAlphaColor GetFillColor() override {
    Log("GetFillColor");
    return FFillColor;
  }

  // Measures with fixed metrics. The text is split at line feeds, and each segment counts as one
  // line when wrapping is off. With wrapping it counts as ceil(length / perLine) lines, at least
  // one. Worked example: "abcdefghij\nxy" in a 40-wide rectangle with wrapping gives perLine 5.
  // The first segment counts 2 lines and the second counts 1, so 3 lines in total. The widest line
  // is 5 characters, so the result is 40 by 48 from ARect's top-left.
  TRectF CalculateText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping) override {
    Log("CalculateText", AText, ARect, AWordWrapping);
    const std::size_t perLine =
        AWordWrapping ? std::size_t(std::max<Single>(std::floor(ARect.Width() / kCharWidth), 1)) : SIZE_MAX;
    std::size_t lines = 0, widest = 0, start = 0;
    // Empty text yields zero lines and zero width, that is, an empty rectangle at ARect's top-left
    // corner.
    if (!AText.empty()) {
      for (;;) {
        // When no further line feed is found, the end is clamped to the text's size. A trailing
        // line feed therefore adds one empty segment, so "ab\n" measures as two lines.
        const std::size_t end = std::min(AText.find(u'\n', start), AText.size());
        const std::size_t length = end - start;
        lines += std::max<std::size_t>((length + perLine - 1) / perLine, 1);
        widest = std::max(widest, std::min(length, perLine));
        if (end == AText.size()) break;
        start = end + 1;
      }
    }
    return TRectF(ARect.Left, ARect.Top, ARect.Left + Single(widest) * kCharWidth,
                  ARect.Top + Single(lines) * kLineHeight);
  }

  // Text rotation is not modelled, so the rectangle comes back unchanged.
  TRectF SetTextAngle(const TRectF& ARect, Single AAngle) override {
    Log("SetTextAngle", ARect, AAngle);
    return ARect;
  }

  TVKOZRLGraphicsMatrix GetMatrix() override {
    Log("GetMatrix");
    return FMatrix;
  }

  void Render() override { Log("Render"); }

  // Opening a figure only increments the counter; it adds no point.
  void PathOpen(TVKOZRLNativePath* APath) override {
    Log("PathOpen");
    ++RecordedPath(APath).Figures;
  }

  void PathMoveTo(TVKOZRLNativePath* APath, const TPointF& APoint) override {
    Log("PathMoveTo", APoint);
    RecordedPath(APath).Points.push_back({ppkMoveTo, APoint});
  }

  void PathLineTo(TVKOZRLNativePath* APath, const TPointF& APoint) override {
    Log("PathLineTo", APoint);
    RecordedPath(APath).Points.push_back({ppkLineTo, APoint});
  }

  void SetScale(Single AScale) override { Log("SetScale", AScale); }

  // Closing adds a ppkClose entry with a default point. This keeps the point list in the same
  // order as the calls.
  void PathClose(TVKOZRLNativePath* APath) override {
    Log("PathClose");
    RecordedPath(APath).Points.push_back({ppkClose, TPointF()});
  }

  void ResetClip() override { Log("ResetClip"); }

  // Each transform updates FMatrix, so GetMatrix and SaveState see the effect of the calls made so
  // far.
  void ResetTransform() override {
    Log("ResetTransform");
    FMatrix = MatrixIdentity();
  }

  void ScaleTransform(Single AX, Single AY) override {
    Log("ScaleTransform", AX, AY);
    // The new transform is placed in front of the current matrix, as MatrixMultiply(new, current).
    // Swapping the order of two transform calls therefore gives a different matrix.
    FMatrix = MatrixMultiply(MatrixCreateScaling(AX, AY), FMatrix);
  }

  void RotateTransform(Single AAngle) override {
    Log("RotateTransform", AAngle);
    FMatrix = MatrixMultiply(MatrixCreateRotation(AAngle), FMatrix);
  }

  void TranslateTransform(Single AX, Single AY) override {
    Log("TranslateTransform", AX, AY);
    FMatrix = MatrixMultiply(MatrixCreateTranslation(AX, AY), FMatrix);
  }

  void SetTextQuality(TVKOZRLGraphicsTextQuality ATextQuality) override { Log("SetTextQuality", ATextQuality); }

  void SetAntiAliasing(bool AAntiAliasing) override { Log("SetAntiAliasing", AAntiAliasing); }

  void SetShowAcceleratorChar(bool AShowAcceleratorChar) override {
    Log("SetShowAcceleratorChar", AShowAcceleratorChar);
  }

  void SetSize(Single AWidth, Single AHeight) override { Log("SetSize", AWidth, AHeight); }

  void ResetTextAngle(Single AAngle) override { Log("ResetTextAngle", AAngle); }

  void BeginScene() override { Log("BeginScene"); }

  void EndScene() override { Log("EndScene"); }

  void BeginPrinting() override { Log("BeginPrinting"); }

  void EndPrinting() override { Log("EndPrinting"); }

  void StartSpecialPen() override { Log("StartSpecialPen"); }

  void StopSpecialPen() override { Log("StopSpecialPen"); }

  // FMatrix is kept unchanged when AState is null or when its slot does not yield a
  // TRecordedCanvasState. The fill colour is not part of the saved state.
  void RestoreState(TVKOZRLGraphicsSaveState* AState) override {
    Log("RestoreState");
    if (const auto* saved = AState ? rtl::AsOrNil<TRecordedCanvasState>(AState->CanvasState()) : nullptr)
      FMatrix = saved->Matrix;
  }

  void SaveState(TVKOZRLGraphicsSaveState* AState) override {
    Log("SaveState");
    // The slot receives a copy of the current matrix, replacing any earlier content. A null state
    // is only logged.
    if (AState) AState->SetCanvasState(std::make_unique<TRecordedCanvasState>(FMatrix));
  }

  void SetFontSize(Integer ASize) override { Log("SetFontSize", ASize); }

  void SetFontColor(TAlphaColor AColor) override { Log("SetFontColor", AColor); }

  void SetFontName(const rtl::String& AName) override { Log("SetFontName", AName); }

  // The font goes only into the record's Font copy, so Args stays empty.
  void SetFont(TVKOZRLGraphicsFont* AFont) override { Log("SetFont").Font = CopyOf(AFont); }

  void SetFontStyles(fmx::TFontStyles AStyle) override { Log("SetFontStyles", AStyle); }

  void SetMatrix(const TVKOZRLGraphicsMatrix& AMatrix) override {
    Log("SetMatrix", AMatrix);
    FMatrix = AMatrix;
  }

  void SetFill(TVKOZRLGraphicsFill* AFill) override {
    Log("SetFill").Fill = CopyOf(AFill);
    // A null fill is recorded, but the previous fill colour is kept.
    if (AFill) FFillColor = AFill->Color();
  }

  void SetFillKind(TVKOZRLGraphicsFillKind AKind) override { Log("SetFillKind", AKind); }

  void SetFillColor(TAlphaColor AColor) override {
    Log("SetFillColor", AColor);
    FFillColor = AColor;
  }

  void SetStroke(TVKOZRLGraphicsStroke* AStroke) override { Log("SetStroke").Stroke = CopyOf(AStroke); }

  void SetStrokeKind(TVKOZRLGraphicsStrokeKind AKind) override { Log("SetStrokeKind", AKind); }

  void SetStrokeColor(TAlphaColor AColor) override { Log("SetStrokeColor", AColor); }

  void SetStrokeWidth(Single AWidth) override { Log("SetStrokeWidth", AWidth); }

  void DrawLine(TVKOZRLGraphicsStroke* AStroke, const TPointF& AFromPoint, const TPointF& AToPoint,
                TVKOZRLGraphicsModifyPointMode AModifyPointModeFrom,
                TVKOZRLGraphicsModifyPointMode AModifyPointModeTo) override {
    // The stroke is copied after the call is logged, onto that same record.
    Log("DrawLine", AFromPoint, AToPoint, AModifyPointModeFrom, AModifyPointModeTo).Stroke = CopyOf(AStroke);
  }

  void DrawPolygon(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPathPolygon& APolygon) override {
    LogPoints("DrawPolygon", APolygon).Stroke = CopyOf(AStroke);
  }

  void FillPolygon(TVKOZRLGraphicsFill* AFill, const TVKOZRLGraphicsPathPolygon& APolygon) override {
    LogPoints("FillPolygon", APolygon).Fill = CopyOf(AFill);
  }

  void DrawPolyline(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPathPolygon& APolyline) override {
    LogPoints("DrawPolyline", APolyline).Stroke = CopyOf(AStroke);
  }

  void FillPolyline(TVKOZRLGraphicsFill* AFill, const TVKOZRLGraphicsPathPolygon& APolyline) override {
    LogPoints("FillPolyline", APolyline).Fill = CopyOf(AFill);
  }

  void FillArc(TVKOZRLGraphicsFill* AFill, const TPointF& ACenter, const TPointF& ARadius, Single AStartAngle,
               Single ASweepAngle) override {
    Log("FillArc", ACenter, ARadius, AStartAngle, ASweepAngle).Fill = CopyOf(AFill);
  }

  void DrawArc(TVKOZRLGraphicsStroke* AStroke, const TPointF& ACenter, const TPointF& ARadius, Single AStartAngle,
               Single ASweepAngle) override {
    Log("DrawArc", ACenter, ARadius, AStartAngle, ASweepAngle).Stroke = CopyOf(AStroke);
  }

  void FillRect(TVKOZRLGraphicsFill* AFill, const TRectF& ARect,
                TVKOZRLGraphicsModifyRectMode AModifyRectMode) override {
    Log("FillRect", ARect, AModifyRectMode).Fill = CopyOf(AFill);
  }

  void DrawRect(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect, TVKOZRLGraphicsSides ASides,
                TVKOZRLGraphicsModifyRectMode AModifyRectMode) override {
    Log("DrawRect", ARect, ASides, AModifyRectMode).Stroke = CopyOf(AStroke);
  }

  void FillRoundRect(TVKOZRLGraphicsFill* AFill, const TRectF& ARect, Single ARounding, TVKOZRLGraphicsCorners ACorners,
                     TVKOZRLGraphicsModifyRectMode AModifyRectMode) override {
    Log("FillRoundRect", ARect, ARounding, ACorners, AModifyRectMode).Fill = CopyOf(AFill);
  }

  void DrawRoundRect(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect, Single ARounding,
                     TVKOZRLGraphicsCorners ACorners, TVKOZRLGraphicsModifyRectMode AModifyRectMode) override {
    Log("DrawRoundRect", ARect, ARounding, ACorners, AModifyRectMode).Stroke = CopyOf(AStroke);
  }

  void FillEllipse(TVKOZRLGraphicsFill* AFill, const TRectF& ARect,
                   TVKOZRLGraphicsModifyRectMode AModifyRectMode) override {
    Log("FillEllipse", ARect, AModifyRectMode).Fill = CopyOf(AFill);
  }

  void DrawEllipse(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect,
                   TVKOZRLGraphicsModifyRectMode AModifyRectMode) override {
    Log("DrawEllipse", ARect, AModifyRectMode).Stroke = CopyOf(AStroke);
  }

  // Only the presence of a bitmap is logged, as true or false. The pixels are neither read nor
  // kept.
  void DrawBitmap(fmx::TBitmap* ABitmap, const TRectF& ASrcRect, const TRectF& ADstRect, Single AOpacity) override {
    const bool hasBitmap = ABitmap != nullptr;
    Log("DrawBitmap", hasBitmap, ASrcRect, ADstRect, AOpacity);
  }

  void ClipRect(const TRectF& ARect) override { Log("ClipRect", ARect); }

  void ClipPath(const TVKOZRLGraphicsPath* APath) override { Log("ClipPath").Path = CopyOf(APath); }

  // Both the stroke and the path are copied onto the one record, so the reference is kept in a
  // local instead of chaining.
  void DrawFocusPath(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPath* APath, TAlphaColor AColor) override {
    TVKOZRLRecordedCall& call = Log("DrawFocusPath", AColor);
    call.Stroke = CopyOf(AStroke);
    call.Path = CopyOf(APath);
  }

  void DrawFocusRectangle(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect, TAlphaColor AColor,
                          TVKOZRLGraphicsModifyRectMode AModifyRectMode) override {
    Log("DrawFocusRectangle", ARect, AColor, AModifyRectMode).Stroke = CopyOf(AStroke);
  }

  void DrawText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping,
                TVKOZRLGraphicsTextAlign AHorizontalAlign, TVKOZRLGraphicsTextAlign AVerticalAlign,
                TVKOZRLGraphicsTextTrimming ATrimming, Single AAngle) override {
    // The current fill colour is appended as the last argument, so a test can check which colour
    // the text would have been drawn in.
    Log("DrawText", AText, ARect, AWordWrapping, AHorizontalAlign, AVerticalAlign, ATrimming, AAngle, FFillColor);
  }

  void DrawPath(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPath* APath,
                TVKOZRLGraphicsPathDrawMode APathMode) override {
    TVKOZRLRecordedCall& call = Log("DrawPath", APathMode);
    call.Stroke = CopyOf(AStroke);
    call.Path = CopyOf(APath);
  }

  void FillPath(TVKOZRLGraphicsFill* AFill, const TVKOZRLGraphicsPath* APath,
                TVKOZRLGraphicsPathDrawMode APathMode) override {
    TVKOZRLRecordedCall& call = Log("FillPath", APathMode);
    call.Fill = CopyOf(AFill);
    call.Path = CopyOf(APath);
  }

 protected:
  // The constructor is protected, so instances come from the class reference that
  // RecordingContextClass returns.
  TRecordingContext() = default;
};

}  // namespace

TVKOZRLGraphicsContextClass RecordingContextClass() { return TRecordingContext::Class(); }

}  // namespace vkozrl
