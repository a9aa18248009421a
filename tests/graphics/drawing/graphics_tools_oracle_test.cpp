// The magic wand judged by python3: a plain flood fill of each picture gives the region, its
// one-pixel growth and the pixels of that growth that touch the outside; the outline's
// straight runs must cover exactly those pixels, and the simplified outline must keep a
// subset of its points in order.
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "graphics/drawing/FMX.VKOZRLGraphicsTools.h"
#include "graphics/drawing/WandPictures.h"
#include "support/Python.h"

namespace vkozrl {
namespace {

using wandpictures::TPicture;

// Python judge fed one case as JSON on stdin; it prints only on a mismatch. It flood-fills
// four-connected pixels whose every colour channel lies within tolerance × 150 of the seed's, and
// treats a lone seed pixel as no region. It then grows the region by its four neighbours and
// floods the outside from (-1, -1) over a frame one pixel wider than the picture. The border is
// every grown pixel touching that outside. Full outline runs must be horizontal, vertical or
// diagonal and cover exactly the border; the simplified points must be an in-order subsequence
// with the same first and last point.
constexpr char kToolsJudge[] = R"PY(
import json, sys
case = json.load(sys.stdin)
w, h, pixels = case["width"], case["height"], case["pixels"]
sx, sy = round(case["seed"][0]), round(case["seed"][1])
limit = case["tolerance"] * 150

def colour(x, y):
    return pixels[y * w + x]

def matches(c):
    s = colour(sx, sy)
    return all(abs((c >> k & 255) - (s >> k & 255)) <= limit for k in (16, 8, 0))

def inside(x, y):
    return 0 <= x < w and 0 <= y < h

def four(x, y):
    return ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1))

region, todo = {(sx, sy)}, [(sx, sy)]
while todo:
    x, y = todo.pop()
    for n in four(x, y):
        if inside(*n) and n not in region and matches(colour(*n)):
            region.add(n)
            todo.append(n)
if len(region) == 1:
    region = set()
grown = {n for p in region for n in four(*p) + (p,) if inside(*n)}
outside, todo = set(), [(-1, -1)]
while todo:
    p = todo.pop()
    for n in four(*p):
        if -1 <= n[0] <= w and -1 <= n[1] <= h and n not in grown and n not in outside:
            outside.add(n)
            todo.append(n)
border = {p for p in grown if any(n in outside for n in four(*p))}

def run_pixels(points):
    covered = set()
    for i, (ax, ay) in enumerate(points):
        bx, by = points[(i + 1) % len(points)]
        steps = max(abs(bx - ax), abs(by - ay))
        if abs(bx - ax) not in (0, steps) or abs(by - ay) not in (0, steps):
            print("not a straight run:", (ax, ay), (bx, by))
        for k in range(steps + 1):
            covered.add((ax + (bx - ax) // steps * k if steps else ax, ay + (by - ay) // steps * k if steps else ay))
    return covered

full = [tuple(int(v) for v in p) for p in case["full"]]
covered = run_pixels(full) if full else set()
if covered != border:
    print("outline misses", sorted(border - covered)[:5], "and strays onto", sorted(covered - border)[:5])
simplified = [tuple(int(v) for v in p) for p in case["simplified"]]
rest = iter(full)
if not all(p in rest for p in simplified) or simplified[:1] != full[:1] or simplified[-1:] != full[-1:]:
    print("simplified outline is no ordered subset:", simplified)
)PY";

// One picture with the seed and tolerance handed both to the wand and to the judge.
struct TWandCase {
  const char* Name;
  TPicture Picture;
  float X, Y, Tolerance;
};
// Names each parameterised case by its Name in test output.
void PrintTo(const TWandCase& C, std::ostream* AOut) { *AOut << C.Name; }

// Maps picture characters to colours, used for the bitmap and for the judge's pixel list alike.
const wandpictures::TPalette kPalette{
    {'.', 0xFFFFFFFF}, {'r', 0xFFFF0000}, {'s', 0xFFF01008}, {'g', 0xFF00A000}, {'b', 0xFF2040F0}};

// Round green blobs of random places and sizes on white, from a fixed seed: shapes no hand
// would draw. The first blob sits at (20, 15) and the corner (0, 0) stays white.
TPicture Noise() {
  // A fixed seed keeps the blobs identical on every run.
  std::mt19937 random(1234);
  TPicture rows(30, std::string(40, '.'));
  for (int blob = 0; blob < 60; ++blob) {
    // Blob 0 is fixed; the others take random centres and radii from 0 to 3, where radius 0 paints
    // a single pixel.
    const int cx = blob ? int(random() % 40) : 20, cy = blob ? int(random() % 30) : 15,
              r = blob ? int(random() % 4) : 3;
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x)
        if (x >= 0 && y >= 0 && x < 40 && y < 30 && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
          rows[y][x] = 'g';
  }
  // Clearing (1, 0) as well as (0, 0) gives the white seed at the corner a matching neighbour; a
  // lone seed pixel would select nothing.
  rows[0][0] = rows[0][1] = '.';
  return rows;
}

// Writes the points as a JSON array of [X, Y] pairs; the judge converts each coordinate with
// int().
std::string PointsJson(const TVKOZRLGraphicsPathPolygon& APoints) {
  std::ostringstream out;
  out << '[';
  for (size_t i = 0; i < APoints.size(); ++i)
    out << (i ? "," : "") << '[' << APoints[i].X << ',' << APoints[i].Y << ']';
  out << ']';
  return out.str();
}

// Runs the Python judge on the wand's full and simplified outlines.
class WandOracle : public ::testing::TestWithParam<TWandCase> {};

TEST_P(WandOracle, OutlineRunsAlongTheFloodFillsBorder) {
  const TWandCase& c = GetParam();
  const auto bitmap = wandpictures::BitmapOf(c.Picture, kPalette);
  // Threshold 0 keeps every traced point; 0 of 100 simplifies as coarsely as the wand does.
  const TVKOZRLGraphicsPathPolygon full = GetMagicWandPolygon(*bitmap, c.X, c.Y, c.Tolerance, 105, 100);
  // Same seed and tolerance as the full outline, so both trace the same region.
  const TVKOZRLGraphicsPathPolygon simplified = GetMagicWandPolygon(*bitmap, c.X, c.Y, c.Tolerance, 0, 100);
  std::ostringstream input;
  input << R"({"width":)" << bitmap->Width() << R"(,"height":)" << bitmap->Height() << R"(,"pixels":[)";
  for (size_t y = 0; y < c.Picture.size(); ++y)
    for (size_t x = 0; x < c.Picture[y].size(); ++x) input << (x + y ? "," : "") << kPalette.at(c.Picture[y][x]);
  input << R"(],"seed":[)" << c.X << ',' << c.Y << R"(],"tolerance":)" << c.Tolerance << R"(,"full":)"
        << PointsJson(full) << R"(,"simplified":)" << PointsJson(simplified) << '}';
  // An empty reply means every check passed; otherwise the judge's messages show in the failure.
  EXPECT_EQ(testsupport::RunPython(kToolsJudge, input.str()), "");
}

// Two cases share a picture and differ only in tolerance; diagonal_gap checks that corner contact
// does not join regions, and background_with_islands seeds at (0.4, 0.4), which the judge rounds
// to (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Pictures, WandOracle,
    ::testing::Values(
        TWandCase{"blob",
                  {"..........", "..rrrs....", ".rrrrrr...", ".rr..rr...", ".rrrrrr.r.", "...rr...r.", "....rrrrr.",
                   ".........."},
                  3,
                  2,
                  0.1f},
        TWandCase{"exact_colour_only",
                  {"..........", "..rrrs....", ".rrrrrr...", ".rr..rr...", ".rrrrrr.r.", "...rr...r.", "....rrrrr.",
                   ".........."},
                  3,
                  2,
                  0},
        TWandCase{"diagonal_gap", {"gg....", "gg....", "..gg..", "..gg..", "......"}, 0, 0, 0},
        TWandCase{"touches_every_edge", {"bbbbbbb", "b.....b", "b.bbb.b", "b.....b", "bbbbbbb"}, 0, 0, 0},
        TWandCase{
            "background_with_islands", {"........", ".gg..b..", ".gg.....", "....bbb.", "........"}, 0.4f, 0.4f, 0},
        TWandCase{"noise_green", Noise(), 20, 15, 0}, TWandCase{"noise_white", Noise(), 0, 0, 0}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace
}  // namespace vkozrl
