#include "graphics/drawing/FMX.VKOZRLGraphicsTools.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "rtl/Numbers.h"

namespace vkozrl {
namespace {

using rtl::Integer;
using rtl::Round;
using rtl::Single;

constexpr TAlphaColor kOutlineMark = 0xFF0000FF;
// The maps get spare columns and rows so the one-pixel growth at the right and bottom
// edges stays inside them.
constexpr Integer kMapSpare = 5;
// Queue entries read before the queue drops them; it keeps growing while the region's
// front needs more room.
constexpr std::size_t kQueueCompaction = 75000;
constexpr Integer kMaxTraceRounds = 1000001;

// A private copy of a bitmap mapped for reading; the outline marks land only on it.
class TMappedCopy {
 public:
  explicit TMappedCopy(const fmx::TBitmap& ASource) {
    FCopy.Assign(const_cast<fmx::TBitmap*>(&ASource));
    FMapped = FCopy.Map(fmx::TMapAccess::Read, FData);
  }
  ~TMappedCopy() {
    if (FMapped) FCopy.Unmap(FData);
  }
  TMappedCopy(const TMappedCopy&) = delete;
  TMappedCopy& operator=(const TMappedCopy&) = delete;

  bool Mapped() const { return FMapped; }
  fmx::TBitmap& Bitmap() { return FCopy; }
  fmx::TBitmapData& Data() { return FData; }

 private:
  fmx::TBitmap FCopy;
  fmx::TBitmapData FData;
  bool FMapped = false;
};

struct TPixel {
  Integer X, Y;
  bool operator==(const TPixel&) const = default;
};

bool Inside(Integer AX, Integer AY, Integer AWidth, Integer AHeight) {
  return AX >= 0 && AY >= 0 && AX < AWidth && AY < AHeight;
}

TBool2DArray NewMap(Integer AWidth, Integer AHeight) {
  return TBool2DArray(std::size_t(AWidth + kMapSpare), std::vector<bool>(std::size_t(AHeight + kMapSpare)));
}

bool ChannelsWithin(TAlphaColor AColor, TAlphaColor ASeedColor, double ALimit) {
  for (const int shift : {16, 8, 0}) {
    const int channel = int(AColor >> shift & 0xFF), seed = int(ASeedColor >> shift & 0xFF);
    if (!(std::abs(channel - seed) <= ALimit)) return false;
  }
  return true;
}

// The pixels reached breadth first from the seed through right, left, down and up
// neighbours whose colour lies within the tolerance of the seed's. The seed itself joins
// only when a matching neighbour reaches it back.
TBool2DArray GrowRegion(const fmx::TBitmapData& AData, TPointF ASeed, Single ATolerance) {
  const Integer width = AData.Width, height = AData.Height;
  const TAlphaColor seedColor = AData.GetPixel(Integer(Round(ASeed.X)), Integer(Round(ASeed.Y)));
  const double limit = double(ATolerance) * 150;
  TBool2DArray region = NewMap(width, height);
  std::vector<TPointF> queue;
  queue.reserve(kQueueCompaction + 4);
  queue.push_back(ASeed);
  std::size_t next = 0;
  while (next < queue.size()) {
    const TPointF current = queue[next++];
    const std::array<TPixel, 4> neighbours{{{Integer(Round(double(current.X) + 1)), Integer(Round(current.Y))},
                                            {Integer(Round(double(current.X) - 1)), Integer(Round(current.Y))},
                                            {Integer(Round(current.X)), Integer(Round(double(current.Y) + 1))},
                                            {Integer(Round(current.X)), Integer(Round(double(current.Y) - 1))}}};
    for (const TPixel& n : neighbours) {
      if (!Inside(n.X, n.Y, width, height) || region[n.X][n.Y]) continue;
      if (!ChannelsWithin(AData.GetPixel(n.X, n.Y), seedColor, limit)) continue;
      region[n.X][n.Y] = true;
      queue.push_back(TPointF(Single(n.X), Single(n.Y)));
    }
    // Drops what was read, so the queue holds only the waiting front.
    if (next >= kQueueCompaction) {
      queue.erase(queue.begin(), queue.begin() + std::ptrdiff_t(next));
      next = 0;
    }
  }
  return region;
}

// Every region pixel with its four neighbours, so the outline lies one pixel outside it.
TBool2DArray GrowByOnePixel(const TBool2DArray& ARegion, Integer AWidth, Integer AHeight) {
  TBool2DArray grown = NewMap(AWidth, AHeight);
  for (Integer x = 0; x < AWidth; ++x)
    for (Integer y = 0; y < AHeight; ++y) {
      if (!ARegion[x][y]) continue;
      grown[x][y] = grown[x + 1][y] = grown[x][y + 1] = true;
      if (x >= 1) grown[x - 1][y] = true;
      if (y >= 1) grown[x][y - 1] = true;
    }
  return grown;
}

struct TOutline {
  TVKOZRLGraphicsPathPolygon Points;
  // Set for a point whose turn is below 90 degrees: only those may be simplified away.
  std::vector<bool> Smoothable;
};

bool Marked(const TBool2DArray& AVisited, Integer AX, Integer AY) {
  return std::size_t(AX) < AVisited.size() && std::size_t(AY) < AVisited[AX].size() && AVisited[AX][AY];
}

// Directions clockwise from north, y growing downwards.
constexpr std::array<Integer, 8> kStepX{0, 1, 1, 1, 0, -1, -1, -1};
constexpr std::array<Integer, 8> kStepY{-1, -1, 0, 1, 1, 1, 0, -1};

// Follows the border of the marked pixels clockwise from the first one in row order,
// keeping the pixels where the direction changes.
TOutline TraceOutline(fmx::TBitmapData& AData, Integer AWidth, Integer AHeight, const TBool2DArray& AVisited) {
  TOutline outline;
  const auto marked = [&](Integer AX, Integer AY) {
    return Inside(AX, AY, AWidth, AHeight) && Marked(AVisited, AX, AY);
  };
  TPixel start{-1, -1};
  for (Integer y = 0; y < AHeight && start.X < 0; ++y)
    for (Integer x = 0; x < AWidth; ++x)
      if (marked(x, y)) {
        start = {x, y};
        break;
      }
  if (start.X < 0) return outline;
  const bool markable = AData.Data && AData.Width >= AWidth && AData.Height >= AHeight;
  TPixel current = start;
  Integer d = 8, last = -1;
  for (Integer round = 0; round < kMaxTraceRounds; ++round) {
    bool found = false;
    TPixel neighbour{};
    for (int tries = 0; tries < 8 && !found; ++tries) {
      neighbour = {current.X + kStepX[d % 8], current.Y + kStepY[d % 8]};
      found = marked(neighbour.X, neighbour.Y);
      if (!found) ++d;
    }
    if (found) {
      if (d % 8 != last % 8) {
        outline.Points.push_back(TPointF(Single(current.X), Single(current.Y)));
        // The remainder keeps the dividend's sign: a negative turn leaves the point smoothable.
        outline.Smoothable.push_back((d + 8 - last) % 8 < 2);
        if (markable) AData.SetPixel(current.X, current.Y, kOutlineMark);
      }
      current = neighbour;
      last = d;
      d = (d + 5) % 8 + 9;
    }
    if (current == start) break;
  }
  return outline;
}

double DistanceFromLine(TPointF APoint, TPointF AFrom, TPointF ATo) {
  const double dx = double(ATo.X) - AFrom.X;
  if (std::abs(dx) < 1E-7) return std::abs(double(APoint.X) - AFrom.X);
  const double m = -(double(ATo.Y) - AFrom.Y) / dx;
  const double c = -double(AFrom.Y) - m * AFrom.X;
  return std::abs(m * APoint.X + APoint.Y + c) / std::sqrt(1 + m * m);
}

// Drops smoothable points closer than AThreshold to the line through their neighbours,
// pass after pass until none goes; the first and last point stay. The flags move with
// their points, so a corner never becomes a candidate.
void Simplify(TOutline& AOutline, double AThreshold) {
  TVKOZRLGraphicsPathPolygon& points = AOutline.Points;
  std::vector<bool>& smoothable = AOutline.Smoothable;
  for (bool removed = true; removed;) {
    std::vector<bool> keep(points.size(), true);
    for (std::size_t i = 0; i + 2 < points.size(); ++i)
      if (keep[i] && smoothable[i + 1] && DistanceFromLine(points[i + 1], points[i], points[i + 2]) < AThreshold)
        keep[i + 1] = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
      if (keep[i]) {
        points[kept] = points[i];
        smoothable[kept] = smoothable[i];
        ++kept;
      }
    removed = kept < points.size();
    points.resize(kept);
    smoothable.resize(kept);
  }
}

}  // namespace

TVKOZRLGraphicsPathPolygon GetMagicWandPolygon(const TVKOZRLBitmap& ABitmap, Single AX, Single AY, Single ATolerance,
                                               Single APrecision, Single AMaxPrecision) {
  const Integer width = ABitmap.Width(), height = ABitmap.Height();
  // Round(NaN) is 0, so a NaN seed would otherwise pass as the top-left pixel.
  if (std::isnan(AX) || std::isnan(AY)) return {};
  if (AX < 0 || AY < 0 || AX > width || AY > height || Round(AX) >= width || Round(AY) >= height) return {};
  TMappedCopy copy(ABitmap);
  if (!copy.Mapped()) return {};
  const TBool2DArray region = GrowRegion(copy.Data(), TPointF(AX, AY), ATolerance);
  TBool2DArray grown = GrowByOnePixel(region, width, height);
  return CalcWandPoly(copy.Data(), copy.Bitmap(), grown, APrecision, AMaxPrecision);
}

TVKOZRLGraphicsPathPolygon CalcWandPoly(fmx::TBitmapData& ABitmapData, const fmx::TBitmap& ABitmap,
                                        const TBool2DArray& AVisited, Single APrecision, Single AMaxPrecision) {
  TOutline outline = TraceOutline(ABitmapData, ABitmap.Width(), ABitmap.Height(), AVisited);
  const double threshold = 3 * (double(AMaxPrecision) - APrecision + 5) / AMaxPrecision;
  // A maximum precision of 0 (or NaN arguments) gives no scale to simplify by.
  if (std::isfinite(threshold)) Simplify(outline, threshold);
  return std::move(outline.Points);
}

TAlphaColor GetPixel(const TVKOZRLBitmap& ABitmap, Single AX, Single AY) {
  const rtl::Int64 x = Round(AX), y = Round(AY);
  if (std::isnan(AX) || std::isnan(AY) || x < 0 || y < 0 || x >= ABitmap.Width() || y >= ABitmap.Height()) return 0;
  TMappedCopy copy(ABitmap);
  return copy.Mapped() ? copy.Data().GetPixel(Integer(x), Integer(y)) : 0;
}

TRectF GetPolygonBoundsRect(const TVKOZRLGraphicsPathPolygon& APolygon) {
  if (APolygon.empty()) return TRectF(-1, -1, -1, -1);
  TRectF bounds(APolygon.front().X, APolygon.front().Y, APolygon.front().X, APolygon.front().Y);
  for (const TPointF& p : APolygon) {
    bounds.Left = std::min(bounds.Left, p.X);
    bounds.Top = std::min(bounds.Top, p.Y);
    bounds.Right = std::max(bounds.Right, p.X);
    bounds.Bottom = std::max(bounds.Bottom, p.Y);
  }
  return bounds;
}

TVKOZRLGraphicsPathPolygon InsertPointInPolygon(const TVKOZRLGraphicsPathPolygon& APolygon, TPointF APoint,
                                                Integer AIndex) {
  TVKOZRLGraphicsPathPolygon result = APolygon;
  const Integer index = std::clamp(AIndex, Integer(0), Integer(result.size()));
  result.insert(result.begin() + index, APoint);
  return result;
}

TVKOZRLGraphicsPathPolygon RemovePointInPolygon(const TVKOZRLGraphicsPathPolygon& APolygon, Integer AIndex) {
  TVKOZRLGraphicsPathPolygon result = APolygon;
  if (AIndex >= 0 && std::size_t(AIndex) < result.size()) result.erase(result.begin() + AIndex);
  return result;
}

}  // namespace vkozrl
