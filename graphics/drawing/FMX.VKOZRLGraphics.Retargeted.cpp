// The retargeted graphics: the drawing object's cores turned into the output's hooks.
#include "graphics/drawing/FMX.VKOZRLGraphics.Retargeted.h"

#include "graphics/drawing/FMX.VKOZRLGraphics.TextRules.h"

namespace vkozrl {

using rtl::Integer;
using rtl::Single;
using rtl::String;

// --- Life cycle

void TVKOZRLRetargetedGraphics::Create() {
  // A 1 × 1 bitmap serves as the inherited object's canvas. It must exist before inherited::Create
  // receives it, and it is used only for measuring and for HTML layout.
  FCanvas = std::make_unique<fmx::TBitmap>(1, 1);
  inherited::Create(FCanvas->Canvas(), false);
  // Gives this object the standard default colours as soon as it is constructed.
  SetDefaultGraphicColors();
}

TVKOZRLRetargetedGraphics::~TVKOZRLRetargetedGraphics() = default;

// --- State: the output's value first, then the drawing object's own. The own object's
// change notification comes back here with the same value.

void TVKOZRLRetargetedGraphics::SetFill(TVKOZRLGraphicsFill* AFill) {
  // Each setter hands the change to the output's fill or stroke through ChangeOutputFill or
  // ChangeOutputStroke. Those do nothing when there is no output or the output has no fill or
  // stroke object.
  ChangeOutputFill([&](TVKOZRLCustomGraphicsFill& F) { F.Assign(AFill); });
  inherited::SetFill(AFill);
}

void TVKOZRLRetargetedGraphics::SetStroke(TVKOZRLGraphicsStroke* AStroke) {
  ChangeOutputStroke([&](TVKOZRLCustomGraphicsStroke& S) { S.Assign(AStroke); });
  inherited::SetStroke(AStroke);
}

void TVKOZRLRetargetedGraphics::SetFillKind(TVKOZRLGraphicsFillKind AKind) {
  ChangeOutputFill([&](TVKOZRLCustomGraphicsFill& F) { F.SetKind(AKind); });
  inherited::SetFillKind(AKind);
}

void TVKOZRLRetargetedGraphics::SetFillColor(TAlphaColor AColor) {
  ChangeOutputFill([&](TVKOZRLCustomGraphicsFill& F) { F.SetColor(AColor); });
  inherited::SetFillColor(AColor);
}

void TVKOZRLRetargetedGraphics::SetStrokeKind(TVKOZRLGraphicsStrokeKind AKind) {
  ChangeOutputStroke([&](TVKOZRLCustomGraphicsStroke& S) { S.SetKind(AKind); });
  inherited::SetStrokeKind(AKind);
}

void TVKOZRLRetargetedGraphics::SetStrokeColor(TAlphaColor AColor) {
  ChangeOutputStroke([&](TVKOZRLCustomGraphicsStroke& S) { S.SetColor(AColor); });
  inherited::SetStrokeColor(AColor);
}

void TVKOZRLRetargetedGraphics::SetStrokeWidth(Single AWidth) {
  ChangeOutputStroke([&](TVKOZRLCustomGraphicsStroke& S) { S.SetWidth(AWidth); });
  inherited::SetStrokeWidth(AWidth);
}

void TVKOZRLRetargetedGraphics::SetFontColor(TAlphaColor AColor) {
  // Only the changed field is set in the font change; the rest of the struct is value-initialised.
  if (HasOutput()) ChangeOutputFont({.Color = AColor});
  inherited::SetFontColor(AColor);
}

void TVKOZRLRetargetedGraphics::SetFontName(const String& AName) {
  if (HasOutput()) ChangeOutputFont({.Name = AName});
  inherited::SetFontName(AName);
}

void TVKOZRLRetargetedGraphics::SetFontSize(Integer ASize) {
  if (HasOutput()) ChangeOutputFont({.Size = Single(ASize)});
  inherited::SetFontSize(ASize);
}

void TVKOZRLRetargetedGraphics::SetFontStyles(fmx::TFontStyles AStyles) {
  if (HasOutput()) ChangeOutputFont({.Style = AStyles});
  inherited::SetFontStyles(AStyles);
}

void TVKOZRLRetargetedGraphics::SetFont(TVKOZRLGraphicsFont* AFont) {
  // A null font skips the output but is still passed to the inherited setter. The positional
  // fields follow the struct's order: name, colour, style, size.
  if (AFont && HasOutput()) ChangeOutputFont({AFont->Name(), AFont->Color(), AFont->Style(), AFont->Size()});
  inherited::SetFont(AFont);
}

void TVKOZRLRetargetedGraphics::ChangeOutputFill(const std::function<void(TVKOZRLCustomGraphicsFill&)>& AChange) {
  // Both preconditions are checked here, so setters need not test HasOutput themselves.
  if (!HasOutput()) return;
  if (TVKOZRLCustomGraphicsFill* fill = OutputFill()) AChange(*fill);
}

void TVKOZRLRetargetedGraphics::ChangeOutputStroke(const std::function<void(TVKOZRLCustomGraphicsStroke&)>& AChange) {
  if (!HasOutput()) return;
  if (TVKOZRLCustomGraphicsStroke* stroke = OutputStroke()) AChange(*stroke);
}

std::unique_ptr<TVKOZRLGraphicsSaveState> TVKOZRLRetargetedGraphics::SaveState(bool ACanvasOnly) {
  // An output that keeps no states gets no state at all, so callers may receive null here.
  if (!KeepsStates()) return nullptr;
  std::unique_ptr<TVKOZRLGraphicsSaveState> state = inherited::SaveState(ACanvasOnly);
  // The output records the same state object the inherited part saved, so a later restore can
  // match the two.
  WriteSaveState(state.get());
  return state;
}

void TVKOZRLRetargetedGraphics::RestoreState(TVKOZRLGraphicsSaveState* AState, bool ACanvasOnly) {
  if (!KeepsStates()) return;
  // The inherited state is restored first, then the output is told.
  inherited::RestoreState(AState, ACanvasOnly);
  WriteRestoreState(AState);
}

// Only the output is clipped. The hidden canvas keeps no clip, because the inherited ClipRect is
// not called.
void TVKOZRLRetargetedGraphics::ClipRect(const TRectF& ARect) {
  if (HasOutput()) WriteClipRect(ARect);
}

// --- Shapes

void TVKOZRLRetargetedGraphics::DrawLine(const TPointF& AFromPoint, const TPointF& AToPoint,
                                         TVKOZRLGraphicsModifyPointMode, TVKOZRLGraphicsModifyPointMode) {
  // Shapes go only to the output's hooks and nothing is painted on the hidden canvas. The point
  // and rect modify modes are dropped, so coordinates reach the output unadjusted.
  if (HasOutput()) WriteLine(AFromPoint, AToPoint);
}

void TVKOZRLRetargetedGraphics::DrawFocusRectangle(double ALeft, double ATop, double ARight, double ABottom,
                                                   TAlphaColor AColor, TVKOZRLGraphicsModifyRectMode) {
  if (HasOutput()) WriteFocusRectangle(ALeft, ATop, ARight, ABottom, AColor);
}

// A null path is skipped.
void TVKOZRLRetargetedGraphics::DrawFocusPath(const TVKOZRLGraphicsPath* APath, TAlphaColor AColor) {
  if (APath && HasOutput()) WriteFocusPath(*APath, AColor);
}

void TVKOZRLRetargetedGraphics::DrawPolygon(const TVKOZRLGraphicsPathPolygon& APolygon) {
  if (HasOutput()) WritePolygon(APolygon);
}

void TVKOZRLRetargetedGraphics::DrawPolyline(const TVKOZRLGraphicsPathPolygon& APolyline) {
  if (HasOutput()) WritePolyline(APolyline);
}

void TVKOZRLRetargetedGraphics::DrawPath(const TVKOZRLGraphicsPath* APath, TVKOZRLGraphicsPathDrawMode APathMode) {
  if (APath && HasOutput()) WritePath(*APath, APathMode);
}

void TVKOZRLRetargetedGraphics::DrawArc(const TPointF& Center, const TPointF& Radius, Single StartAngle,
                                        Single SweepAngle) {
  if (HasOutput()) WriteArc(Center, Radius, StartAngle, SweepAngle);
}

// The sides to draw are forwarded, but the modify-rect mode is not.
void TVKOZRLRetargetedGraphics::DrawRectangle(double ALeft, double ATop, double ARight, double ABottom,
                                              TVKOZRLGraphicsSides ASides, TVKOZRLGraphicsModifyRectMode) {
  if (HasOutput()) WriteRectangle(ALeft, ATop, ARight, ABottom, ASides);
}

void TVKOZRLRetargetedGraphics::DrawRoundRectangle(double ALeft, double ATop, double ARight, double ABottom,
                                                   Single ARounding, TVKOZRLGraphicsCorners ACorners,
                                                   TVKOZRLGraphicsModifyRectMode) {
  if (HasOutput()) WriteRoundRectangle(ALeft, ATop, ARight, ABottom, ARounding, ACorners);
}

void TVKOZRLRetargetedGraphics::DrawEllipse(double ALeft, double ATop, double ARight, double ABottom,
                                            TVKOZRLGraphicsModifyRectMode) {
  if (HasOutput()) WriteEllipse(ALeft, ATop, ARight, ABottom);
}

void TVKOZRLRetargetedGraphics::DrawBitmap(double ALeft, double ATop, double ARight, double ABottom,
                                           fmx::TBitmap* ABitmap, bool AAspectRatio, bool AStretch, bool ACenter,
                                           bool ACropping) {
  // A null bitmap is skipped. All four placement flags are forwarded unchanged.
  if (ABitmap && HasOutput())
    WriteBitmap(ALeft, ATop, ARight, ABottom, *ABitmap, AAspectRatio, AStretch, ACenter, ACropping);
}

// --- Text

TRectF TVKOZRLRetargetedGraphics::SetTextAngle(const TRectF& ARect, Single) { return ARect; }

// Rotation is not applied to the hidden canvas; the angle reaches the output through WriteText
// instead.
void TVKOZRLRetargetedGraphics::ResetTextAngle(Single) {}

TRectF TVKOZRLRetargetedGraphics::InternalCalculateText(const String& AText, const TRectF& ARect, bool AWordWrapping,
                                                        bool ASupportHTML) {
  // With no output, text takes exactly the rectangle it was given.
  if (!HasOutput()) return ARect;
  // HTML text is laid out by the inherited engine on the hidden canvas; plain text goes through
  // MeasureText.
  if (IsHTMLText(AText, ASupportHTML))
    return inherited::InternalCalculateText(AText, ARect, AWordWrapping, ASupportHTML);
  return MeasureText(AText, ARect, AWordWrapping);
}

String TVKOZRLRetargetedGraphics::InternalDrawText(const TRectF& ARect, const String& AText, String& AControlID,
                                                   String& AControlValue, String& AControlType, bool AWordWrapping,
                                                   TVKOZRLGraphicsTextAlign AHorizontalAlign,
                                                   TVKOZRLGraphicsTextAlign AVerticalAlign,
                                                   TVKOZRLGraphicsTextTrimming ATrimming, Single AAngle,
                                                   Single AMinWidth, Single AMinHeight, bool ASupportHTML,
                                                   bool ATestAnchor, Single AX, Single AY) {
  // The returned string is empty except for an anchor hit in HTML text.
  if (!HasOutput()) return String();
  const bool html = IsHTMLText(AText, ASupportHTML);
  // Plain text has no anchors.
  if (ATestAnchor && !html) return String();
  // The output receives the text, its HTML flag, wrapping, both alignments and the angle. Trimming
  // and the anchor point are not passed on.
  WriteText(TextRectAtLeast(ARect, AMinWidth, AMinHeight), AText, html, AWordWrapping, AHorizontalAlign, AVerticalAlign,
            AAngle);
  // The text has already been written, so an anchor test adds only the inherited layout pass.
  if (!ATestAnchor) return String();
  // The drawing object's HTML layout on the hidden canvas finds the anchor; what it paints
  // there is not part of the output.
  return inherited::InternalDrawText(ARect, AText, AControlID, AControlValue, AControlType, AWordWrapping,
                                     AHorizontalAlign, AVerticalAlign, ATrimming, AAngle, AMinWidth, AMinHeight,
                                     ASupportHTML, ATestAnchor, AX, AY);
}

// Plain-text measure done by the inherited engine with HTML turned off.
TRectF TVKOZRLRetargetedGraphics::MeasureText(const String& AText, const TRectF& ARect, bool AWordWrapping) {
  return inherited::InternalCalculateText(AText, ARect, AWordWrapping, false);
}

// --- The output's hooks: nothing written, no state kept

bool TVKOZRLRetargetedGraphics::HasOutput() const { return true; }
// As defined here, no fill or stroke object exists, so fill and stroke changes reach no output.
TVKOZRLCustomGraphicsFill* TVKOZRLRetargetedGraphics::OutputFill() { return nullptr; }
TVKOZRLCustomGraphicsStroke* TVKOZRLRetargetedGraphics::OutputStroke() { return nullptr; }
void TVKOZRLRetargetedGraphics::ChangeOutputFont(const TVKOZRLRetargetedFontChange&) {}
// As defined here, SaveState always returns null and RestoreState does nothing.
bool TVKOZRLRetargetedGraphics::KeepsStates() const { return false; }
void TVKOZRLRetargetedGraphics::WriteSaveState(const TVKOZRLGraphicsSaveState*) {}
void TVKOZRLRetargetedGraphics::WriteRestoreState(const TVKOZRLGraphicsSaveState*) {}
// Each write hook as defined here discards its arguments, so drawing produces no output.
void TVKOZRLRetargetedGraphics::WriteLine(const TPointF&, const TPointF&) {}
void TVKOZRLRetargetedGraphics::WriteFocusRectangle(double, double, double, double, TAlphaColor) {}
void TVKOZRLRetargetedGraphics::WriteFocusPath(const TVKOZRLGraphicsPath&, TAlphaColor) {}
void TVKOZRLRetargetedGraphics::WritePolygon(const TVKOZRLGraphicsPathPolygon&) {}
void TVKOZRLRetargetedGraphics::WritePolyline(const TVKOZRLGraphicsPathPolygon&) {}
void TVKOZRLRetargetedGraphics::WritePath(const TVKOZRLGraphicsPath&, TVKOZRLGraphicsPathDrawMode) {}
void TVKOZRLRetargetedGraphics::WriteArc(const TPointF&, const TPointF&, Single, Single) {}
void TVKOZRLRetargetedGraphics::WriteRectangle(double, double, double, double, TVKOZRLGraphicsSides) {}
void TVKOZRLRetargetedGraphics::WriteRoundRectangle(double, double, double, double, Single, TVKOZRLGraphicsCorners) {}
void TVKOZRLRetargetedGraphics::WriteEllipse(double, double, double, double) {}
void TVKOZRLRetargetedGraphics::WriteBitmap(double, double, double, double, fmx::TBitmap&, bool, bool, bool, bool) {}
void TVKOZRLRetargetedGraphics::WriteClipRect(const TRectF&) {}
void TVKOZRLRetargetedGraphics::WriteText(const TRectF&, const String&, bool, bool, TVKOZRLGraphicsTextAlign,
                                          TVKOZRLGraphicsTextAlign, Single) {}

}  // namespace vkozrl
