// The back-end contract: the abstract operations, ConvertToPath and the back-end class slots.
#include "graphics/drawing/FMX.VKOZRLGraphics.h"

#include "rtl/Exceptions.h"

namespace vkozrl {

using rtl::Integer;
using rtl::Single;

namespace {

// Declared [[noreturn]], so the stubs below that return values compile with no return statement.
[[noreturn]] void RaiseAbstractError() { throw rtl::EAbstractError(rtl::messages::kAbstractError); }

// Both start empty (constinit) and stay so until a back-end module installs a class.
constinit rtl::TServiceSlot<TVKOZRLGraphicsContextClass> gGeneralContextClass;
constinit rtl::TServiceSlot<TVKOZRLGraphicsContextClass> gNativeContextClass;

}  // namespace

// Reads the slot as it is now; nil before installation.
TVKOZRLGraphicsContextClass GetGeneralContextClass() { return gGeneralContextClass.Get(); }

// Returns the class it replaced, which lets TVKOZRLGeneralContextClassScope put the previous one
// back.
TVKOZRLGraphicsContextClass SetGeneralContextClass(TVKOZRLGraphicsContextClass AClass) {
  return gGeneralContextClass.Exchange(AClass);
}

// Same rule as the general slot, for the native back end.
TVKOZRLGraphicsContextClass GetNativeContextClass() { return gNativeContextClass.Get(); }

// Returns the replaced class for TVKOZRLNativeContextClassScope to restore.
TVKOZRLGraphicsContextClass SetNativeContextClass(TVKOZRLGraphicsContextClass AClass) {
  return gNativeContextClass.Exchange(AClass);
}

// Only stores the pointer; the owner's canvas is looked up anew on every GetCanvas.
void TVKOZRLGraphicsContext::Create(TVKOZRLGraphics* AGraphics) { FGraphics = AGraphics; }

// Asks the owner every time, so a canvas the owner switches to is seen at once.
fmx::TCanvas* TVKOZRLGraphicsContext::GetCanvas() const { return FGraphics ? FGraphics->GetCanvas() : nullptr; }

// The native path comes from the back end's CreatePath and only then is APath checked, so nil or
// empty input still gives an empty path and makes no Path* calls.
TVKOZRLNativePathPtr TVKOZRLGraphicsContext::ConvertToPath(const TVKOZRLGraphicsPath* APath, Single Flatness) {
  TVKOZRLNativePathPtr result = CreatePath();
  TVKOZRLNativePath* path = result.get();
  if (!APath || APath->IsEmpty()) return result;
  const std::vector<TVKOZRLGraphicsPathPoint>& points = APath->Points();
  // The current point, where the next curve starts; set by every move, line and curve end.
  TPointF last;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const TVKOZRLGraphicsPathPoint& point = points[i];
    switch (point.Kind) {
      // Each move opens a new figure with PathOpen before moving into it.
      case ppkMoveTo:
        PathOpen(path);
        PathMoveTo(path, point.Point);
        last = point.Point;
        break;
      case ppkLineTo:
        PathLineTo(path, point.Point);
        last = point.Point;
        break;
      // Reads the two records after the first and skips them with i += 2, so the loop goes on
      // after the curve's end point.
      case ppkCurveTo: {
        // A curve is always three records (the path adds them together).
        const TPointF& c1 = point.Point;
        const TPointF& c2 = points[i + 1].Point;
        const TPointF& end = points[i + 2].Point;
        i += 2;
        // Fewer than two segments draws a straight line to the end; otherwise a line runs to each
        // point BezierPoints gives.
        const Integer segments = fmx::CurveSegmentCount(last, c1, c2, end, Flatness);
        if (segments <= 1) {
          PathLineTo(path, end);
        } else {
          for (const TPointF& p : fmx::BezierPoints(last, c1, c2, end, segments)) PathLineTo(path, p);
        }
        last = end;
        break;
      }
      // Closing does not move last, so a curve right after a close starts from the last point
      // drawn.
      case ppkClose: PathClose(path); break;
    }
  }
  return result;
}

// Every stub below throws. A back end overrides those it supports; the ones text drawing needs are
// noted.
void* TVKOZRLGraphicsContext::GetNativeCanvas() { RaiseAbstractError(); }
TVKOZRLNativePathPtr TVKOZRLGraphicsContext::CreatePath() { RaiseAbstractError(); }
// InternalDrawText reads the fill colour before anything else, so text drawing needs this.
TAlphaColor TVKOZRLGraphicsContext::GetFillColor() { RaiseAbstractError(); }
// Plain-text measuring in InternalCalculateText goes through this.
TRectF TVKOZRLGraphicsContext::CalculateText(const rtl::String&, const TRectF&, bool) { RaiseAbstractError(); }
// InternalDrawText calls this for every text, plain or HTML.
TRectF TVKOZRLGraphicsContext::SetTextAngle(const TRectF&, Single) { RaiseAbstractError(); }
TVKOZRLGraphicsMatrix TVKOZRLGraphicsContext::GetMatrix() { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::Render() { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::PathOpen(TVKOZRLNativePath*) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::PathMoveTo(TVKOZRLNativePath*, const TPointF&) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::PathLineTo(TVKOZRLNativePath*, const TPointF&) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::SetScale(Single) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::PathClose(TVKOZRLNativePath*) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::ResetClip() { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::ResetTransform() { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::ScaleTransform(Single, Single) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::RotateTransform(Single) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::TranslateTransform(Single, Single) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::SetTextQuality(TVKOZRLGraphicsTextQuality) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::SetAntiAliasing(bool) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::SetShowAcceleratorChar(bool) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::SetSize(Single, Single) { RaiseAbstractError(); }
// Called from InternalDrawText's restore scope at exit, after a failure as well.
void TVKOZRLGraphicsContext::ResetTextAngle(Single) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::BeginScene() { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::EndScene() { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::BeginPrinting() { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::EndPrinting() { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::StartSpecialPen() { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::StopSpecialPen() { RaiseAbstractError(); }
// Restores the clip InternalDrawText sets for HTML text.
void TVKOZRLGraphicsContext::RestoreState(TVKOZRLGraphicsSaveState*) { RaiseAbstractError(); }
// Called before the HTML clip is set.
void TVKOZRLGraphicsContext::SaveState(TVKOZRLGraphicsSaveState*) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::SetFontSize(Integer) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::SetFontColor(TAlphaColor) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::SetFontName(const rtl::String&) { RaiseAbstractError(); }
// The HTML canvas passes run fonts and the own font back through this.
void TVKOZRLGraphicsContext::SetFont(TVKOZRLGraphicsFont*) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::SetFontStyles(fmx::TFontStyles) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::SetMatrix(const TVKOZRLGraphicsMatrix&) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::SetFill(TVKOZRLGraphicsFill*) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::SetFillKind(TVKOZRLGraphicsFillKind) { RaiseAbstractError(); }
// Used for the text colour and for every HTML run.
void TVKOZRLGraphicsContext::SetFillColor(TAlphaColor) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::SetStroke(TVKOZRLGraphicsStroke*) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::SetStrokeKind(TVKOZRLGraphicsStrokeKind) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::SetStrokeColor(TAlphaColor) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::SetStrokeWidth(Single) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::DrawLine(TVKOZRLGraphicsStroke*, const TPointF&, const TPointF&,
                                      TVKOZRLGraphicsModifyPointMode, TVKOZRLGraphicsModifyPointMode) {
  RaiseAbstractError();
}
void TVKOZRLGraphicsContext::DrawPolygon(TVKOZRLGraphicsStroke*, const TVKOZRLGraphicsPathPolygon&) {
  RaiseAbstractError();
}
void TVKOZRLGraphicsContext::FillPolygon(TVKOZRLGraphicsFill*, const TVKOZRLGraphicsPathPolygon&) {
  RaiseAbstractError();
}
void TVKOZRLGraphicsContext::DrawPolyline(TVKOZRLGraphicsStroke*, const TVKOZRLGraphicsPathPolygon&) {
  RaiseAbstractError();
}
void TVKOZRLGraphicsContext::FillPolyline(TVKOZRLGraphicsFill*, const TVKOZRLGraphicsPathPolygon&) {
  RaiseAbstractError();
}
void TVKOZRLGraphicsContext::FillArc(TVKOZRLGraphicsFill*, const TPointF&, const TPointF&, Single, Single) {
  RaiseAbstractError();
}
void TVKOZRLGraphicsContext::DrawArc(TVKOZRLGraphicsStroke*, const TPointF&, const TPointF&, Single, Single) {
  RaiseAbstractError();
}
// The HTML canvas paints backgrounds and rules with this.
void TVKOZRLGraphicsContext::FillRect(TVKOZRLGraphicsFill*, const TRectF&, TVKOZRLGraphicsModifyRectMode) {
  RaiseAbstractError();
}
void TVKOZRLGraphicsContext::DrawRect(TVKOZRLGraphicsStroke*, const TRectF&, TVKOZRLGraphicsSides,
                                      TVKOZRLGraphicsModifyRectMode) {
  RaiseAbstractError();
}
void TVKOZRLGraphicsContext::FillRoundRect(TVKOZRLGraphicsFill*, const TRectF&, Single, TVKOZRLGraphicsCorners,
                                           TVKOZRLGraphicsModifyRectMode) {
  RaiseAbstractError();
}
void TVKOZRLGraphicsContext::DrawRoundRect(TVKOZRLGraphicsStroke*, const TRectF&, Single, TVKOZRLGraphicsCorners,
                                           TVKOZRLGraphicsModifyRectMode) {
  RaiseAbstractError();
}
void TVKOZRLGraphicsContext::FillEllipse(TVKOZRLGraphicsFill*, const TRectF&, TVKOZRLGraphicsModifyRectMode) {
  RaiseAbstractError();
}
void TVKOZRLGraphicsContext::DrawEllipse(TVKOZRLGraphicsStroke*, const TRectF&, TVKOZRLGraphicsModifyRectMode) {
  RaiseAbstractError();
}
// The HTML canvas draws images with this.
void TVKOZRLGraphicsContext::DrawBitmap(fmx::TBitmap*, const TRectF&, const TRectF&, Single) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::ClipRect(const TRectF&) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::ClipPath(const TVKOZRLGraphicsPath*) { RaiseAbstractError(); }
void TVKOZRLGraphicsContext::DrawFocusPath(TVKOZRLGraphicsStroke*, const TVKOZRLGraphicsPath*, TAlphaColor) {
  RaiseAbstractError();
}
void TVKOZRLGraphicsContext::DrawFocusRectangle(TVKOZRLGraphicsStroke*, const TRectF&, TAlphaColor,
                                                TVKOZRLGraphicsModifyRectMode) {
  RaiseAbstractError();
}
// Draws plain text and each HTML run.
void TVKOZRLGraphicsContext::DrawText(const rtl::String&, const TRectF&, bool, TVKOZRLGraphicsTextAlign,
                                      TVKOZRLGraphicsTextAlign, TVKOZRLGraphicsTextTrimming, Single) {
  RaiseAbstractError();
}
void TVKOZRLGraphicsContext::DrawPath(TVKOZRLGraphicsStroke*, const TVKOZRLGraphicsPath*, TVKOZRLGraphicsPathDrawMode) {
  RaiseAbstractError();
}
void TVKOZRLGraphicsContext::FillPath(TVKOZRLGraphicsFill*, const TVKOZRLGraphicsPath*, TVKOZRLGraphicsPathDrawMode) {
  RaiseAbstractError();
}

}  // namespace vkozrl
