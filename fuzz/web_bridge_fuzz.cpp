// Bridge messages of a web page, as UTF-8 and as raw UTF-16: splitting one answers whether it
// is a message at all and leaves no surrounding blanks on the parameters; decoding one into
// an event raises nothing, whatever the page sent. And any text the page encodes as its send
// function does comes back unchanged as both the event's ID and its custom data.
#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "web/FMX.VKOZRLCustomWEBControl.h"

namespace {

// Remembers the last event it was handed.
class TBridgeFuzzControl : public vkozrl::TVKOZRLCustomWEBControl {
  RTL_CLASS(TBridgeFuzzControl, vkozrl::TVKOZRLCustomWEBControl)

 public:
  rtl::String ID, CustomData;
  int Events = 0;
  void CallCustomEvent(vkozrl::TVKOZRLCustomWEBControlEventData* AEventData) override {
    ID = AEventData->ID();
    CustomData = AEventData->CustomData();
    ++Events;
  }

 protected:
  TBridgeFuzzControl() = default;
};

TBridgeFuzzControl& Control() {
  // No display: the control's back end makes no web view, so nothing here starts an engine.
  static TBridgeFuzzControl* control = (unsetenv("DISPLAY"), rtl::New<TBridgeFuzzControl>(nullptr));
  return *control;
}

void CheckMessage(const rtl::String& AText) {
  vkozrl::webcontrol::TEventMessage message;
  const bool isMessage = vkozrl::webcontrol::SplitEventMessage(AText, message);
  if (isMessage != AText.starts_with(u"jsevent://")) fuzzing::Finding();
  if (!message.Parameters.empty() && (message.Parameters.front() <= u' ' || message.Parameters.back() <= u' '))
    fuzzing::Finding();
  // Decoding raises nothing into the engine's callback.
  bool parsed = false;
  try {
    parsed = Control().ParseEvent(AText);
  } catch (...) {
    fuzzing::Finding();
  }
  if (parsed != isMessage) fuzzing::Finding();
}

// AData sent as the page sends it: both pieces percent-encoded as UTF-8.
void CheckRoundTrip(const rtl::String& AData) {
  std::unique_ptr<vkozrl::TVKOZRLCustomWEBControlEventData> event(rtl::New<vkozrl::TVKOZRLCustomWEBControlEventData>());
  event->SetEventName(u"Echo");
  event->SetID(AData);
  const rtl::String message = u"jsevent://" + vkozrl::TVKOZRLUtils::URLEncode(event->ToJSON()) + u"customdata://" +
                              vkozrl::TVKOZRLUtils::URLEncode(AData);
  const int before = Control().Events;
  if (!Control().ParseEvent(message) || Control().Events != before + 1) fuzzing::Finding();
  if (Control().ID != AData || Control().CustomData != AData) fuzzing::Finding();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  fuzzing::TInputReader input(AData, ASize);
  const rtl::String utf8 = input.RestAsUtf8();
  CheckMessage(utf8);
  CheckMessage(input.RestAsUtf16());
  // UTF-8 input holds no lone surrogate, which no page could encode either.
  CheckRoundTrip(utf8);
  return 0;
}
