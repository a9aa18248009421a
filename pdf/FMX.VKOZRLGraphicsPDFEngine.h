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

#include "graphics/drawing/FMX.VKOZRLGraphics.Retargeted.h"
#include "pdf/FMX.VKOZRLPDFIO.h"
#include "pdf/FMX.VKOZRLPDFLib.h"

namespace vkozrl {

// Make it with rtl::New<TVKOZRLGraphicsPDFEngine>(APDFLib) on a back end or a PDF library
// component; the general drawing back end must be installed. The engine keeps its own fill,
// stroke and font (shapes test visibility on them) and mirrors every change into the
// library's, so both always agree. Curves are written as line segments of about 0.25 units.
class TVKOZRLGraphicsPDFEngine : public TVKOZRLRetargetedGraphics {
  RTL_CLASS(TVKOZRLGraphicsPDFEngine, TVKOZRLRetargetedGraphics)

 public:
  static constexpr rtl::Single kPathFlatness = 0.25f;

  // Releases the back end, then the bitmap.
  ~TVKOZRLGraphicsPDFEngine() override;

  // The matrix as last set; identity after creation.
  TVKOZRLGraphicsMatrix GetMatrix() override;
  // Replaces the page's transformation.
  void SetMatrix(const TVKOZRLGraphicsMatrix& AMatrix) override;

  // For a non-zero angle: turns the page about ARect's centre (after the matrix set last)
  // and returns ARect's rotated bounding box centred on the new origin; else ARect.
  TRectF SetTextAngle(const TRectF& ARect, rtl::Single AAngle) override;
  // Ends the rotation's effect on the following operators; the enclosing restore ends it.
  void ResetTextAngle(rtl::Single AAngle) override;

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

  // The output is the back end's graphics library.
  bool HasOutput() const override;
  // The library's fill, stroke and font; font sizes are pixels, converted to the library's
  // points once.
  TVKOZRLCustomGraphicsFill* OutputFill() override;
  TVKOZRLCustomGraphicsStroke* OutputStroke() override;
  void ChangeOutputFont(const TVKOZRLRetargetedFontChange& AChange) override;
  // Copies of fill, stroke and font (unless ACanvasOnly) and the matrix are saved with the
  // library's graphics state, and come back with it; states saved after the one restored
  // are dropped.
  bool KeepsStates() const override;
  void WriteSaveState(const TVKOZRLGraphicsSaveState* AState) override;
  void WriteRestoreState(const TVKOZRLGraphicsSaveState* AState) override;
  // Lasts until the enclosing restore.
  void WriteClipRect(const TRectF& ARect) override;
  void WriteLine(const TPointF& AFromPoint, const TPointF& AToPoint) override;
  // The fill covers the rectangle; the stroke draws the sides the set names.
  void WriteRectangle(double ALeft, double ATop, double ARight, double ABottom, TVKOZRLGraphicsSides ASides) override;
  // Rounded only at the corners the set names.
  void WriteRoundRectangle(double ALeft, double ATop, double ARight, double ABottom, rtl::Single ARounding,
                           TVKOZRLGraphicsCorners ACorners) override;
  void WriteEllipse(double ALeft, double ATop, double ARight, double ABottom) override;
  // A closed path, filled and/or stroked as the fill and stroke are visible.
  void WritePolygon(const TVKOZRLGraphicsPathPolygon& APolygon) override;
  // An open path, stroked.
  void WritePolyline(const TVKOZRLGraphicsPathPolygon& APolyline) override;
  // The path mode writes the figures (curves flattened); the polygon and polyline modes draw
  // the flattened points as WritePolygon and WritePolyline do.
  void WritePath(const TVKOZRLGraphicsPath& APath, TVKOZRLGraphicsPathDrawMode APathMode) override;
  // The fill as the pie slice, the stroke along the arc, as the drawing object paints them.
  void WriteArc(const TPointF& ACenter, const TPointF& ARadius, rtl::Single AStartAngle,
                rtl::Single ASweepAngle) override;
  // SVG content is drawn as vectors through its importer; other bitmaps go to the library
  // as they are (one bitmap drawn on many pages is stored once), placed as the drawing
  // object places bitmaps.
  void WriteBitmap(double ALeft, double ATop, double ARight, double ABottom, fmx::TBitmap& ABitmap, bool AAspectRatio,
                   bool AStretch, bool ACenter, bool ACropping) override;
  // Plain text through the library, placed by the alignments; HTML through the library's
  // HTML drawing, clipped to the rectangle. Both turned by AAngle inside a saved state.
  void WriteText(const TRectF& ARect, const rtl::String& AText, bool AHTML, bool AWordWrapping,
                 TVKOZRLGraphicsTextAlign AHorizontalAlign, TVKOZRLGraphicsTextAlign AVerticalAlign,
                 rtl::Single AAngle) override;
  // Empty text: a zero-size rectangle at ARect's top-left; else the library's measure
  // (unwrapped in 10000 x 10000), 2 units wider.
  TRectF MeasureText(const rtl::String& AText, const TRectF& ARect, bool AWordWrapping) override;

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
