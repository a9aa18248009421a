#pragma once
// The graphics-to-PDF engine: a drawing object whose shapes, bitmaps, clips, matrix, states
// and texts go to the current page of a PDF back end through its graphics library, so any
// object that draws itself on a drawing object can be exported to PDF unchanged. Also the
// PDF export component, which draws exportable objects one after the other on such engines.
//
// Without a back end, or a back end without a graphics library, every drawing call does
// nothing and text measures as the rectangle it is given. Errors the PDF library raises pass
// to the caller.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "pdf/FMX.VKOZRLPDFIO.h"
#include "pdf/FMX.VKOZRLPDFLib.h"

namespace vkozrl {

// Owns the engine's 1 x 1 bitmap; a base class so the bitmap outlives the drawing object
// that draws on its canvas.
class TVKOZRLGraphicsPDFEngineCanvas {
 protected:
  std::unique_ptr<fmx::TBitmap> FCanvas;
};

// Make it with rtl::New<TVKOZRLGraphicsPDFEngine>(APDFLib) on a back end or a PDF library
// component; the general drawing back end must be installed. The engine keeps its own fill,
// stroke and font (shapes test visibility on them) and mirrors every change into the
// library's, so both always agree. Curves are written as line segments of about 0.25 units.
class TVKOZRLGraphicsPDFEngine : private TVKOZRLGraphicsPDFEngineCanvas, public TVKOZRLGraphics {
  RTL_CLASS(TVKOZRLGraphicsPDFEngine, TVKOZRLGraphics)

 public:
  static constexpr rtl::Single kPathFlatness = 0.25f;

  // Releases the back end, then the bitmap.
  ~TVKOZRLGraphicsPDFEngine() override;

  // The matrix as last set; identity after creation.
  TVKOZRLGraphicsMatrix GetMatrix() override;
  // Replaces the page's transformation.
  void SetMatrix(const TVKOZRLGraphicsMatrix& AMatrix) override;
  // The state setters change the own object and the library's.
  void SetFill(TVKOZRLGraphicsFill* AFill) override;
  void SetStroke(TVKOZRLGraphicsStroke* AStroke) override;
  // The saved fill, stroke, font and matrix come back, then the library's saved graphics
  // state; states saved after AState are dropped.
  void RestoreState(TVKOZRLGraphicsSaveState* AState, bool ACanvasOnly) override;
  void SetFillKind(TVKOZRLGraphicsFillKind AKind) override;
  void SetFillColor(TAlphaColor AColor) override;
  void SetFontColor(TAlphaColor AColor) override;
  void SetFontName(const rtl::String& AName) override;
  // Font sizes are pixels, converted to the library's points once.
  void SetFont(TVKOZRLGraphicsFont* AFont) override;
  void SetFontSize(rtl::Integer ASize) override;
  void SetFontStyles(fmx::TFontStyles AStyles) override;
  void SetStrokeKind(TVKOZRLGraphicsStrokeKind AKind) override;
  void SetStrokeColor(TAlphaColor AColor) override;
  void SetStrokeWidth(rtl::Single AWidth) override;

  // The cores of the shape families; the modify modes are ignored.
  using inherited::DrawLine;
  void DrawLine(const TPointF& AFromPoint, const TPointF& AToPoint, TVKOZRLGraphicsModifyPointMode AModifyPointModeFrom,
                TVKOZRLGraphicsModifyPointMode AModifyPointModeTo) override;
  // A closed path, filled and/or stroked as the fill and stroke are visible.
  void DrawPolygon(const TVKOZRLGraphicsPathPolygon& APolygon) override;
  // An open path, stroked.
  void DrawPolyline(const TVKOZRLGraphicsPathPolygon& APolyline) override;
  // The path mode writes the figures (curves flattened); the polygon and polyline modes draw
  // the flattened points as DrawPolygon and DrawPolyline do. Nothing for nil.
  void DrawPath(const TVKOZRLGraphicsPath* APath, TVKOZRLGraphicsPathDrawMode APathMode) override;
  // The fill as the pie slice, the stroke along the arc, as the drawing object paints them.
  using inherited::DrawArc;
  void DrawArc(const TPointF& Center, const TPointF& Radius, rtl::Single StartAngle, rtl::Single SweepAngle) override;
  // The fill covers the rectangle; the stroke draws the sides the set names.
  using inherited::DrawRectangle;
  void DrawRectangle(double ALeft, double ATop, double ARight, double ABottom, TVKOZRLGraphicsSides ASides,
                     TVKOZRLGraphicsModifyRectMode AModifyRectMode) override;
  // Rounded only at the corners the set names.
  using inherited::DrawRoundRectangle;
  void DrawRoundRectangle(double ALeft, double ATop, double ARight, double ABottom, rtl::Single ARounding,
                          TVKOZRLGraphicsCorners ACorners, TVKOZRLGraphicsModifyRectMode AModifyRectMode) override;
  using inherited::DrawEllipse;
  void DrawEllipse(double ALeft, double ATop, double ARight, double ABottom,
                   TVKOZRLGraphicsModifyRectMode AModifyRectMode) override;
  // SVG content is drawn as vectors through its importer; other bitmaps go to the library
  // as they are (one bitmap drawn on many pages is stored once), placed as the drawing
  // object places bitmaps. Nothing for nil.
  using inherited::DrawBitmap;
  void DrawBitmap(double ALeft, double ATop, double ARight, double ABottom, fmx::TBitmap* ABitmap, bool AAspectRatio,
                  bool AStretch, bool ACenter, bool ACropping) override;
  // Lasts until the enclosing RestoreState.
  using inherited::ClipRect;
  void ClipRect(const TRectF& ARect) override;
  // Copies of fill, stroke and font (unless ACanvasOnly), then the library's graphics state
  // is saved. The caller owns the result.
  std::unique_ptr<TVKOZRLGraphicsSaveState> SaveState(bool ACanvasOnly) override;

  // For a non-zero angle: turns the page about ARect's centre (after the matrix set last)
  // and returns ARect's rotated bounding box centred on the new origin; else ARect.
  virtual TRectF SetTextAngle(const TRectF& ARect, rtl::Single AAngle);
  // Ends the rotation's effect on the following operators; the enclosing restore ends it.
  virtual void ResetTextAngle(rtl::Single AAngle);

  // Writes APath's figures into the library's current path, curves as lines of about
  // Flatness (at least TVKOZRLGraphicsPath::kMinFlatness), closed figures closed. Nothing
  // without a target.
  void DrawPDFPath(const TVKOZRLGraphicsPath* APath, rtl::Single Flatness);

  // The back end drawn on; nil without one.
  const IVKOZRLCustomPDFLibPtr& PDFLib() const { return FPDFLib; }

 protected:
  TVKOZRLGraphicsPDFEngine() = default;
  using inherited::Create;
  // Starts with the library's fill, stroke and font when the back end has a graphics
  // library; nil draws nothing.
  virtual void Create(const IVKOZRLCustomPDFLibPtr& APDFLib);
  // The component's back end; nil draws nothing.
  virtual void Create(TVKOZRLCustomPDFLib* APDFLib);

  // Without a target: ARect. HTML is measured by the HTML engine, plain text by the library
  // (unwrapped in 10000 x 10000), 2 units wider.
  TRectF InternalCalculateText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping,
                               bool ASupportHTML) override;
  // Plain text through the library, placed by the alignments (trimming is not applied);
  // HTML through the library's HTML drawing, clipped to the rectangle. With ATestAnchor
  // plain text is not drawn and HTML also answers the anchor under (AX, AY).
  rtl::String InternalDrawText(const TRectF& ARect, const rtl::String& AText, rtl::String& AControlID,
                               rtl::String& AControlValue, rtl::String& AControlType, bool AWordWrapping,
                               TVKOZRLGraphicsTextAlign AHorizontalAlign, TVKOZRLGraphicsTextAlign AVerticalAlign,
                               TVKOZRLGraphicsTextTrimming ATrimming, rtl::Single AAngle, rtl::Single AMinWidth,
                               rtl::Single AMinHeight, bool ASupportHTML, bool ATestAnchor, rtl::Single AX,
                               rtl::Single AY) override;

 private:
  bool FillVisible() const;
  bool PathStrokeVisible() const;
  bool ShapeVisible() const;
  bool LineVisible() const;
  // The current path drawn with the fill and/or stroke that are visible; emptied when
  // neither is.
  void EndPathVisible();
  // The points as one figure into the current path.
  void AddFigure(const TVKOZRLGraphicsPathPolygon& APoints);
  // The library font changed in one bracket.
  void ChangeFont(const std::function<void(TVKOZRLPDFGraphicsLibFont&)>& AChange);
  // ADraw between a save and a restore of the library's graphics state, also when it raises.
  void InSavedState(const std::function<void()>& ADraw);
  void DrawHTMLText(const TRectF& ARect, const rtl::String& AText, bool AWordWrapping,
                    TVKOZRLGraphicsTextAlign AHorizontalAlign, TVKOZRLGraphicsTextAlign AVerticalAlign);
  void DrawPlainText(const TRectF& ARect, const rtl::String& AText, bool AWordWrapping,
                     TVKOZRLGraphicsTextAlign AHorizontalAlign, TVKOZRLGraphicsTextAlign AVerticalAlign);

  IVKOZRLCustomPDFLibPtr FPDFLib;
  // The back end's graphics library, nil without a target.
  IVKOZRLCustomPDFGraphicsLibPtr FGraphicsLib;
  TVKOZRLGraphicsMatrix FMatrix = MatrixIdentity();
  // The matrix in force when each state still unrestored was saved, oldest first.
  std::vector<std::pair<const TVKOZRLGraphicsSaveState*, TVKOZRLGraphicsMatrix>> FSavedMatrices;
};

// The engine under the name the export component's users know.
class TVKOZRLGraphicsPDF : public TVKOZRLGraphicsPDFEngine {
  RTL_CLASS(TVKOZRLGraphicsPDF, TVKOZRLGraphicsPDFEngine)

 protected:
  TVKOZRLGraphicsPDF() = default;
};

// ---------------------------------------------------------------------------------------
// The PDF export component

using TVKOZRLGraphicsPDFIOExportRectEvent =
    std::function<void(rtl::TObject* Sender, TVKOZRLPDFLib* APDFLib, rtl::TComponent* AExportObject, TRectF& ARect)>;
using TVKOZRLGraphicsPDFIOCanCreateNewPageEvent =
    std::function<void(rtl::TObject* Sender, TVKOZRLPDFLib* APDFLib, rtl::TComponent* AExportObject, bool& ACanCreate)>;

// Draws each exported object (IVKOZRLGraphicsExport) on its own engine, on a new page unless
// OnCanCreateNewPage declines; the first object always gets a page, as there is no page
// yet to keep it on. Objects that are nil or cannot export are skipped after that step.
class TVKOZRLCustomGraphicsPDFIO : public TVKOZRLCustomPDFIO {
  RTL_CLASS(TVKOZRLCustomGraphicsPDFIO, TVKOZRLCustomPDFIO)

 public:
  // "1.0.0.0".
  rtl::String GetVersion() override;

  const TVKOZRLGraphicsPDFIOCanCreateNewPageEvent& OnCanCreateNewPage() const { return FOnCanCreateNewPage; }
  void SetOnCanCreateNewPage(TVKOZRLGraphicsPDFIOCanCreateNewPageEvent Value) {
    FOnCanCreateNewPage = std::move(Value);
  }
  const TVKOZRLGraphicsPDFIOExportRectEvent& OnGetExportRect() const { return FOnGetExportRect; }
  void SetOnGetExportRect(TVKOZRLGraphicsPDFIOExportRectEvent Value) { FOnGetExportRect = std::move(Value); }

 protected:
  TVKOZRLCustomGraphicsPDFIO() = default;

  void DoPDFExport(TVKOZRLPDFLib* APDFLib, rtl::TComponent* AExportObject, const TRectF& ARect) override;
  virtual void DoGetExportRect(TVKOZRLPDFLib* APDFLib, rtl::TComponent* AExportObject, TRectF& ARect);
  virtual void DoCanCreateNewPage(TVKOZRLPDFLib* APDFLib, rtl::TComponent* AExportObject, bool& ACanCreate);

 private:
  TVKOZRLGraphicsPDFIOExportRectEvent FOnGetExportRect;
  TVKOZRLGraphicsPDFIOCanCreateNewPageEvent FOnCanCreateNewPage;
};

// The export component with its properties published.
class TVKOZRLGraphicsPDFIO : public TVKOZRLCustomGraphicsPDFIO {
  RTL_CLASS(TVKOZRLGraphicsPDFIO, TVKOZRLCustomGraphicsPDFIO)

 public:
  // BitmapContainer, ExportObject, Version, Options, Information and the eleven events.
  static void PublishProperties(rtl::TPublisher<TVKOZRLGraphicsPDFIO>& P);

 protected:
  TVKOZRLGraphicsPDFIO() = default;
  void RegisterRuntimeClasses() override;
};

}  // namespace vkozrl
