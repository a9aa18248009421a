/*
 * Gives the engine a PDF graphics library whose drawing and text overrides each turn into one Add
 * call, which writes the call name and its arguments into Log. Text calls also return a rectangle
 * from Measure, so layout code gets sizes without fonts. Alignment, fill, stroke, font and bitmap
 * container go to the base class, so what the engine sets stays readable through the getters. Only
 * then picks the log lines of chosen calls, keeping their order.
 */
#pragma once
// Internal to tests/pdf: a PDF graphics library that logs each call it gets as one line
// ("Rect(1,2,3,4)", "PathEnd(4)") and measures text with 8 x 16 metrics per character.
// Its fill, stroke and font are real objects, so tests read what the engine set.
#include <sstream>
#include <string>
#include <vector>

#include "pdf/FMX.VKOZRLPDFGraphicsLib.h"
#include "rtl/Utf8.h"

namespace pdftesting {

using vkozrl::TPointF;
using vkozrl::TRectF;

class TRecordingPDFGraphicsLib : public vkozrl::TVKOZRLPDFGraphicsLibBase, public vkozrl::IVKOZRLCustomPDFGraphicsLib {
  RTL_CLASS(TRecordingPDFGraphicsLib, vkozrl::TVKOZRLPDFGraphicsLibBase)
  RTL_INTERFACES(vkozrl::TVKOZRLPDFGraphicsLibBase, vkozrl::IVKOZRLCustomPDFGraphicsLib)

 public:
  // One entry per call in call order; nothing in this class clears it.
  std::vector<std::string> Log;
  // The bitmap of the last image drawn.
  fmx::TBitmap* LastImage = nullptr;

  // A rectangle is logged as Left,Top,Right,Bottom and a point as X,Y, with ';' between arguments,
  // so DrawLine from (1,2) to (3,4) logs "Line(1,2;3,4)".
  void DrawRectangle(const TRectF& R) override { Add("Rect", R); }
  void DrawEllipse(const TRectF& R) override { Add("Ellipse", R); }
  void DrawLine(const TPointF& A, const TPointF& B) override { Add("Line", A, B); }
  void DrawTransform(double A, double B, double C, double D, double TX, double TY) override {
    Add("Transform", A, B, C, D, TX, TY);
  }
  void DrawSetTransform(const vkozrl::TVKOZRLGraphicsMatrix& M) override {
    Add("SetTransform", M.m11, M.m12, M.m21, M.m22, M.m31, M.m32);
  }
  void DrawSaveState() override { Add("Save"); }
  void DrawRestoreState() override { Add("Restore"); }
  void DrawPathBegin() override { Add("PathBegin"); }
  void DrawPathEndClip() override { Add("Clip"); }
  void DrawPathMoveToPoint(const TPointF& P) override { Add("MoveTo", P); }
  void DrawPathAddLineToPoint(const TPointF& P) override { Add("LineTo", P); }
  void DrawPathAddRectangle(const TRectF& R) override { Add("PathRect", R); }
  void DrawPathClose() override { Add("Close"); }
  // The mode is logged as its integer value.
  void DrawPathEnd(vkozrl::TVKOZRLPDFGraphicsLibPathDrawingMode AMode) override { Add("PathEnd", int(AMode)); }
  vkozrl::TVKOZRLGraphicsTextAlign GetAlignment() override { return Alignment(); }
  // The base setter runs first, so GetAlignment, which reads Alignment(), returns the new value.
  void SetAlignment(vkozrl::TVKOZRLGraphicsTextAlign AValue) override {
    TVKOZRLPDFGraphicsLibBase::SetAlignment(AValue);
    Add("Align", int(AValue));
  }
  // Measures inside a 10000 square at the origin and logs nothing; only the overload with a
  // rectangle logs "Measure".
  TRectF CalculateText(const rtl::String& AText) override { return Measure(AText, TRectF(0, 0, 10000, 10000)); }
  TRectF CalculateText(const rtl::String& AText, const TRectF& ARect) override {
    Add("Measure", rtl::StringToUtf8(AText), ARect);
    return Measure(AText, ARect);
  }
  // A call with ACalculate set only measures and leaves no "HTML" line; both cases return the
  // Measure result.
  TRectF DrawHTMLText(const rtl::String& AText, const TRectF& ARect, rtl::Single, bool, bool ACalculate) override {
    if (!ACalculate) Add("HTML", rtl::StringToUtf8(AText), ARect);
    return Measure(AText, ARect);
  }
  TRectF DrawImage(fmx::TBitmap* ABitmap, const TRectF& ARect, bool AStretch, bool AAspectRatio,
                   vkozrl::TVKOZRLPDFGraphicsLibImageType AImageType, bool ACenter, rtl::Single AQuality) override {
    // Keeps the pointer only, without taking ownership.
    LastImage = ABitmap;
    Add("Image", ARect, AStretch, AAspectRatio, int(AImageType), ACenter, AQuality);
    return ARect;
  }
  // The point form returns the measured rectangle from the point, while the rectangle form returns
  // ARect unchanged.
  TRectF DrawText(const rtl::String& AText, const TPointF& APoint, bool) override {
    DrawTextUnmeasured(AText, APoint);
    return Measure(AText, TRectF(APoint.X, APoint.Y, APoint.X + 10000, APoint.Y + 10000));
  }
  TRectF DrawText(const rtl::String& AText, const TRectF& ARect, bool) override {
    DrawTextUnmeasured(AText, ARect);
    return ARect;
  }
  void DrawTextUnmeasured(const rtl::String& AText, const TPointF& APoint) override {
    Add("TextAt", rtl::StringToUtf8(AText), APoint);
  }
  void DrawTextUnmeasured(const rtl::String& AText, const TRectF& ARect) override {
    Add("TextIn", rtl::StringToUtf8(AText), ARect);
  }
  vkozrl::TVKOZRLPDFGraphicsFill* GetFill() override { return Fill(); }
  vkozrl::TVKOZRLPDFGraphicsStroke* GetStroke() override { return Stroke(); }
  vkozrl::TVKOZRLPDFGraphicsLibFont* GetFont() override { return Font(); }
  vkozrl::TVKOZRLBitmapContainer* GetBitmapContainer() override { return BitmapContainer(); }
  void SetBitmapContainer(vkozrl::TVKOZRLBitmapContainer* AValue) override {
    TVKOZRLPDFGraphicsLibBase::SetBitmapContainer(AValue);
  }

  // The lines logged whose name is one of ANames, in order.
  std::vector<std::string> Only(std::initializer_list<std::string> ANames) const {
    std::vector<std::string> result;
    for (const std::string& line : Log)
      for (const std::string& name : ANames)
        if (line.compare(0, name.size() + 1, name + "(") == 0) result.push_back(line);
    return result;
  }

 protected:
  TRecordingPDFGraphicsLib() = default;

 private:
  static TRectF Measure(const rtl::String& AText, const TRectF& ARect) {
    // Width is 8 per code unit of AText from the rectangle's top left and height is 16, so "abc"
    // at (10,20) gives (10,20,34,36).
    return TRectF(ARect.Left, ARect.Top, ARect.Left + rtl::Single(8 * AText.size()), ARect.Top + 16);
  }
  static void Put(std::ostringstream& S, const TRectF& R) {
    S << R.Left << "," << R.Top << "," << R.Right << "," << R.Bottom;
  }
  static void Put(std::ostringstream& S, const TPointF& P) { S << P.X << "," << P.Y; }
  // Other values go straight to the stream, so bools print as 1 or 0.
  template <class T>
  static void Put(std::ostringstream& S, const T& V) {
    S << V;
  }
  template <class... A>
  void Add(const char* AName, const A&... AArgs) {
    std::ostringstream s;
    s << AName << "(";
    bool first = true;
    ((s << (first ? "" : ";"), Put(s, AArgs), first = false), ...);
    s << ")";
    Log.push_back(s.str());
  }
};

}  // namespace pdftesting
