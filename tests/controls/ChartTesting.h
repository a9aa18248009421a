#pragma once
// A chart of 400 × 250 on a shown form, painted by the general back end, and the places its
// painting puts things: with a legend row the plot spans (48, 30)-(386, 222).
#include <gtest/gtest.h>

#include <memory>

#include "controls/FMX.VKOZRLChart.h"
#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Forms.h"

namespace vkozrl {

class ChartFixture : public ::testing::Test {
 protected:
  static constexpr double kPlotLeft = 48, kPlotTop = 30, kPlotRight = 386, kPlotBottom = 222;

  static void SetUpTestSuite() { InitializeVKOZRLGraphicsBackends(); }
  static void TearDownTestSuite() { FinalizeVKOZRLGraphicsBackends(); }

  void SetUp() override {
    Form.reset(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
    Form->SetBounds(0, 0, 420, 270);
    Chart = rtl::New<TVKOZRLChart>(Form.get());
    Chart->SetParent(Form.get());
    Form->Show();
  }

  // A series with a legend text and the Y values given; X values are the points' indexes.
  TVKOZRLChartSerie* AddSerie(const String& ALegend, std::initializer_list<double> AValues) {
    TVKOZRLChartSerie* serie = Chart->Series()->Add();
    serie->SetLegendText(ALegend);
    for (double value : AValues) serie->AddPoint(value, 0, u"");
    return serie;
  }

  std::unique_ptr<fmx::TBitmap> Picture() { return Chart->MakeScreenshot(); }

  TAlphaColor Pixel(int X, int Y) {
    const std::unique_ptr<fmx::TBitmap> picture = Picture();
    fmx::TBitmapData data;
    EXPECT_TRUE(picture->Map(fmx::TMapAccess::Read, data));
    const TAlphaColor colour = data.GetPixel(X, Y);
    picture->Unmap(data);
    return colour;
  }

  std::unique_ptr<fmx::TForm> Form;
  TVKOZRLChart* Chart = nullptr;
};

}  // namespace vkozrl
