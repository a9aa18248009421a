#pragma once
// Objects the state manager captures in its tests and fuzz target: a box control with a text,
// a number and an event, whose nested options carry an event too, and a library component.
#include "components/FMX.VKOZRLCustomComponent.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StyleBook.h"
#include "rtl/Rtti.h"

namespace vkozrl::statetest {

using rtl::Integer;
using rtl::String;

inline const rtl::TTypeInfo kPickEvent(rtl::tkMethod, u"TNotifyEvent");

// Nested options of a box: a caption and an event.
class TBoxOptions : public rtl::TPersistent {
  RTL_CLASS(TBoxOptions, rtl::TPersistent)

 public:
  static void PublishProperties(rtl::TPublisher<TBoxOptions>& P) {
    P.Property(u"Caption", &TBoxOptions::Caption, &TBoxOptions::Caption);
    P.Property(u"OnPick", &kPickEvent);
  }
  String Caption;
};

class TBox : public fmx::TControl {
  RTL_CLASS(TBox, fmx::TControl)

 public:
  static void PublishProperties(rtl::TPublisher<TBox>& P) {
    P.Property(u"Text", &TBox::Text, &TBox::Text);
    P.Property(u"Number", &TBox::Number, &TBox::Number);
    P.Property(
        u"Options", [](TBox& B) { return &B.Options; }, nullptr);
    P.Property(u"OnPick", &kPickEvent);
  }
  String Text;
  Integer Number = 0;
  TBoxOptions Options;

 protected:
  TBox() = default;
};

// A library component on the form: capture leaves it out.
class TLibraryPart : public TVKOZRLCustomComponent {
  RTL_CLASS(TLibraryPart, TVKOZRLCustomComponent)

 protected:
  TLibraryPart() = default;
};

}  // namespace vkozrl::statetest
