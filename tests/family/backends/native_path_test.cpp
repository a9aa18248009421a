// ConvertToPath on the native back end builds a cairo path of straight lines.
#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>
#include <vector>

#include "family/backends/FMX.VKOZRLGraphics.Native.h"

namespace native_path_test {

using namespace vkozrl;

// Holds one cairo path element reduced to its type and first point. A close-path element has no
// point and keeps 0, 0, so elements can be compared with the defaulted ==.
struct Element {
  cairo_path_data_type_t Type;
  double X = 0, Y = 0;
  bool operator==(const Element&) const = default;
};

// Lets unique_ptr free a converted path through the back end's own DestroyPath.
struct PathDeleter {
  void operator()(void* APath) const { TVKOZRLGraphicsContextNative::DestroyPath(APath); }
};

class NativePath : public ::testing::Test {
 protected:
  NativePath() : FBackEnd(static_cast<TVKOZRLGraphicsContextNative*>(GetNativeContextClass().Create(nullptr))) {}

  // Walks the cairo path data. Each element starts with a header whose length counts the header
  // and its points, so i steps by that length to the next header. Only the first point, d[1], is
  // kept, which is enough for the move, line and close elements these tests expect.
  std::vector<Element> Convert(const TVKOZRLGraphicsPath& APath, rtl::Single AFlatness) {
    std::unique_ptr<void, PathDeleter> native(FBackEnd->ConvertToPath(&APath, AFlatness));
    // The void pointer from ConvertToPath is read as a TVKOZRLNativePath, whose Path gives the
    // cairo_path_t.
    const cairo_path_t* path = static_cast<TVKOZRLNativePath*>(native.get())->Path();
    std::vector<Element> elements;
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
      const cairo_path_data_t* d = &path->data[i];
      Element e{d->header.type};
      if (d->header.length > 1) {
        e.X = d[1].point.x;
        e.Y = d[1].point.y;
      }
      elements.push_back(e);
    }
    return elements;
  }

  std::unique_ptr<TVKOZRLGraphicsContextNative> FBackEnd;
};

TEST_F(NativePath, EmptyPathGivesAnEmptyCairoPath) {
  EXPECT_TRUE(Convert(TVKOZRLGraphicsPath(), 1).empty());
}

TEST_F(NativePath, LinesAndClosesBecomeCairoElements) {
  TVKOZRLGraphicsPath path;
  path.MoveTo(TPointF(1, 2));
  path.LineTo(TPointF(10, 2));
  path.LineTo(TPointF(10, 20));
  path.ClosePath();
  const std::vector<Element> expected{{CAIRO_PATH_MOVE_TO, 1, 2},
                                      {CAIRO_PATH_LINE_TO, 10, 2},
                                      {CAIRO_PATH_LINE_TO, 10, 20},
                                      {CAIRO_PATH_CLOSE_PATH}};
  EXPECT_EQ(Convert(path, 1), expected);
}

TEST_F(NativePath, ShortCurveBecomesOneLine) {
  TVKOZRLGraphicsPath path;
  path.MoveTo(TPointF(0, 0));
  path.CurveTo(TPointF(0.2f, 0), TPointF(0.4f, 0), TPointF(0.6f, 0));  // shorter than 1.5 x 0.5
  const std::vector<Element> expected{{CAIRO_PATH_MOVE_TO, 0, 0}, {CAIRO_PATH_LINE_TO, 0.6f, 0}};
  EXPECT_EQ(Convert(path, 0.5f), expected);
}

TEST_F(NativePath, CurveIsFlattenedOntoTheCurve) {
  TVKOZRLGraphicsPath path;
  path.MoveTo(TPointF(0, 0));
  path.CurveTo(TPointF(0, 10), TPointF(10, 10), TPointF(10, 0));
  const std::vector<Element> elements = Convert(path, 1);
  ASSERT_GT(elements.size(), 10u);
  EXPECT_EQ(elements.front(), (Element{CAIRO_PATH_MOVE_TO, 0, 0}));
  EXPECT_EQ(elements.back(), (Element{CAIRO_PATH_LINE_TO, 10, 0}));
  // Index 0 is the MOVE_TO. Every later element must be a straight line, so no CURVE_TO is passed
  // through to cairo.
  for (std::size_t i = 1; i < elements.size(); ++i) EXPECT_EQ(elements[i].Type, CAIRO_PATH_LINE_TO);
  // For this symmetric cubic, the point at t = 0.5 has y = 0.125 x 0 + 0.375 x 10 + 0.375 x 10 +
  // 0.125 x 0 = 7.5. The middle element lands near it when the flattened points are spread evenly
  // along the curve.
  EXPECT_NEAR(elements[elements.size() / 2].Y, 7.5, 0.5);  // the curve's apex
}

TEST_F(NativePath, CairoDrawsTheConvertedPath) {
  TVKOZRLGraphicsPath path;
  path.AddRectangle(TRectF(2, 3, 12, 8));
  std::unique_ptr<void, PathDeleter> native(FBackEnd->ConvertToPath(&path, 1));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  // Appending the converted path to a real cairo context shows that the data is well formed. Path
  // extents are measured in user space, so the 1 x 1 surface does not limit them.
  cairo_append_path(cr, static_cast<TVKOZRLNativePath*>(native.get())->Path());
  double x1, y1, x2, y2;
  cairo_path_extents(cr, &x1, &y1, &x2, &y2);
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
  // TRectF(2, 3, 12, 8) is left, top, right, bottom, so the extents equal those four values.
  EXPECT_DOUBLE_EQ(x1, 2);
  EXPECT_DOUBLE_EQ(y1, 3);
  EXPECT_DOUBLE_EQ(x2, 12);
  EXPECT_DOUBLE_EQ(y2, 8);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace native_path_test
