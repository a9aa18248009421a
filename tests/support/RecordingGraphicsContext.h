#pragma once
// A back end for tests: it draws nothing and logs every call with its arguments. Fill,
// stroke, font and path arguments are copied, so a log stays valid after the caller changed
// or freed them. Text is measured with fixed metrics (kCharWidth x kLineHeight per
// character), so layouts can be checked without fonts.
#include <memory>
#include <string>
#include <vector>

#include "graphics/drawing/FMX.VKOZRLGraphics.h"

namespace vkozrl {

// The native path of the recording back end: the path calls it received, in order (PathOpen
// counts figures; PathClose adds a ppkClose point at (0, 0)).
class TVKOZRLRecordedPath : public TVKOZRLNativePath {
 public:
  rtl::Integer Figures = 0;
  std::vector<TVKOZRLGraphicsPathPoint> Points;
};

struct TVKOZRLRecordedCall {
  std::string Name;
  // Scalar arguments in call order, separated by ";" (rectangles as l,t,r,b, points as
  // x,y, sets as their ordinals, text as UTF-8).
  std::string Args;
  std::unique_ptr<TVKOZRLGraphicsFill> Fill;
  std::unique_ptr<TVKOZRLGraphicsStroke> Stroke;
  std::unique_ptr<TVKOZRLGraphicsFont> Font;
  std::unique_ptr<TVKOZRLGraphicsPath> Path;
  TVKOZRLGraphicsPathPolygon Points;
};

class TVKOZRLGraphicsContextRecording : public TVKOZRLGraphicsContext {
  RTL_CLASS(TVKOZRLGraphicsContextRecording, TVKOZRLGraphicsContext)

 public:
  static constexpr rtl::Single kCharWidth = 8;
  static constexpr rtl::Single kLineHeight = 16;

  const std::vector<TVKOZRLRecordedCall>& Calls() const { return FCalls; }
  // The names of the logged calls, in order.
  std::vector<std::string> CallNames() const;
  void ClearCalls() { FCalls.clear(); }

 protected:
  TVKOZRLGraphicsContextRecording() = default;

  // Appends a call named AName with the arguments joined by ";".
  template <class... A>
  TVKOZRLRecordedCall& Log(const char* AName, const A&... AArgs);
  // A call whose argument is a polygon or polyline, kept as its points.
  TVKOZRLRecordedCall& LogPoints(const char* AName, const TVKOZRLGraphicsPathPolygon& APoints);

  TAlphaColor FFillColor = 0;
  TVKOZRLGraphicsMatrix FMatrix = MatrixIdentity();

 private:
  std::vector<TVKOZRLRecordedCall> FCalls;
};

// The class that records, for creating it through the contract's virtual constructor. Every
// operation logs its call. GetFillColor answers the last fill colour set (SetFillColor,
// SetFill); GetMatrix the matrix of SetMatrix and the transform operations, which
// SaveState keeps in the state's CanvasState slot and RestoreState brings back; CreatePath
// a new TVKOZRLRecordedPath. CalculateText measures with the fixed metrics: lines break at
// line feeds and, with AWordWrapping, after as many characters as fit ARect's width (at
// least one).
TVKOZRLGraphicsContextClass RecordingContextClass();

}  // namespace vkozrl
