// The SVG element model: values of a new element, presence tests, sub-objects made on first use.
#include <gtest/gtest.h>

#include <memory>

#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"

namespace {

using namespace vkozrl;
using rtl::String;

std::unique_ptr<TVKOZRLGraphicsSVGElement> NewElement() {
  return std::unique_ptr<TVKOZRLGraphicsSVGElement>(rtl::New<TVKOZRLGraphicsSVGElement>());
}

TEST(SvgElement, NewElementValues) {
  const auto e = NewElement();
  EXPECT_FALSE(e->HasFillColor());
  EXPECT_FALSE(e->HasStrokeColor());
  EXPECT_FALSE(e->HasStopColor());
  EXPECT_FALSE(e->HasStrokeWidth());
  EXPECT_FALSE(e->HasOpacity());
  EXPECT_FALSE(e->HasOffset());
  EXPECT_FALSE(e->HasStopOpacity());
  EXPECT_FALSE(e->HasPreserveAspectRatio());
  // The font size text starts empty, not "default", so it counts as present.
  EXPECT_TRUE(e->HasFontSize());
  EXPECT_EQ(e->FontSize(), 0.0f);
  EXPECT_EQ(e->FillColor(), 0xFF000000u);
  EXPECT_EQ(e->StrokeColor(), 0xFF000000u);
  EXPECT_EQ(e->StopColor(), 0xFF000000u);
  EXPECT_EQ(e->StrokeWidth(), 1.0f);
  EXPECT_EQ(e->Opacity(), 1.0f);
  EXPECT_EQ(e->StopOpacity(), 1.0f);
  EXPECT_TRUE(IsMatrixEmpty(e->Matrix()));
  EXPECT_TRUE(IsMatrixEmpty(e->GradientMatrix()));
  EXPECT_EQ(e->PreserveAspectRatio(), parOther);
  EXPECT_EQ(e->FillColorValue(), u"default");
  EXPECT_EQ(e->DisplayValue(), u"");
  EXPECT_TRUE(e->FontStyle().Empty());
  EXPECT_EQ(e->Parent(), nullptr);
  EXPECT_EQ(e->ClassRef(), nullptr);
  EXPECT_EQ(e->ClipPathRef(), nullptr);
  EXPECT_FALSE(e->HasElements());
  EXPECT_FALSE(e->HasPaths());
  EXPECT_FALSE(e->HasBitmap());
  EXPECT_FALSE(e->HasActivePath());
  EXPECT_EQ(e->GetCombinedPath(), nullptr);
}

TEST(SvgElement, SubObjectsExistOnceAsked) {
  const auto e = NewElement();
  TVKOZRLGraphicsSVGElementList* children = e->GetElements();
  EXPECT_TRUE(e->HasElements());  // existence counts, not content
  EXPECT_EQ(children->Count(), 0);
  EXPECT_EQ(e->GetElements(), children);
  e->GetPaths();
  EXPECT_TRUE(e->HasPaths());
  EXPECT_EQ(e->GetActivePath(), nullptr);  // a list without paths has no active path
  EXPECT_FALSE(e->HasActivePath());
  TVKOZRLBitmap* bitmap = e->GetBitmap();
  EXPECT_TRUE(e->HasBitmap());
  EXPECT_EQ(e->GetBitmap(), bitmap);
  // Children are owned: the element frees them (checked under the sanitizers).
  children->Add(rtl::New<TVKOZRLGraphicsSVGElement>());
}

TEST(SvgElement, CombinedPathJoinsThePathsOnce) {
  const auto e = NewElement();
  for (int i = 0; i < 3; ++i) {
    auto* path = new TVKOZRLGraphicsPath();
    path->MoveTo(TPointF(float(i), 0));
    path->LineTo(TPointF(float(i), 1));
    e->GetPaths()->Add(path);
    EXPECT_EQ(e->GetActivePath(), path);  // the last path is where the reader draws
  }
  const TVKOZRLGraphicsPath* combined = e->GetCombinedPath();
  ASSERT_NE(combined, nullptr);
  ASSERT_EQ(combined->GetCount(), 6);
  EXPECT_EQ(combined->GetPoint(4).Point, TPointF(2, 0));
  // Cached: a fourth path does not reach it.
  e->GetPaths()->Add(new TVKOZRLGraphicsPath());
  e->GetActivePath()->MoveTo(TPointF(9, 9));
  EXPECT_EQ(e->GetCombinedPath(), combined);
  EXPECT_EQ(combined->GetCount(), 6);
}

}  // namespace
