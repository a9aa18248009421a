#include "support/RecordingGraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <type_traits>

#include "platform/rtl/Utf8.h"

namespace vkozrl {

using rtl::Integer;
using rtl::Single;

namespace {

// The saved matrix, kept in a save state's CanvasState slot.
class TRecordedCanvasState : public rtl::TObject {
 public:
  explicit TRecordedCanvasState(const TVKOZRLGraphicsMatrix& AMatrix) : Matrix(AMatrix) {}
  const TVKOZRLGraphicsMatrix Matrix;
};

void Put(std::ostream& AOut, const TPointF& P) { AOut << P.X << ',' << P.Y; }
void Put(std::ostream& AOut, const TRectF& R) { AOut << R.Left << ',' << R.Top << ',' << R.Right << ',' << R.Bottom; }
void Put(std::ostream& AOut, const rtl::String& S) { AOut << rtl::StringToUtf8(S); }
void Put(std::ostream& AOut, const TVKOZRLGraphicsMatrix& M) {
  AOut << M.m11 << ',' << M.m12 << ',' << M.m21 << ',' << M.m22 << ',' << M.m31 << ',' << M.m32;
}
template <class E>
void Put(std::ostream& AOut, rtl::TSet<E> ASet) {
  AOut << '[';
  bool first = true;
  for (unsigned i = 0; i < 64; ++i) {
    if (!(ASet.Bits() & (rtl::UInt64(1) << i))) continue;
    AOut << (first ? "" : ",") << i;
    first = false;
  }
  AOut << ']';
}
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

template <class T>
std::unique_ptr<T> CopyOf(T* ASource) {
  if (!ASource) return nullptr;
  std::unique_ptr<T> copy(rtl::New<T>());
  copy->Assign(ASource);
  return copy;
}

std::unique_ptr<TVKOZRLGraphicsPath> CopyOf(const TVKOZRLGraphicsPath* ASource) {
  if (!ASource) return nullptr;
  std::unique_ptr<TVKOZRLGraphicsPath> copy(new TVKOZRLGraphicsPath());
  copy->AddPath(ASource);
  return copy;
}

TVKOZRLRecordedPath& RecordedPath(TVKOZRLNativePath* APath) { return *rtl::As<TVKOZRLRecordedPath>(APath); }

}  // namespace

template <class... A>
TVKOZRLRecordedCall& TVKOZRLGraphicsContextRecording::Log(const char* AName, const A&... AArgs) {
  std::ostringstream args;
  [[maybe_unused]] const char* separator = "";
  ((args << separator, Put(args, AArgs), separator = ";"), ...);
  FCalls.push_back({AName, args.str(), nullptr, nullptr, nullptr, nullptr, {}});
  return FCalls.back();
}

std::vector<std::string> TVKOZRLGraphicsContextRecording::CallNames() const {
  std::vector<std::string> names;
  for (const TVKOZRLRecordedCall& call : FCalls) names.push_back(call.Name);
  return names;
}

void* TVKOZRLGraphicsContextRecording::GetNativeCanvas() {
  Log("GetNativeCanvas");
  return nullptr;
}

TVKOZRLNativePathPtr TVKOZRLGraphicsContextRecording::CreatePath() {
  Log("CreatePath");
  return std::make_unique<TVKOZRLRecordedPath>();
}

TAlphaColor TVKOZRLGraphicsContextRecording::GetFillColor() {
  Log("GetFillColor");
  return FFillColor;
}

TRectF TVKOZRLGraphicsContextRecording::CalculateText(const rtl::String& AText, const TRectF& ARect,
                                                      bool AWordWrapping) {
  Log("CalculateText", AText, ARect, AWordWrapping);
  const std::size_t perLine =
      AWordWrapping ? std::size_t(std::max<Single>(std::floor(ARect.Width() / kCharWidth), 1)) : SIZE_MAX;
  std::size_t lines = 0, widest = 0, start = 0;
  if (!AText.empty()) {
    for (;;) {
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

TRectF TVKOZRLGraphicsContextRecording::SetTextAngle(const TRectF& ARect, Single AAngle) {
  Log("SetTextAngle", ARect, AAngle);
  return ARect;
}

TVKOZRLGraphicsMatrix TVKOZRLGraphicsContextRecording::GetMatrix() {
  Log("GetMatrix");
  return FMatrix;
}

void TVKOZRLGraphicsContextRecording::Render() { Log("Render"); }

void TVKOZRLGraphicsContextRecording::PathOpen(TVKOZRLNativePath* APath) {
  Log("PathOpen");
  ++RecordedPath(APath).Figures;
}

void TVKOZRLGraphicsContextRecording::PathMoveTo(TVKOZRLNativePath* APath, const TPointF& APoint) {
  Log("PathMoveTo", APoint);
  RecordedPath(APath).Points.push_back({ppkMoveTo, APoint});
}

void TVKOZRLGraphicsContextRecording::PathLineTo(TVKOZRLNativePath* APath, const TPointF& APoint) {
  Log("PathLineTo", APoint);
  RecordedPath(APath).Points.push_back({ppkLineTo, APoint});
}

void TVKOZRLGraphicsContextRecording::SetScale(Single AScale) { Log("SetScale", AScale); }

void TVKOZRLGraphicsContextRecording::PathClose(TVKOZRLNativePath* APath) {
  Log("PathClose");
  RecordedPath(APath).Points.push_back({ppkClose, TPointF()});
}

void TVKOZRLGraphicsContextRecording::ResetClip() { Log("ResetClip"); }

void TVKOZRLGraphicsContextRecording::ResetTransform() {
  Log("ResetTransform");
  FMatrix = MatrixIdentity();
}

void TVKOZRLGraphicsContextRecording::ScaleTransform(Single AX, Single AY) {
  Log("ScaleTransform", AX, AY);
  FMatrix = MatrixMultiply(MatrixCreateScaling(AX, AY), FMatrix);
}

void TVKOZRLGraphicsContextRecording::RotateTransform(Single AAngle) {
  Log("RotateTransform", AAngle);
  FMatrix = MatrixMultiply(MatrixCreateRotation(AAngle), FMatrix);
}

void TVKOZRLGraphicsContextRecording::TranslateTransform(Single AX, Single AY) {
  Log("TranslateTransform", AX, AY);
  FMatrix = MatrixMultiply(MatrixCreateTranslation(AX, AY), FMatrix);
}

void TVKOZRLGraphicsContextRecording::SetTextQuality(TVKOZRLGraphicsTextQuality ATextQuality) {
  Log("SetTextQuality", ATextQuality);
}

void TVKOZRLGraphicsContextRecording::SetAntiAliasing(bool AAntiAliasing) { Log("SetAntiAliasing", AAntiAliasing); }

void TVKOZRLGraphicsContextRecording::SetShowAcceleratorChar(bool AShowAcceleratorChar) {
  Log("SetShowAcceleratorChar", AShowAcceleratorChar);
}

void TVKOZRLGraphicsContextRecording::SetSize(Single AWidth, Single AHeight) { Log("SetSize", AWidth, AHeight); }
void TVKOZRLGraphicsContextRecording::ResetTextAngle(Single AAngle) { Log("ResetTextAngle", AAngle); }
void TVKOZRLGraphicsContextRecording::BeginScene() { Log("BeginScene"); }
void TVKOZRLGraphicsContextRecording::EndScene() { Log("EndScene"); }
void TVKOZRLGraphicsContextRecording::BeginPrinting() { Log("BeginPrinting"); }
void TVKOZRLGraphicsContextRecording::EndPrinting() { Log("EndPrinting"); }
void TVKOZRLGraphicsContextRecording::StartSpecialPen() { Log("StartSpecialPen"); }
void TVKOZRLGraphicsContextRecording::StopSpecialPen() { Log("StopSpecialPen"); }

void TVKOZRLGraphicsContextRecording::RestoreState(TVKOZRLGraphicsSaveState* AState) {
  Log("RestoreState");
  if (const auto* saved = AState ? dynamic_cast<const TRecordedCanvasState*>(AState->CanvasState()) : nullptr)
    FMatrix = saved->Matrix;
}

void TVKOZRLGraphicsContextRecording::SaveState(TVKOZRLGraphicsSaveState* AState) {
  Log("SaveState");
  if (AState) AState->SetCanvasState(std::make_unique<TRecordedCanvasState>(FMatrix));
}

void TVKOZRLGraphicsContextRecording::SetFontSize(Integer ASize) { Log("SetFontSize", ASize); }
void TVKOZRLGraphicsContextRecording::SetFontColor(TAlphaColor AColor) { Log("SetFontColor", AColor); }
void TVKOZRLGraphicsContextRecording::SetFontName(const rtl::String& AName) { Log("SetFontName", AName); }
void TVKOZRLGraphicsContextRecording::SetFont(TVKOZRLGraphicsFont* AFont) { Log("SetFont").Font = CopyOf(AFont); }
void TVKOZRLGraphicsContextRecording::SetFontStyles(fmx::TFontStyles AStyle) { Log("SetFontStyles", AStyle); }

void TVKOZRLGraphicsContextRecording::SetMatrix(const TVKOZRLGraphicsMatrix& AMatrix) {
  Log("SetMatrix", AMatrix);
  FMatrix = AMatrix;
}

void TVKOZRLGraphicsContextRecording::SetFill(TVKOZRLGraphicsFill* AFill) {
  Log("SetFill").Fill = CopyOf(AFill);
  if (AFill) FFillColor = AFill->Color();
}

void TVKOZRLGraphicsContextRecording::SetFillKind(TVKOZRLGraphicsFillKind AKind) { Log("SetFillKind", AKind); }

void TVKOZRLGraphicsContextRecording::SetFillColor(TAlphaColor AColor) {
  Log("SetFillColor", AColor);
  FFillColor = AColor;
}

void TVKOZRLGraphicsContextRecording::SetStroke(TVKOZRLGraphicsStroke* AStroke) {
  Log("SetStroke").Stroke = CopyOf(AStroke);
}

void TVKOZRLGraphicsContextRecording::SetStrokeKind(TVKOZRLGraphicsStrokeKind AKind) { Log("SetStrokeKind", AKind); }
void TVKOZRLGraphicsContextRecording::SetStrokeColor(TAlphaColor AColor) { Log("SetStrokeColor", AColor); }
void TVKOZRLGraphicsContextRecording::SetStrokeWidth(Single AWidth) { Log("SetStrokeWidth", AWidth); }

void TVKOZRLGraphicsContextRecording::DrawLine(TVKOZRLGraphicsStroke* AStroke, const TPointF& AFromPoint,
                                               const TPointF& AToPoint,
                                               TVKOZRLGraphicsModifyPointMode AModifyPointModeFrom,
                                               TVKOZRLGraphicsModifyPointMode AModifyPointModeTo) {
  Log("DrawLine", AFromPoint, AToPoint, AModifyPointModeFrom, AModifyPointModeTo).Stroke = CopyOf(AStroke);
}

TVKOZRLRecordedCall& TVKOZRLGraphicsContextRecording::LogPoints(const char* AName,
                                                                const TVKOZRLGraphicsPathPolygon& APoints) {
  TVKOZRLRecordedCall& call = Log(AName);
  call.Points = APoints;
  return call;
}

void TVKOZRLGraphicsContextRecording::DrawPolygon(TVKOZRLGraphicsStroke* AStroke,
                                                  const TVKOZRLGraphicsPathPolygon& APolygon) {
  LogPoints("DrawPolygon", APolygon).Stroke = CopyOf(AStroke);
}

void TVKOZRLGraphicsContextRecording::FillPolygon(TVKOZRLGraphicsFill* AFill,
                                                  const TVKOZRLGraphicsPathPolygon& APolygon) {
  LogPoints("FillPolygon", APolygon).Fill = CopyOf(AFill);
}

void TVKOZRLGraphicsContextRecording::DrawPolyline(TVKOZRLGraphicsStroke* AStroke,
                                                   const TVKOZRLGraphicsPathPolygon& APolyline) {
  LogPoints("DrawPolyline", APolyline).Stroke = CopyOf(AStroke);
}

void TVKOZRLGraphicsContextRecording::FillPolyline(TVKOZRLGraphicsFill* AFill,
                                                   const TVKOZRLGraphicsPathPolygon& APolyline) {
  LogPoints("FillPolyline", APolyline).Fill = CopyOf(AFill);
}

void TVKOZRLGraphicsContextRecording::FillArc(TVKOZRLGraphicsFill* AFill, const TPointF& ACenter,
                                              const TPointF& ARadius, Single AStartAngle, Single ASweepAngle) {
  Log("FillArc", ACenter, ARadius, AStartAngle, ASweepAngle).Fill = CopyOf(AFill);
}

void TVKOZRLGraphicsContextRecording::DrawArc(TVKOZRLGraphicsStroke* AStroke, const TPointF& ACenter,
                                              const TPointF& ARadius, Single AStartAngle, Single ASweepAngle) {
  Log("DrawArc", ACenter, ARadius, AStartAngle, ASweepAngle).Stroke = CopyOf(AStroke);
}

void TVKOZRLGraphicsContextRecording::FillRect(TVKOZRLGraphicsFill* AFill, const TRectF& ARect,
                                               TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  Log("FillRect", ARect, AModifyRectMode).Fill = CopyOf(AFill);
}

void TVKOZRLGraphicsContextRecording::DrawRect(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect,
                                               TVKOZRLGraphicsSides ASides,
                                               TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  Log("DrawRect", ARect, ASides, AModifyRectMode).Stroke = CopyOf(AStroke);
}

void TVKOZRLGraphicsContextRecording::FillRoundRect(TVKOZRLGraphicsFill* AFill, const TRectF& ARect,
                                                    Single ARounding, TVKOZRLGraphicsCorners ACorners,
                                                    TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  Log("FillRoundRect", ARect, ARounding, ACorners, AModifyRectMode).Fill = CopyOf(AFill);
}

void TVKOZRLGraphicsContextRecording::DrawRoundRect(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect,
                                                    Single ARounding, TVKOZRLGraphicsCorners ACorners,
                                                    TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  Log("DrawRoundRect", ARect, ARounding, ACorners, AModifyRectMode).Stroke = CopyOf(AStroke);
}

void TVKOZRLGraphicsContextRecording::FillEllipse(TVKOZRLGraphicsFill* AFill, const TRectF& ARect,
                                                  TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  Log("FillEllipse", ARect, AModifyRectMode).Fill = CopyOf(AFill);
}

void TVKOZRLGraphicsContextRecording::DrawEllipse(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect,
                                                  TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  Log("DrawEllipse", ARect, AModifyRectMode).Stroke = CopyOf(AStroke);
}

void TVKOZRLGraphicsContextRecording::DrawBitmap(fmx::TBitmap* ABitmap, const TRectF& ASrcRect,
                                                 const TRectF& ADstRect, Single AOpacity) {
  const bool hasBitmap = ABitmap != nullptr;
  Log("DrawBitmap", hasBitmap, ASrcRect, ADstRect, AOpacity);
}

void TVKOZRLGraphicsContextRecording::ClipRect(const TRectF& ARect) { Log("ClipRect", ARect); }

void TVKOZRLGraphicsContextRecording::ClipPath(const TVKOZRLGraphicsPath* APath) {
  Log("ClipPath").Path = CopyOf(APath);
}

void TVKOZRLGraphicsContextRecording::DrawFocusPath(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPath* APath,
                                                    TAlphaColor AColor) {
  TVKOZRLRecordedCall& call = Log("DrawFocusPath", AColor);
  call.Stroke = CopyOf(AStroke);
  call.Path = CopyOf(APath);
}

void TVKOZRLGraphicsContextRecording::DrawFocusRectangle(TVKOZRLGraphicsStroke* AStroke, const TRectF& ARect,
                                                         TAlphaColor AColor,
                                                         TVKOZRLGraphicsModifyRectMode AModifyRectMode) {
  Log("DrawFocusRectangle", ARect, AColor, AModifyRectMode).Stroke = CopyOf(AStroke);
}

void TVKOZRLGraphicsContextRecording::DrawText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping,
                                               TVKOZRLGraphicsTextAlign AHorizontalAlign,
                                               TVKOZRLGraphicsTextAlign AVerticalAlign,
                                               TVKOZRLGraphicsTextTrimming ATrimming, Single AAngle) {
  Log("DrawText", AText, ARect, AWordWrapping, AHorizontalAlign, AVerticalAlign, ATrimming, AAngle, FFillColor);
}

void TVKOZRLGraphicsContextRecording::DrawPath(TVKOZRLGraphicsStroke* AStroke, const TVKOZRLGraphicsPath* APath,
                                               TVKOZRLGraphicsPathDrawMode APathMode) {
  TVKOZRLRecordedCall& call = Log("DrawPath", APathMode);
  call.Stroke = CopyOf(AStroke);
  call.Path = CopyOf(APath);
}

void TVKOZRLGraphicsContextRecording::FillPath(TVKOZRLGraphicsFill* AFill, const TVKOZRLGraphicsPath* APath,
                                               TVKOZRLGraphicsPathDrawMode APathMode) {
  TVKOZRLRecordedCall& call = Log("FillPath", APathMode);
  call.Fill = CopyOf(AFill);
  call.Path = CopyOf(APath);
}

}  // namespace vkozrl
