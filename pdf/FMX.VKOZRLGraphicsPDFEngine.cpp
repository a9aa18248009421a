// The graphics-to-PDF engine: creation, state, shapes, bitmaps and clips.
#include "pdf/FMX.VKOZRLGraphicsPDFEngine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/FMX.VKOZRLTypes.h"
#include "rtl/ValueScope.h"

namespace vkozrl {

using rtl::Integer;
using rtl::Single;

namespace {

// The engine's font is in pixels, the library's in points (what SetSize makes of pixels):
// the smallest whole pixel size that SetSize turns back into APoints.
Integer PixelsOfPoints(Single APoints) { return Integer(std::ceil(double(APoints) * 96.0 / 72.0 - 1e-6)); }

// The rounded rectangle as one closed figure of APath, round at the corners ACorners names.
void AddRoundRectangle(TVKOZRLGraphicsPath& APath, const TRectF& ARect, Single ARounding,
                       TVKOZRLGraphicsCorners ACorners) {
  // The radius never exceeds half the width or half the height, so opposite arcs can at most meet.
  // For example, rounding 10 on a 30 by 12 rectangle gives r = 6.
  const Single r = std::min({ARounding, ARect.Width() / 2, ARect.Height() / 2});
  // A zero or negative radius makes every corner square, whatever ACorners holds.
  const auto corner = [&](TVKOZRLGraphicsCorner ACorner) { return r > 0 && ACorners.Contains(ACorner); };
  TVKOZRLGraphicsPath& path = APath;
  const Single l = ARect.Left, t = ARect.Top, rt = ARect.Right, b = ARect.Bottom;
  // The figure starts on the top edge, just past the top-left arc when that corner is round.
  // Angles run clockwise from the right in y-down coordinates. For example, the top-right arc is
  // centred at (rt - r, t + r), starts at 270, which is the point (rt - r, t), and its 90-degree
  // sweep ends at (rt, t + r), where the right edge begins.
  path.MoveTo(TPointF(corner(gcTopLeft) ? l + r : l, t));
  // Each arc continues the figure with a line to its start.
  if (corner(gcTopRight))
    path.AddArc(TPointF(rt - r, t + r), TPointF(r, r), 270, 90);
  else
    path.LineTo(TPointF(rt, t));
  if (corner(gcBottomRight))
    path.AddArc(TPointF(rt - r, b - r), TPointF(r, r), 0, 90);
  else
    path.LineTo(TPointF(rt, b));
  if (corner(gcBottomLeft))
    path.AddArc(TPointF(l + r, b - r), TPointF(r, r), 90, 90);
  else
    path.LineTo(TPointF(l, b));
  // When this corner is square, nothing is added here: the figure is at (l, b), and ClosePath
  // draws the left edge back to (l, t).
  if (corner(gcTopLeft)) path.AddArc(TPointF(l + r, t + r), TPointF(r, r), 180, 90);
  path.ClosePath();
}

}  // namespace

// --- Creation

void TVKOZRLGraphicsPDFEngine::Create(const IVKOZRLCustomPDFLibPtr& APDFLib) {
  // Identity is set first, so an engine that gets no library still reports an identity matrix.
  FMatrix = MatrixIdentity();
  inherited::Create();
  FPDFLib = APDFLib;
  // A nil library, or one without a graphics library, leaves FGraphicsLib nil. HasOutput then
  // reports false, and the engine keeps its own default fill, stroke and font.
  const IVKOZRLCustomPDFGraphicsLibPtr graphics = APDFLib ? APDFLib->GetPDFGraphicsLib() : nullptr;
  if (!graphics) return;
  // Taken over before the target is set: the library keeps its own values, so its point
  // size is not converted again.
  Fill()->Assign(graphics->GetFill());
  Stroke()->Assign(graphics->GetStroke());
  const TVKOZRLPDFGraphicsLibFont& font = *graphics->GetFont();
  Font()->SetName(font.Name());
  // Points are turned back into pixels. For example, 12 pt gives 16 px, and 10 pt gives 13.33,
  // which rounds up to 14. The 1e-6 keeps a product that is whole except for rounding error from
  // going up by one.
  Font()->SetSize(PixelsOfPoints(font.Size()));
  Font()->SetStyle(font.Style());
  Font()->SetColor(font.Color());
  SetBitmapContainer(graphics->GetBitmapContainer());
  // Only from here on do HasOutput and the drawing methods see a library.
  FGraphicsLib = graphics;
}

void TVKOZRLGraphicsPDFEngine::Create(TVKOZRLCustomPDFLib* APDFLib) {
  // A nil component passes an empty interface pointer, which gives an engine without output.
  Create(APDFLib ? APDFLib->PDFLib() : IVKOZRLCustomPDFLibPtr());
}

TVKOZRLGraphicsPDFEngine::~TVKOZRLGraphicsPDFEngine() {
  // The graphics library is released before the PDF library it came from.
  FGraphicsLib = nullptr;
  FPDFLib = nullptr;
}

bool TVKOZRLGraphicsPDFEngine::HasOutput() const { return FGraphicsLib != nullptr; }

// --- Visibility of the own fill and stroke

bool TVKOZRLGraphicsPDFEngine::FillVisible() const { return Fill()->Color() != 0 && Fill()->Kind() != gfkNone; }

// A path stroke of zero width paints nothing, whatever its colour. Lines and shapes use
// LineVisible instead, which checks the colour and not the width.
bool TVKOZRLGraphicsPDFEngine::PathStrokeVisible() const {
  return Stroke()->Kind() != gskNone && Stroke()->Width() != 0;
}

bool TVKOZRLGraphicsPDFEngine::LineVisible() const { return Stroke()->Color() != 0 && Stroke()->Kind() != gskNone; }

bool TVKOZRLGraphicsPDFEngine::ShapeVisible() const {
  // A texture fill counts as visible even when its Color is 0, which FillVisible alone would
  // reject.
  return FillVisible() || Fill()->Kind() == gfkTexture || LineVisible();
}

// --- State

TVKOZRLGraphicsMatrix TVKOZRLGraphicsPDFEngine::GetMatrix() { return FMatrix; }

void TVKOZRLGraphicsPDFEngine::SetMatrix(const TVKOZRLGraphicsMatrix& AMatrix) {
  // The library gets the matrix as given. FMatrix keeps it for GetMatrix and for SetTextAngle,
  // which composes onto it. Without a library, only FMatrix changes.
  if (FGraphicsLib) FGraphicsLib->DrawSetTransform(AMatrix);
  FMatrix = AMatrix;
}

TVKOZRLCustomGraphicsFill* TVKOZRLGraphicsPDFEngine::OutputFill() { return FGraphicsLib->GetFill(); }

TVKOZRLCustomGraphicsStroke* TVKOZRLGraphicsPDFEngine::OutputStroke() { return FGraphicsLib->GetStroke(); }

void TVKOZRLGraphicsPDFEngine::ChangeOutputFont(const TVKOZRLRetargetedFontChange& AChange) {
  TVKOZRLPDFGraphicsLibFont& font = *FGraphicsLib->GetFont();
  font.BeginUpdate();
  // The scope ends the update even if a setter throws, and the library sees the fields set here as
  // one update. Only the fields present in AChange are set.
  const rtl::TRestoreScope endUpdate([&] { font.EndUpdate(); });
  if (AChange.Name) font.SetName(*AChange.Name);
  if (AChange.Color) font.SetColor(*AChange.Color);
  if (AChange.Style) font.SetStyle(*AChange.Style);
  if (AChange.Size) font.SetSize(*AChange.Size);
}

bool TVKOZRLGraphicsPDFEngine::KeepsStates() const { return true; }

void TVKOZRLGraphicsPDFEngine::WriteSaveState(const TVKOZRLGraphicsSaveState* AState) {
  // Each matrix is paired with its state object, so a restore can find its own matrix. One is
  // recorded even without a library.
  FSavedMatrices.emplace_back(AState, FMatrix);
  if (FGraphicsLib) FGraphicsLib->DrawSaveState();
}

void TVKOZRLGraphicsPDFEngine::WriteRestoreState(const TVKOZRLGraphicsSaveState* AState) {
  const auto saved = std::find_if(FSavedMatrices.begin(), FSavedMatrices.end(),
                                  [&](const auto& AEntry) { return AEntry.first == AState; });
  if (saved != FSavedMatrices.end()) {
    // The library brings its transformation back with the state; so must GetMatrix.
    FMatrix = saved->second;
    // Restoring a state also drops every state saved after it. For example, after saves A, B and
    // C, restoring A empties the list and brings FMatrix back to its value at A. An unknown state
    // changes neither the list nor FMatrix, but the library still restores once.
    FSavedMatrices.erase(saved, FSavedMatrices.end());
  }
  if (FGraphicsLib) FGraphicsLib->DrawRestoreState();
}

void TVKOZRLGraphicsPDFEngine::WriteClipRect(const TRectF& ARect) {
  FGraphicsLib->DrawPathAddRectangle(ARect);
  FGraphicsLib->DrawPathEndClip();
  // A fresh path begins here, so the clip rectangle is not painted when the next path ends.
  FGraphicsLib->DrawPathBegin();
}

// --- Lines and shapes

void TVKOZRLGraphicsPDFEngine::WriteLine(const TPointF& AFromPoint, const TPointF& AToPoint) {
  // Width plays no part here; colour and kind decide.
  if (LineVisible()) FGraphicsLib->DrawLine(AFromPoint, AToPoint);
}

void TVKOZRLGraphicsPDFEngine::WriteRectangle(double ALeft, double ATop, double ARight, double ABottom,
                                              TVKOZRLGraphicsSides ASides) {
  if (!ShapeVisible()) return;
  const TRectF rect{Single(ALeft), Single(ATop), Single(ARight), Single(ABottom)};
  // With all four sides, the library draws the fill and the stroke together.
  if (ASides == AllSides) {
    FGraphicsLib->DrawRectangle(rect);
    return;
  }
  // Fewer sides: the fill covers the rectangle, the stroke draws only the sides named.
  if (FillVisible() || Fill()->Kind() == gfkTexture) {
    FGraphicsLib->DrawPathBegin();
    FGraphicsLib->DrawPathAddRectangle(rect);
    FGraphicsLib->DrawPathEnd(dmPathFill);
  }
  if (!LineVisible()) return;
  const TPointF topLeft(rect.Left, rect.Top), topRight(rect.Right, rect.Top);
  const TPointF bottomLeft(rect.Left, rect.Bottom), bottomRight(rect.Right, rect.Bottom);
  // Each named side is drawn as its own line, going clockwise: left, top, right, bottom.
  if (ASides.Contains(gsLeft)) FGraphicsLib->DrawLine(bottomLeft, topLeft);
  if (ASides.Contains(gsTop)) FGraphicsLib->DrawLine(topLeft, topRight);
  if (ASides.Contains(gsRight)) FGraphicsLib->DrawLine(topRight, bottomRight);
  if (ASides.Contains(gsBottom)) FGraphicsLib->DrawLine(bottomRight, bottomLeft);
}

void TVKOZRLGraphicsPDFEngine::WriteRoundRectangle(double ALeft, double ATop, double ARight, double ABottom,
                                                   Single ARounding, TVKOZRLGraphicsCorners ACorners) {
  if (!ShapeVisible()) return;
  TVKOZRLGraphicsPath path;
  AddRoundRectangle(path, TRectF{Single(ALeft), Single(ATop), Single(ARight), Single(ABottom)}, ARounding, ACorners);
  // Drawn in path mode, so what is painted follows FillVisible and PathStrokeVisible, and a
  // zero-width stroke is dropped.
  WritePath(path, pdmPath);
}

void TVKOZRLGraphicsPDFEngine::WriteEllipse(double ALeft, double ATop, double ARight, double ABottom) {
  if (ShapeVisible()) FGraphicsLib->DrawEllipse(TRectF(Single(ALeft), Single(ATop), Single(ARight), Single(ABottom)));
}

void TVKOZRLGraphicsPDFEngine::EndPathVisible() {
  // The paint operation follows what is visible: fill and stroke together, or either one alone.
  const bool fill = FillVisible(), stroke = PathStrokeVisible();
  if (fill && stroke)
    FGraphicsLib->DrawPathEnd(dmPathFillStroke);
  else if (fill)
    FGraphicsLib->DrawPathEnd(dmPathFill);
  else if (stroke)
    FGraphicsLib->DrawPathEnd(dmPathStroke);
  else
    FGraphicsLib->DrawPathBegin();  // nothing to paint: the path is dropped
}

void TVKOZRLGraphicsPDFEngine::AddFigure(const TVKOZRLGraphicsPathPolygon& APoints) {
  // Starts a fresh path. APoints must not be empty, since front() is read directly. The caller
  // closes and paints the path.
  FGraphicsLib->DrawPathBegin();
  FGraphicsLib->DrawPathMoveToPoint(APoints.front());
  for (std::size_t i = 1; i < APoints.size(); ++i) FGraphicsLib->DrawPathAddLineToPoint(APoints[i]);
}

void TVKOZRLGraphicsPDFEngine::WritePolygon(const TVKOZRLGraphicsPathPolygon& APolygon) {
  // An empty polygon, or nothing visible, returns before any path is begun.
  if (APolygon.empty() || (!FillVisible() && !PathStrokeVisible())) return;
  AddFigure(APolygon);
  // Closed, so the stroke's last side and its corner join are drawn too.
  FGraphicsLib->DrawPathClose();
  EndPathVisible();
}

void TVKOZRLGraphicsPDFEngine::WritePolyline(const TVKOZRLGraphicsPathPolygon& APolyline) {
  // A polyline is never filled, so only the stroke decides whether it is drawn.
  if (APolyline.empty() || !PathStrokeVisible()) return;
  AddFigure(APolyline);
  FGraphicsLib->DrawPathEnd(dmPathStroke);
}

void TVKOZRLGraphicsPDFEngine::WritePath(const TVKOZRLGraphicsPath& APath, TVKOZRLGraphicsPathDrawMode APathMode) {
  // pdmPath keeps the path's separate figures and closes those that end at their start. The other
  // modes flatten the path to one polygon, which is then filled and stroked closed, or only
  // stroked open.
  switch (APathMode) {
    case pdmPath:
      if (!FillVisible() && !PathStrokeVisible()) return;
      FGraphicsLib->DrawPathBegin();
      DrawPDFPath(&APath, kPathFlatness);
      EndPathVisible();
      break;
    case pdmPolygon: WritePolygon(APath.FlattenToPolygon(kPathFlatness)); break;
    case pdmPolyline: WritePolyline(APath.FlattenToPolygon(kPathFlatness)); break;
  }
}

void TVKOZRLGraphicsPDFEngine::WriteArc(const TPointF& ACenter, const TPointF& ARadius, Single AStartAngle,
                                        Single ASweepAngle) {
  TVKOZRLGraphicsPath arc;
  arc.AddArc(ACenter, ARadius, AStartAngle, ASweepAngle);
  const TVKOZRLGraphicsPathPolygon points = arc.FlattenToPolygon(kPathFlatness);
  // An arc that flattens to no points draws nothing.
  if (points.empty()) return;
  // The fill is its own path, closed back to the centre. The stroke that follows traces only the
  // arc, without the two radii.
  if (FillVisible()) {
    // The pie slice: from the centre along the arc and back.
    AddFigure({ACenter});
    for (const TPointF& p : points) FGraphicsLib->DrawPathAddLineToPoint(p);
    FGraphicsLib->DrawPathClose();
    FGraphicsLib->DrawPathEnd(dmPathFill);
  }
  // Called even when the fill was skipped; WritePolyline checks the stroke itself.
  WritePolyline(points);
}

void TVKOZRLGraphicsPDFEngine::DrawPDFPath(const TVKOZRLGraphicsPath* APath, Single Flatness) {
  // Does nothing without a library or on an empty path. It only adds figures: the caller begins
  // and ends the path.
  if (!FGraphicsLib || !APath || APath->IsEmpty()) return;
  // The path's own flattening, which the back ends' paths share through the geometry core.
  for (const TVKOZRLGraphicsPathPolygon& figure : APath->FlattenToFigures(Flatness)) {
    // Each figure starts a new subpath at its first point.
    FGraphicsLib->DrawPathMoveToPoint(figure.front());
    for (std::size_t i = 1; i < figure.size(); ++i) FGraphicsLib->DrawPathAddLineToPoint(figure[i]);
    // A figure that ends at its start was closed: the stroke joins there instead of capping.
    if (figure.size() > 2 && figure.back() == figure.front()) FGraphicsLib->DrawPathClose();
  }
}

// --- Bitmaps

void TVKOZRLGraphicsPDFEngine::WriteBitmap(double ALeft, double ATop, double ARight, double ABottom,
                                           fmx::TBitmap& ABitmap, bool AAspectRatio, bool AStretch, bool ACenter,
                                           bool ACropping) {
  // Both branches below draw into this rectangle, which already applies the aspect, stretch,
  // centre and cropping options.
  const TRectF r =
      GetBitmapDrawRectangle(ALeft, ATop, ARight, ABottom, &ABitmap, AAspectRatio, AStretch, ACenter, ACropping);
  if (HasSVG(&ABitmap)) {
    // Drawn on this engine itself, never on a recreated drawing object of its own.
    rtl::As<TVKOZRLBitmap>(&ABitmap)->SVG()->Draw(this, r, false, false);
    return;
  }
  // Other bitmaps go to the library at full opacity, with the stretch, aspect and centre flags
  // passed on.
  FGraphicsLib->DrawImage(&ABitmap, r, AStretch, AAspectRatio, itOriginal, ACenter, 1.0f);
}

// --- Text angle

TRectF TVKOZRLGraphicsPDFEngine::SetTextAngle(const TRectF& ARect, Single AAngle) {
  // A zero angle returns the rectangle unchanged, and ResetTextAngle also does nothing for it.
  if (AAngle == 0) return ARect;
  const double a = double(AAngle) * std::numbers::pi / 180.0;
  const TPointF c = CenterPointEx(ARect);
  // About the rectangle's centre, inside the matrix set last.
  if (FGraphicsLib)
    FGraphicsLib->DrawSetTransform(
        MatrixMultiply(MatrixMultiply(MatrixCreateRotation(Single(a)), MatrixCreateTranslation(c.X, c.Y)), FMatrix));
  const double w = ARect.Width(), h = ARect.Height();
  // This is the bounding box of the rotated rectangle. For example, 100 by 20 at 90 degrees gives
  // 20 by 100, and at 45 degrees about 84.85 by 84.85.
  const double boxWidth = std::abs(w * std::cos(a)) + std::abs(h * std::sin(a));
  const double boxHeight = std::abs(w * std::sin(a)) + std::abs(h * std::cos(a));
  // Centred on the origin, because the transformation above has moved the origin to the
  // rectangle's centre.
  return TRectF(Single(-boxWidth / 2), Single(-boxHeight / 2), Single(boxWidth / 2), Single(boxHeight / 2));
}

void TVKOZRLGraphicsPDFEngine::ResetTextAngle(Single AAngle) {
  // Runs only after a rotation and only with a library, matching SetTextAngle. The saved state
  // that WriteText restores brings the matrix back in any case.
  if (AAngle != 0 && FGraphicsLib) FGraphicsLib->DrawTransform(1, 0, 0, 1, 0, 0);
}

}  // namespace vkozrl
