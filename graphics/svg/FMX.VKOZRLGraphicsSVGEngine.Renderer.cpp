// The SVG renderer: the walk over the element tree, each shape handed to the drawing object
// as a path in device coordinates, images and text drawn with the matrix set for them.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/FMX.VKOZRLUtils.h"
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"

namespace vkozrl {

namespace {

using TValueText = const String& (TVKOZRLGraphicsSVGElement::*)() const;

// Nearest climbs past any element whose value text equals this, and ApplyFillColor reads it at the
// chain's root as "no fill given anywhere".
const String kDefaultText = u"default";

// The element that supplies a value: the first up AElement's parent chain whose text is
// not "default", else the root of the chain.
TVKOZRLGraphicsSVGElement* Nearest(TVKOZRLGraphicsSVGElement* AElement, TValueText AValue) {
  while (AElement->Parent() && (AElement->*AValue)() == kDefaultText) AElement = AElement->Parent();
  // When the root also holds "default", the root is still returned, so callers must test its Has
  // flag or its text rather than assume a value was found.
  return AElement;
}

// Where APoint, given in fractions of the box, lies inside ABox.
TPointF PointInBox(const TRectF& ABox, rtl::Single AFractionX, rtl::Single AFractionY) {
  // The arithmetic is done in double before narrowing. For example, a box from 10 to 110 with
  // fraction 0.25 gives x = 10 + 100 * 0.25 = 35.
  return TPointF(rtl::Single(ABox.Left + double(ABox.Right - ABox.Left) * AFractionX),
                 rtl::Single(ABox.Top + double(ABox.Bottom - ABox.Top) * AFractionY));
}

bool InBoundingBoxUnits(const TVKOZRLGraphicsSVGElement& AGradient) {
  // An absent gradientUnits counts as objectBoundingBox. Only a non-empty text other than that one
  // makes the gradient coordinates user-space values.
  return AGradient.GradientUnits().empty() || AGradient.GradientUnits() == u"objectBoundingBox";
}

}  // namespace

// Recursive over the tree. Each element is drawn between SaveState and RestoreState, so its fill,
// stroke, opacity and clip do not carry over to its siblings, while its children are drawn before
// that restore.
void TVKOZRLGraphicsSVGImport::InternalDraw(TVKOZRLGraphicsSVGElementList& AElements, TVKOZRLGraphics* AGraphics,
                                            rtl::Single ASX, rtl::Single ASY) {
  for (TVKOZRLGraphicsSVGElement* element : AElements) {
    const std::unique_ptr<TVKOZRLGraphicsSaveState> state = AGraphics->SaveState(false);
    // Shapes are moved into device coordinates by this matrix themselves. It joins the element's
    // and its ancestors' transforms from GetMatrix with FMatrix.
    const TVKOZRLGraphicsMatrix m = MatrixMultiply(GetMatrix(element), FMatrix);
    // A class reference supplies every style value in place of the element's own. The element
    // itself still gives geometry, the pattern reference and the clip.
    TVKOZRLGraphicsSVGElement* style = element->ClassRef() ? element->ClassRef() : element;
    if (style->DisplayValue() == u"none") {
      // The restore at the end of the loop is skipped by continue, so it is done here. The
      // element's children are not drawn either.
      AGraphics->RestoreState(state.get(), false);
      continue;
    }
    ApplyFillColor(AGraphics, style, element, m);
    ApplyStrokeColor(AGraphics, style);
    ApplyStrokeWidth(AGraphics, style, ASX);
    ApplyOpacity(AGraphics, style);
    if (element->ClipPathRef()) {
      // The clip shape's own transform is not applied: it clips in the element's space.
      const std::unique_ptr<TVKOZRLGraphicsPath> clip = ShapePath(element->ClipPathRef());
      // The clip is set before drawChildren runs, so the children are clipped by it as well.
      clip->ApplyMatrix(m);
      AGraphics->GetContext()->ClipPath(clip.get());
    }
    const auto drawChildren = [&] {
      if (element->HasElements()) InternalDraw(*element->GetElements(), AGraphics, ASX, ASY);
    };
    // Images and text are drawn in their own coordinates with this matrix set around them.
    const auto withMatrix = [&](const TVKOZRLGraphicsMatrix& AMatrix, const auto& ADraw) {
      // The previous matrix is put back afterwards, so the rest of this element's drawing sees the
      // matrix it had before.
      const TVKOZRLGraphicsMatrix outer = AGraphics->GetMatrix();
      AGraphics->SetMatrix(AMatrix);
      ADraw();
      AGraphics->SetMatrix(outer);
    };
    switch (element->FType) {
      case etContainer: drawChildren(); break;
      case etRect:
      case etLine:
      case etCircle:
      case etEllipse:
      case etPolyline:
      case etPolygon:
      case etPath: {
        // Outline shapes draw nothing without parsed path data. Rectangles, lines and ellipses are
        // always built from their fields.
        const bool outline = element->FType == etPolyline || element->FType == etPolygon || element->FType == etPath;
        if (outline && !element->HasPaths()) break;
        const std::unique_ptr<TVKOZRLGraphicsPath> path = ShapePath(element);
        path->ApplyMatrix(m);
        AGraphics->DrawPath(path.get(), pdmPath);
        break;
      }
      case etImage:
        if (!element->HasBitmap()) break;
        // Kept inside the outer transformation, as paths and text are.
        withMatrix(MatrixMultiply(m, AGraphics->GetMatrix()), [&] {
          const TRectF rect(element->FXV, element->FYV, rtl::Single(double(element->FXV) + element->FWidth),
                            rtl::Single(double(element->FYV) + element->FHeight));
          // Only parNone stretches the bitmap to the rectangle. Every other value passes the
          // opposite flag in the position before it.
          const bool stretch = element->PreserveAspectRatio() == parNone;
          AGraphics->DrawBitmap(rect, element->GetBitmap(), !stretch, stretch, true, false);
        });
        break;
      case etText:
      case etTextSpan:
      case etTextSpanChild:
      case etTextPath:
        // Only a text element sets the font. Its spans are drawn as its children before its state
        // is restored, so they use the font it left.
        if (element->FType == etText) {
          const rtl::Single given = element->FontSize();
          // A zero, NaN or unset size falls back to 12. For example, font-size "0" draws at 12.
          const rtl::Single size = given != 0 && !std::isnan(given) && element->HasFontSize() ? given : 12;
          // A size the font refuses draws no text (SVG leaves out text of a negative size),
          // rather than raising in the middle of the drawing.
          if (!(size > 0 && size <= fmx::TFont::MaxSize)) break;
          TVKOZRLGraphicsFont& font = *AGraphics->Font();
          font.BeginUpdate();
          // An empty family falls back to Arial.
          font.SetName(element->FontFamily().empty() ? String(u"Arial") : element->FontFamily());
          TVKOZRLUtils::SetFontSize(font, size, 1);
          font.SetStyle(element->FontStyle());
          font.SetColor(element->FillColor());
          font.EndUpdate();
        }
        if (!element->Text().empty()) {
          // Text uses FTextMatrix instead of the graphics matrix that images combine with.
          withMatrix(MatrixMultiply(m, FTextMatrix), [&] {
            const TVKOZRLGraphicsSVGElement* parent = element->Parent();
            // A child of a span is placed at the span's x and y, not its own.
            const TVKOZRLGraphicsSVGElement* anchor =
                element->FType == etTextSpanChild && parent && parent->FType == etTextSpan ? parent : element;
            // The text stands on the anchor's y: its top-left corner one text height above.
            const rtl::Single h = AGraphics->CalculateTextHeight(element->Text());
            // For example, anchor y 50 and text height 14 put the top-left corner at y 36.
            AGraphics->DrawText(TPointF(anchor->FXV, anchor->FYV - h), element->Text(), 0, true, false, -1, -1);
          });
        }
        // Child spans are drawn after this element's own text.
        drawChildren();
        break;
      default: break;  // switch, defs, use, paint servers, style rules, stops, unknown
    }
    AGraphics->RestoreState(state.get(), false);
  }
}

// Starts with the element's own matrix, then multiplies in each ancestor's. The climb stops at the
// first parent that is not a container, text, text span or text path, and empty matrices are
// skipped.
TVKOZRLGraphicsMatrix TVKOZRLGraphicsSVGImport::GetMatrix(const TVKOZRLGraphicsSVGElement* AElement) {
  TVKOZRLGraphicsMatrix result = MatrixIdentity();
  if (!IsMatrixEmpty(AElement->FMatrix)) result = MatrixMultiply(result, AElement->FMatrix);
  for (const TVKOZRLGraphicsSVGElement* parent = AElement->FParent;
       parent && (parent->FType == etContainer || parent->FType == etText || parent->FType == etTextSpan ||
                  parent->FType == etTextPath);
       parent = parent->FParent)
    if (!IsMatrixEmpty(parent->FMatrix)) result = MatrixMultiply(result, parent->FMatrix);
  return result;
}

// Builds the path in the element's own coordinates. Callers apply the matrix, and any other
// element type gives an empty path.
std::unique_ptr<TVKOZRLGraphicsPath> TVKOZRLGraphicsSVGImport::ShapePath(TVKOZRLGraphicsSVGElement* AElement) {
  auto path = std::make_unique<TVKOZRLGraphicsPath>();
  const TVKOZRLGraphicsSVGElement& e = *AElement;
  const auto sum = [](rtl::Single A, rtl::Single B) { return rtl::Single(double(A) + B); };
  const auto difference = [](rtl::Single A, rtl::Single B) { return rtl::Single(double(A) - B); };
  switch (e.FType) {
    case etRect:
      path->AddRectangle(TRectF(e.FXV, e.FYV, sum(e.FXV, e.FWidth), sum(e.FYV, e.FHeight)), e.FRx, e.FRy);
      break;
    case etLine:
      path->MoveTo(TPointF(e.FXV, e.FYV));
      // For a line, FWidth and FHeight hold the end point rather than a size.
      path->LineTo(TPointF(e.FWidth, e.FHeight));
      break;
    case etCircle:
    case etEllipse:
      // The ellipse box is the centre plus or minus each radius. For example, x 50 with rx 10
      // spans 40 to 60.
      path->AddEllipse(
          TRectF(difference(e.FXV, e.FRx), difference(e.FYV, e.FRy), sum(e.FXV, e.FRx), sum(e.FYV, e.FRy)));
      break;
    case etPolyline:
    case etPolygon:
    case etPath:
      if (AElement->HasPaths()) path->AddPath(AElement->GetCombinedPath());
      break;
    default: break;
  }
  return path;
}

// A pattern or gradient reference takes precedence over any colour text; otherwise the nearest
// fill text chooses a solid colour, the fallback colour or no fill.
void TVKOZRLGraphicsSVGImport::ApplyFillColor(TVKOZRLGraphics* AGraphics, TVKOZRLGraphicsSVGElement* AStyleElement,
                                              TVKOZRLGraphicsSVGElement* AElement,
                                              const TVKOZRLGraphicsMatrix& AMatrix) {
  TVKOZRLGraphicsFill& fill = *AGraphics->Fill();
  if (TVKOZRLGraphicsSVGElement* reference = AElement->FPatternRef) {
    // A referenced gradient stands in completely: its type, coordinates and stops are all read
    // from it.
    TVKOZRLGraphicsSVGElement& g = reference->FHRefRef ? *reference->FHRefRef : *reference;
    // The drawn element's device box: where fractions of the bounding box land.
    const auto box = [&] {
      const std::unique_ptr<TVKOZRLGraphicsPath> shape = ShapePath(AElement);
      shape->ApplyMatrix(AMatrix);
      return shape->GetBounds();
    };
    fill.BeginUpdate();
    fill.SetKind(gfkGradient);
    fill.SetGradientMode(gfgmCollection);
    // The fill object is reused from one element to the next, so stops left by an earlier gradient
    // are removed first.
    fill.ClearGradientItems();
    if (g.FType == etLinearGradient) {
      fill.SetGradientType(gfgtLinear);
      fill.SetOrientation(gfoCustom);
      // x1/y1 are in FXV/FYV and x2/y2 in FWidth/FHeight. For example, in a 0..200 box the
      // fractions (0,0) to (1,0) give a 0-degree angle.
      TPointF from(g.FXV, g.FYV), to(g.FWidth, g.FHeight);
      if (InBoundingBoxUnits(g)) {
        const TRectF b = box();
        from = PointInBox(b, g.FXV, g.FYV);
        to = PointInBox(b, g.FWidth, g.FHeight);
      }
      fill.SetGradientAngle(rtl::Single(AngleOfLine(from, to)));
    } else if (g.FType == etRadialGradient) {
      fill.SetGradientType(gfgtRadial);
      // An absent cx or cy defaults to the middle. A box 0..200 by 0..100 then gives the centre
      // (100, 50).
      const rtl::Single cx = g.FHasCX ? g.FCX : 0.5f, cy = g.FHasCY ? g.FCY : 0.5f;
      // User space needs both cx and cy given. Otherwise the centre is taken as a fraction of the
      // box, even under userSpaceOnUse.
      const bool userSpace = !InBoundingBoxUnits(g) && g.FHasCX && g.FHasCY;
      fill.SetGradientCenterPoint(userSpace ? MatrixTransformPoint(AMatrix, TPointF(cx, cy))
                                            : PointInBox(box(), cx, cy));
    }
    for (const TVKOZRLGraphicsFillGradientItem& item : GradientItemsOf(g))
      fill.AddGradientItem(item.Color, item.Position, item.Opacity);
    fill.EndUpdate();
    // Returns early, so the solid-colour logic below never overrides the gradient.
    return;
  }
  const TVKOZRLGraphicsSVGElement* f = Nearest(AStyleElement, &TVKOZRLGraphicsSVGElement::FillColorValue);
  if (f->HasFillColor()) {
    fill.SetKind(gfkSolid);
    fill.SetColor(DisplayColor(f->FillColor(), FCustomFillColor));
  } else if (f->FillColorValue() == kDefaultText) {
    // No fill anywhere up the chain: black, or what the settings put in its place.
    fill.SetKind(gfkSolid);
    // The fallback order is gray under FGrayScale, then the tint, then the custom fill colour,
    // then opaque black.
    fill.SetColor(FGrayScale              ? 0xFF808080
                  : FTintColor != 0       ? FTintColor
                  : FCustomFillColor != 0 ? FCustomFillColor
                                          : 0xFF000000);
  } else {
    // A text such as "none" ends here and turns the fill off.
    fill.SetKind(gfkNone);
  }
}

const std::vector<TVKOZRLGraphicsFillGradientItem>& TVKOZRLGraphicsSVGImport::GradientItemsOf(
    TVKOZRLGraphicsSVGElement& AGradient) {
  // Keyed by the gradient's address, so each gradient's stops are built only once. Later changes
  // to its stops are not seen.
  const auto [entry, made] = FGradientItems.try_emplace(&AGradient);
  if (made) {
    std::vector<TVKOZRLGraphicsFillGradientItem> items;
    if (AGradient.HasElements())
      for (const TVKOZRLGraphicsSVGElement* stop : *AGradient.GetElements())
        if (stop->FType == etStop) items.push_back({stop->StopColor(), stop->Offset(), stop->StopOpacity()});
    entry->second = BoundedGradientItems(items);
  }
  return entry->second;
}

void TVKOZRLGraphicsSVGImport::ApplyStrokeColor(TVKOZRLGraphics* AGraphics, TVKOZRLGraphicsSVGElement* AStyleElement) {
  TVKOZRLGraphicsStroke& stroke = *AGraphics->Stroke();
  const TVKOZRLGraphicsSVGElement* f = Nearest(AStyleElement, &TVKOZRLGraphicsSVGElement::StrokeColorValue);
  if (!f->HasStrokeColor()) {
    // A chain that ends in "default" also lands here, so an unset stroke draws nothing.
    stroke.SetKind(gskNone);
    return;
  }
  stroke.SetKind(gskSolid);
  stroke.SetColor(DisplayColor(f->StrokeColor(), FCustomStrokeColor));
}

void TVKOZRLGraphicsSVGImport::ApplyStrokeWidth(TVKOZRLGraphics* AGraphics, TVKOZRLGraphicsSVGElement* AStyleElement,
                                                rtl::Single ASX) {
  const TVKOZRLGraphicsSVGElement* f = Nearest(AStyleElement, &TVKOZRLGraphicsSVGElement::StrokeWidthValue);
  // For example, width 2 with ASX 1.5 gives 3. A negative result clamps to 0, and an unset width
  // is 1 without scaling.
  AGraphics->Stroke()->SetWidth(f->HasStrokeWidth() ? rtl::Single(std::max(0.0, double(f->StrokeWidth()) * ASX)) : 1);
}

void TVKOZRLGraphicsSVGImport::ApplyOpacity(TVKOZRLGraphics* AGraphics, TVKOZRLGraphicsSVGElement* AStyleElement) {
  const TVKOZRLGraphicsSVGElement* f = Nearest(AStyleElement, &TVKOZRLGraphicsSVGElement::OpacityValue);
  // Any FCustomOpacity other than -1 overrides the element's own opacity.
  const rtl::Single opacity = FCustomOpacity != -1.0f ? FCustomOpacity : f->HasOpacity() ? f->Opacity() : 1;
  const TVKOZRLGraphicsSVGElement* fillOpacity = Nearest(AStyleElement, &TVKOZRLGraphicsSVGElement::FillOpacityValue);
  AGraphics->Fill()->SetOpacity(
      fillOpacity->HasFillOpacity() ? rtl::Single(double(opacity) * fillOpacity->FillOpacity()) : opacity);
  AGraphics->Stroke()->SetOpacity(opacity);
}

// Gray conversion wins over the tint, and the tint wins over ACustomColor.
TAlphaColor TVKOZRLGraphicsSVGImport::DisplayColor(TAlphaColor AColor, TAlphaColor ACustomColor) const {
  if (FGrayScale) return ConvertColorToGray(AColor);
  if (FTintColor != 0) return ApplyTintColor(AColor, FTintColor);
  return ACustomColor != 0 ? ACustomColor : AColor;
}

double TVKOZRLGraphicsSVGImport::AngleOfLine(const TPointF& P1, const TPointF& P2) {
  const double angle = std::atan2(double(P2.Y) - P1.Y, double(P2.X) - P1.X) * 180 / std::numbers::pi;
  // Angles come out in degrees from 0 up to 360. For example, (0,0) to (0,-10) gives -90, which
  // becomes 270.
  return angle < 0 ? angle + 360 : angle;
}

}  // namespace vkozrl
