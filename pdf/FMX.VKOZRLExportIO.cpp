/*
 * Holds the two component references that export and print components share, and draws single
 * objects. Assign copies both references through their setters. Each setter registers for free
 * notification, and Notification clears whichever reference is being removed, so neither pointer
 * outlives its component. ObjectsToExport and ExportRect choose the objects and rectangles for one
 * run. ExportOn draws one object on a drawing object after lending it the bitmap container the
 * object holds.
 */
#include "pdf/FMX.VKOZRLExportIO.h"

namespace vkozrl {

void TVKOZRLCustomExportIO::Assign(rtl::TPersistent* Source) {
  const auto* source = rtl::AsOrNil<TVKOZRLCustomExportIO>(Source);
  if (!source) return;
  // Goes through the setters, not the fields, so this component also registers for free
  // notification of the copied components.
  SetBitmapContainer(source->FBitmapContainer);
  SetExportObject(source->FExportObject);
}

void TVKOZRLCustomExportIO::Notification(rtl::TComponent* AComponent, rtl::TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != rtl::opRemove) return;
  if (AComponent == FExportObject) FExportObject = nullptr;
  if (AComponent == FBitmapContainer) FBitmapContainer = nullptr;
}

void TVKOZRLCustomExportIO::SetBitmapContainer(TVKOZRLBitmapContainer* Value) {
  FBitmapContainer = Value;
  if (Value) Value->FreeNotification(this);
}

void TVKOZRLCustomExportIO::SetExportObject(rtl::TComponent* Value) {
  FExportObject = Value;
  if (Value) Value->FreeNotification(this);
}

TVKOZRLExportObjectArray TVKOZRLCustomExportIO::ObjectsToExport(const TVKOZRLExportObjectArray& AExportObjects) const {
  // An empty list gives a one-element list holding ExportObject, which may be nil; ExportOn then
  // draws nothing for that entry.
  return AExportObjects.empty() ? TVKOZRLExportObjectArray{FExportObject} : AExportObjects;
}

TRectF TVKOZRLCustomExportIO::ExportRect(const TVKOZRLExportRectArray& AExportRects, std::size_t AIndex,
                                         const TRectF& ADefault) {
  // For example, with two rectangles, index 1 gets the second rectangle and index 2 gets ADefault.
  return AIndex < AExportRects.size() ? AExportRects[AIndex] : ADefault;
}

void TVKOZRLCustomExportIO::ExportOn(TVKOZRLGraphics* AGraphics, rtl::TComponent* AExportObject, const TRectF& ARect,
                                     const std::function<void(TRectF&)>& AGetExportRect,
                                     const std::function<void(TVKOZRLBitmapContainer*)>& ALendContainer) {
  rtl::TIntfPtr<IVKOZRLGraphicsExport> exporter;
  if (!AExportObject || !rtl::Supports(AExportObject, IVKOZRLGraphicsExport::IID, exporter)) return;
  rtl::TIntfPtr<IVKOZRLBitmapContainer> holder;
  if (rtl::Supports(AExportObject, IVKOZRLBitmapContainer::IID, holder)) {
    if (ALendContainer) ALendContainer(holder->GetBitmapContainer());
    // Bitmaps by name drawn through the drawing object come from the same container.
    AGraphics->SetBitmapContainer(holder->GetBitmapContainer());
  }
  // Works on a copy, so AGetExportRect can change the rectangle without touching the caller's
  // ARect. AGetExportRect is invoked without a check and must be set.
  TRectF r = ARect;
  AGetExportRect(r);
  exporter->Export(AGraphics, r);
}

}  // namespace vkozrl
