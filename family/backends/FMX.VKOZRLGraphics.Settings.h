#pragma once
// The base of back ends that keep their own copies of the drawing object's fill, stroke
// and font: the setters of the contract act on those copies, and shape operations called
// with a nil fill or stroke use them.
#include <memory>

#include "graphics/FMX.VKOZRLGraphics.h"

namespace vkozrl {

class TVKOZRLSettingsGraphicsContext : public TVKOZRLGraphicsContext {
  RTL_CLASS(TVKOZRLSettingsGraphicsContext, TVKOZRLGraphicsContext)

 public:
  ~TVKOZRLSettingsGraphicsContext() override;

  TAlphaColor GetFillColor() override;
  // Sizes below 1 are ignored.
  void SetFontSize(rtl::Integer ASize) override;
  void SetFontColor(TAlphaColor AColor) override;
  void SetFontName(const rtl::String& AName) override;
  // nil changes nothing (also for SetFill and SetStroke).
  void SetFont(TVKOZRLGraphicsFont* AFont) override;
  void SetFontStyles(fmx::TFontStyles AStyle) override;
  void SetFill(TVKOZRLGraphicsFill* AFill) override;
  void SetFillKind(TVKOZRLGraphicsFillKind AKind) override;
  void SetFillColor(TAlphaColor AColor) override;
  void SetStroke(TVKOZRLGraphicsStroke* AStroke) override;
  void SetStrokeKind(TVKOZRLGraphicsStrokeKind AKind) override;
  void SetStrokeColor(TAlphaColor AColor) override;
  void SetStrokeWidth(rtl::Single AWidth) override;

 protected:
  TVKOZRLSettingsGraphicsContext() = default;
  void Create(TVKOZRLGraphics* AGraphics) override;

  TVKOZRLGraphicsFill& FillOf(TVKOZRLGraphicsFill* AFill) const { return AFill ? *AFill : *FFill; }
  TVKOZRLGraphicsStroke& StrokeOf(TVKOZRLGraphicsStroke* AStroke) const { return AStroke ? *AStroke : *FStroke; }
  TVKOZRLGraphicsFill& Fill() const { return *FFill; }
  TVKOZRLGraphicsStroke& Stroke() const { return *FStroke; }
  TVKOZRLGraphicsFont& Font() const { return *FFont; }

 private:
  std::unique_ptr<TVKOZRLGraphicsFill> FFill;
  std::unique_ptr<TVKOZRLGraphicsStroke> FStroke;
  std::unique_ptr<TVKOZRLGraphicsFont> FFont;
};

}  // namespace vkozrl
