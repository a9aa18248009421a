#pragma once
// The base of the export and print components: the object exported when none is given and
// the bitmap container, both cleared when their components are freed; the list of objects
// with their rectangles; and one object drawn on a drawing object. Options, headers, footers
// and page numbers are each component's own: the export hands them to the PDF library, the
// print component draws them itself.
#include <functional>
#include <vector>

#include "components/FMX.VKOZRLCustomComponent.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.h"

namespace vkozrl {

// The objects and rectangles of one export or print.
using TVKOZRLExportObjectArray = std::vector<rtl::TComponent*>;
using TVKOZRLExportRectArray = std::vector<TRectF>;

class TVKOZRLCustomExportIO : public TVKOZRLCustomComponent, public IVKOZRLBitmapContainer {
  RTL_CLASS(TVKOZRLCustomExportIO, TVKOZRLCustomComponent)
  RTL_INTERFACES(TVKOZRLCustomComponent, IVKOZRLBitmapContainer)

 public:
  // Another component of this base: its BitmapContainer and ExportObject. Other sources are
  // ignored.
  void Assign(rtl::TPersistent* Source) override;

  TVKOZRLBitmapContainer* GetBitmapContainer() override { return FBitmapContainer; }
  void SetBitmapContainer(TVKOZRLBitmapContainer* Value) override;
  TVKOZRLBitmapContainer* BitmapContainer() const { return FBitmapContainer; }
  // Exported when no object is given; not owned, cleared when it is freed.
  rtl::TComponent* ExportObject() const { return FExportObject; }
  void SetExportObject(rtl::TComponent* Value);

 protected:
  TVKOZRLCustomExportIO() = default;
  void Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) override;

  // BitmapContainer and ExportObject, the first published properties of both components.
  template <class T>
  static void PublishReferences(rtl::TPublisher<T>& P) {
    P.Property(u"BitmapContainer", &T::BitmapContainer, &T::SetBitmapContainer);
    P.Property(u"ExportObject", &T::ExportObject, &T::SetExportObject);
  }
  // AExportObjects, or ExportObject alone when none is given.
  TVKOZRLExportObjectArray ObjectsToExport(const TVKOZRLExportObjectArray& AExportObjects) const;
  // The rectangle of the object at AIndex: the given one of that index, else ADefault.
  static TRectF ExportRect(const TVKOZRLExportRectArray& AExportRects, std::size_t AIndex, const TRectF& ADefault);
  // AExportObject draws itself on AGraphics into ARect as AGetExportRect leaves it; before
  // that, the bitmap container the object holds goes to ALendContainer (when given) and to
  // AGraphics. Nothing for nil or an object that cannot export (IVKOZRLGraphicsExport).
  static void ExportOn(TVKOZRLGraphics* AGraphics, rtl::TComponent* AExportObject, const TRectF& ARect,
                       const std::function<void(TRectF&)>& AGetExportRect,
                       const std::function<void(TVKOZRLBitmapContainer*)>& ALendContainer = nullptr);

 private:
  TVKOZRLBitmapContainer* FBitmapContainer = nullptr;
  rtl::TComponent* FExportObject = nullptr;
};

}  // namespace vkozrl
