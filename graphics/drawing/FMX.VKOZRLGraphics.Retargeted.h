#pragma once
// A drawing object whose cores write to an output (a document) instead of painting.
//
// TVKOZRLRetargetedGraphics overrides the drawing object's cores once (state setters, shapes,
// paths, bitmaps, clip, saved states, text) and passes each to a protected hook that writes
// nothing. A descendant overrides the Write... hooks its output takes; an output with a fill,
// stroke and font of its own also OutputFill, OutputStroke and ChangeOutputFont, one with
// graphics states KeepsStates and its state hooks, one that may be missing HasOutput, one that
// measures text itself MeasureText. Otherwise text is measured, and HTML anchors are found, on
// a hidden 1 x 1 canvas the object owns.
#include <functional>
#include <memory>
#include <optional>

#include "graphics/drawing/FMX.VKOZRLGraphics.h"

namespace vkozrl {

// Keeps the hidden 1 x 1 bitmap alive until the drawing object, whose back end measures text
// on its canvas, is gone: a base is destroyed after the classes built on it.
class TVKOZRLRetargetedGraphicsCanvas {
 protected:
  std::unique_ptr<fmx::TBitmap> FCanvas;
};

// The font values one state setter changes; the values not given stay as they are.
struct TVKOZRLRetargetedFontChange {
  std::optional<rtl::String> Name = {};
  std::optional<TAlphaColor> Color = {};
  std::optional<fmx::TFontStyles> Style = {};
  // In pixels, as the drawing object's font takes it.
  std::optional<rtl::Single> Size = {};
};

// Make a descendant with rtl::New and a Create step that runs this class's Create first; the
// general drawing back end must be installed.
class TVKOZRLRetargetedGraphics : private TVKOZRLRetargetedGraphicsCanvas, public TVKOZRLGraphics {
  RTL_CLASS(TVKOZRLRetargetedGraphics, TVKOZRLGraphics)

 public:
  ~TVKOZRLRetargetedGraphics() override;

  // The state setters: the value goes to the output (its fill, stroke or font), then to the
  // drawing object as the drawing object's setters pass it on.
  void SetFill(TVKOZRLGraphicsFill* AFill) override;
  void SetStroke(TVKOZRLGraphicsStroke* AStroke) override;
  // Without KeepsStates nothing is restored; else the drawing object's restore, then the
  // output's (also for nil).
  void RestoreState(TVKOZRLGraphicsSaveState* AState, bool ACanvasOnly) override;
  void SetFillKind(TVKOZRLGraphicsFillKind AKind) override;
  void SetFillColor(TAlphaColor AColor) override;
  void SetFontColor(TAlphaColor AColor) override;
  void SetFontName(const rtl::String& AName) override;
  void SetFont(TVKOZRLGraphicsFont* AFont) override;
  void SetFontSize(rtl::Integer ASize) override;
  void SetFontStyles(fmx::TFontStyles AStyles) override;
  void SetStrokeKind(TVKOZRLGraphicsStrokeKind AKind) override;
  void SetStrokeColor(TAlphaColor AColor) override;
  void SetStrokeWidth(rtl::Single AWidth) override;

  // The cores pass their shape to the output's Write... hook; the modify modes, which snap to
  // a screen's pixels, are ignored, and a nil path or bitmap writes nothing.
  using inherited::DrawLine;
  void DrawLine(const TPointF& AFromPoint, const TPointF& AToPoint, TVKOZRLGraphicsModifyPointMode AModifyPointModeFrom,
                TVKOZRLGraphicsModifyPointMode AModifyPointModeTo) override;
  using inherited::DrawFocusRectangle;
  void DrawFocusRectangle(double ALeft, double ATop, double ARight, double ABottom, TAlphaColor AColor,
                          TVKOZRLGraphicsModifyRectMode AModifyRectMode) override;
  void DrawFocusPath(const TVKOZRLGraphicsPath* APath, TAlphaColor AColor) override;
  void DrawPolygon(const TVKOZRLGraphicsPathPolygon& APolygon) override;
  void DrawPolyline(const TVKOZRLGraphicsPathPolygon& APolyline) override;
  void DrawPath(const TVKOZRLGraphicsPath* APath, TVKOZRLGraphicsPathDrawMode APathMode) override;
  using inherited::DrawArc;
  void DrawArc(const TPointF& Center, const TPointF& Radius, rtl::Single StartAngle, rtl::Single SweepAngle) override;
  using inherited::DrawRectangle;
  void DrawRectangle(double ALeft, double ATop, double ARight, double ABottom, TVKOZRLGraphicsSides ASides,
                     TVKOZRLGraphicsModifyRectMode AModifyRectMode) override;
  using inherited::DrawRoundRectangle;
  void DrawRoundRectangle(double ALeft, double ATop, double ARight, double ABottom, rtl::Single ARounding,
                          TVKOZRLGraphicsCorners ACorners, TVKOZRLGraphicsModifyRectMode AModifyRectMode) override;
  using inherited::DrawEllipse;
  void DrawEllipse(double ALeft, double ATop, double ARight, double ABottom,
                   TVKOZRLGraphicsModifyRectMode AModifyRectMode) override;
  using inherited::DrawBitmap;
  void DrawBitmap(double ALeft, double ATop, double ARight, double ABottom, fmx::TBitmap* ABitmap, bool AAspectRatio,
                  bool AStretch, bool ACenter, bool ACropping) override;
  using inherited::ClipRect;
  void ClipRect(const TRectF& ARect) override;
  // Without KeepsStates nil; else the drawing object's state (the caller owns it), then the
  // output saves its own.
  std::unique_ptr<TVKOZRLGraphicsSaveState> SaveState(bool ACanvasOnly) override;

  // The output's rotation of text by AAngle degrees about ARect's centre, and the rectangle
  // to lay the text out in afterwards; this class: ARect unchanged, and nothing to reset.
  virtual TRectF SetTextAngle(const TRectF& ARect, rtl::Single AAngle);
  virtual void ResetTextAngle(rtl::Single AAngle);

 protected:
  TVKOZRLRetargetedGraphics() = default;
  using inherited::Create;
  // Draws on the hidden canvas through the general back end, in the default colours.
  void Create() override;

  // Without an output: ARect. HTML is measured by the drawing object (on the hidden canvas),
  // plain text by MeasureText.
  TRectF InternalCalculateText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping,
                               bool ASupportHTML) override;
  // Without an output, and for plain text whose anchor is tested: nothing, and no anchor.
  // Otherwise the rectangle, grown to the minimum size, goes to WriteText; with ATestAnchor
  // the drawing object then finds the HTML anchor under (AX, AY) on the hidden canvas.
  rtl::String InternalDrawText(const TRectF& ARect, const rtl::String& AText, rtl::String& AControlID,
                               rtl::String& AControlValue, rtl::String& AControlType, bool AWordWrapping,
                               TVKOZRLGraphicsTextAlign AHorizontalAlign, TVKOZRLGraphicsTextAlign AVerticalAlign,
                               TVKOZRLGraphicsTextTrimming ATrimming, rtl::Single AAngle, rtl::Single AMinWidth,
                               rtl::Single AMinHeight, bool ASupportHTML, bool ATestAnchor, rtl::Single AX,
                               rtl::Single AY) override;

  // --- The output. Each hook below runs only while HasOutput holds, except the state hooks.

  // Whether there is an output; this class: true.
  virtual bool HasOutput() const;
  // The output's own fill and stroke, kept equal to the drawing object's; this class: nil,
  // none kept.
  virtual TVKOZRLCustomGraphicsFill* OutputFill();
  virtual TVKOZRLCustomGraphicsStroke* OutputStroke();
  // The output's own font takes AChange; this class: nothing.
  virtual void ChangeOutputFont(const TVKOZRLRetargetedFontChange& AChange);
  // Whether the output keeps graphics states (run with or without an output); this class:
  // false. WriteSaveState saves the output's state with AState, WriteRestoreState brings
  // back the one saved with AState (nil too); this class: nothing.
  virtual bool KeepsStates() const;
  virtual void WriteSaveState(const TVKOZRLGraphicsSaveState* AState);
  virtual void WriteRestoreState(const TVKOZRLGraphicsSaveState* AState);
  // The shapes with the fill and stroke in force; this class: nothing.
  virtual void WriteLine(const TPointF& AFromPoint, const TPointF& AToPoint);
  virtual void WriteFocusRectangle(double ALeft, double ATop, double ARight, double ABottom, TAlphaColor AColor);
  virtual void WriteFocusPath(const TVKOZRLGraphicsPath& APath, TAlphaColor AColor);
  virtual void WritePolygon(const TVKOZRLGraphicsPathPolygon& APolygon);
  virtual void WritePolyline(const TVKOZRLGraphicsPathPolygon& APolyline);
  virtual void WritePath(const TVKOZRLGraphicsPath& APath, TVKOZRLGraphicsPathDrawMode APathMode);
  virtual void WriteArc(const TPointF& ACenter, const TPointF& ARadius, rtl::Single AStartAngle,
                        rtl::Single ASweepAngle);
  virtual void WriteRectangle(double ALeft, double ATop, double ARight, double ABottom, TVKOZRLGraphicsSides ASides);
  virtual void WriteRoundRectangle(double ALeft, double ATop, double ARight, double ABottom, rtl::Single ARounding,
                                   TVKOZRLGraphicsCorners ACorners);
  virtual void WriteEllipse(double ALeft, double ATop, double ARight, double ABottom);
  virtual void WriteBitmap(double ALeft, double ATop, double ARight, double ABottom, fmx::TBitmap& ABitmap,
                           bool AAspectRatio, bool AStretch, bool ACenter, bool ACropping);
  // Lasts until the enclosing restore; this class: nothing.
  virtual void WriteClipRect(const TRectF& ARect);
  // Plain text (AHTML false) or HTML in ARect, in the font in force; this class: nothing.
  virtual void WriteText(const TRectF& ARect, const rtl::String& AText, bool AHTML, bool AWordWrapping,
                         TVKOZRLGraphicsTextAlign AHorizontalAlign, TVKOZRLGraphicsTextAlign AVerticalAlign,
                         rtl::Single AAngle);
  // The rectangle plain AText takes from ARect's top-left; this class: the drawing object's
  // measure on the hidden canvas.
  virtual TRectF MeasureText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping);

 private:
  // AChange applied to the output's fill or stroke, while there is an output that keeps one.
  void ChangeOutputFill(const std::function<void(TVKOZRLCustomGraphicsFill&)>& AChange);
  void ChangeOutputStroke(const std::function<void(TVKOZRLCustomGraphicsStroke&)>& AChange);
};

}  // namespace vkozrl
