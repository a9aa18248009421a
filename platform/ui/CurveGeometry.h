#pragma once
// The one geometry core of curves: elliptic arcs as cubic Bezier pieces, points along a
// cubic, and how many straight segments flatten it. Every path type of the library (the
// canvas's TPathData, the library's path, the back ends' native paths, SVG path data, the
// PDF engine) builds and flattens its curves here, so they all agree.
#include <functional>
#include <vector>

#include "rtl/Geometry.h"

namespace fmx {

// Flatness below this is taken as this (it is the length of one flattened segment).
inline constexpr rtl::Single kMinFlatness = 0.05f;
// Upper limit of segments per curve, so that huge coordinates cannot exhaust memory.
inline constexpr rtl::Integer kMaxCurveSegments = 4096;

// The point at AAngle degrees on the ellipse with radii ARadius around ACenter (clockwise
// on the y-down screen, 0 pointing right).
rtl::TPointF PointOnEllipse(const rtl::TPointF& ACenter, const rtl::TPointF& ARadius, double AAngle);

// Receives one cubic piece: two control points and the end point.
using TCurveSink = std::function<void(const rtl::TPointF&, const rtl::TPointF&, const rtl::TPointF&)>;

// The arc from AStartAngle over ASweep degrees as cubic pieces of at most a quarter turn
// (within 3e-4 of the radius), starting at PointOnEllipse(ACenter, ARadius, AStartAngle).
// The sweep is limited to one full turn either way; a start or sweep that is not finite
// gives one piece of NaN points, so the figure stays not finite.
void ArcToCurves(const rtl::TPointF& ACenter, const rtl::TPointF& ARadius, double AStartAngle, double ASweep,
                 const TCurveSink& ACurve);

// ACount + 1 points at t = 0, 1/ACount, ..., 1 along the cubic P0..P3 (ACount below 1
// counts as 1); the last one is P3 exactly.
std::vector<rtl::TPointF> BezierPoints(const rtl::TPointF& P0, const rtl::TPointF& P1, const rtl::TPointF& P2,
                                       const rtl::TPointF& P3, rtl::Integer ACount);

// The straight segments that flatten the cubic P0..P3: its length estimated from six
// segments over AFlatness (at least kMinFlatness), rounded, at most kMaxCurveSegments;
// 2 when that length is not finite, so the flattened points keep a non-finite point.
// A result of 1 or less means one line to P3.
rtl::Integer CurveSegmentCount(const rtl::TPointF& P0, const rtl::TPointF& P1, const rtl::TPointF& P2,
                               const rtl::TPointF& P3, rtl::Single AFlatness);

// The summed length of the lines through APoints.
double PolylineLength(const std::vector<rtl::TPointF>& APoints);

}  // namespace fmx
