#pragma once
// A small form of library controls written to one JSON document and built again from it:
// the example's persistence scene, shared by the example program and its tests.
//
//   {"Width":240,"Height":120,"Controls":[{"Control":{"$type":"TDemoCard",...},"Controls":[...]}]}
//
// Each control is written by the object JSON facade; the document adds the tree around them.
#include <memory>

#include "components/FMX.VKOZRLCustomControl.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Forms.h"

namespace vkozrl::formjson {

// A custom control with a caption in the middle; Fill and Stroke are published.
class TDemoCard : public TVKOZRLCustomControl {
  RTL_CLASS(TDemoCard, TVKOZRLCustomControl)

 public:
  static void PublishProperties(rtl::TPublisher<TDemoCard>& P);
  const rtl::String& Caption() const { return FCaption; }
  void SetCaption(const rtl::String& AValue);
  using TVKOZRLCustomControl::Fill;
  using TVKOZRLCustomControl::Stroke;

 protected:
  TDemoCard() = default;
  void RegisterRuntimeClasses() override;
  void Draw(TVKOZRLGraphics* AGraphics, const TRectF& ARect) override;

 private:
  rtl::String FCaption;
};

// A 240 x 120 dialog of cards laid out by alignment, with a button bar holding two cards.
std::unique_ptr<fmx::TForm> MakeDemoForm();
// The form's size and its tree of library controls as one JSON document.
rtl::String SaveFormToJSON(fmx::TCustomForm& AForm);
// A new form built from such a document. Raises EVKOZRLPersistenceError for a document of
// another shape, and what the persistence raises for a control's own JSON (a control class
// must be registered and derive from TVKOZRLCustomControl).
std::unique_ptr<fmx::TForm> LoadFormFromJSON(const rtl::String& AJSON);
// The two forms painted beside each other, each at its own size.
std::unique_ptr<fmx::TBitmap> PaintSideBySide(fmx::TCustomForm& ALeft, fmx::TCustomForm& ARight);

}  // namespace vkozrl::formjson
