#pragma once
// An object that prints itself: a framed box with its caption, drawn into the rectangle it
// is given, optionally with a bitmap container of its own. It remembers each export.
#include <vector>

#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "rtl/Component.h"

namespace printtesting {

class TExportBox : public rtl::TComponent, public vkozrl::IVKOZRLGraphicsExport, public vkozrl::IVKOZRLBitmapContainer {
  RTL_CLASS(TExportBox, rtl::TComponent)
  RTL_INTERFACES(rtl::TComponent, vkozrl::IVKOZRLGraphicsExport, vkozrl::IVKOZRLBitmapContainer)

 public:
  void Export(vkozrl::TVKOZRLGraphics* AGraphics, const vkozrl::TRectF& ARect) override {
    Exports.push_back(ARect);
    ContainersSeen.push_back(AGraphics->BitmapContainer());
    AGraphics->SetFillColor(0xFFE0F0FF);
    AGraphics->SetStrokeColor(0xFF000080);
    AGraphics->DrawRectangle(ARect, vkozrl::gcrmNone);
    AGraphics->DrawText(ARect, Caption, false, vkozrl::gtaCenter, vkozrl::gtaCenter, vkozrl::gttNone, 0, -1, -1, false,
                        false, -1, -1);
  }
  vkozrl::TVKOZRLBitmapContainer* GetBitmapContainer() override { return Container; }
  void SetBitmapContainer(vkozrl::TVKOZRLBitmapContainer* Value) override { Container = Value; }

  rtl::String Caption;
  vkozrl::TVKOZRLBitmapContainer* Container = nullptr;
  std::vector<vkozrl::TRectF> Exports;
  std::vector<vkozrl::TVKOZRLBitmapContainer*> ContainersSeen;
};

}  // namespace printtesting
