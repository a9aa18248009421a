// JSON persistence: the input read as a document of a test component. Reading fails only
// with the persistence error; a document it reads is written again, and that text reads
// back to itself.
#include <memory>
#include <string_view>

#include "FuzzSupport.h"
#include "persistence/FMX.VKOZRLPersistence.h"
#include "rtl/Utf8.h"
#include "tests/support/PersistedObjects.h"

namespace {

using vkozrl::TVKOZRLPersistence;
using vkozrl::persistencetest::TJSONShape;

// A fresh shape, its document read into it, written again.
rtl::String Rewritten(const rtl::String& AText) {
  const std::unique_ptr<rtl::TComponent> owner(rtl::New<rtl::TComponent>(nullptr));
  rtl::New<rtl::streamtest::TStreamPart>(owner.get())->SetName(u"Buddy1");
  auto* shape = rtl::New<TJSONShape>(owner.get());
  TVKOZRLPersistence::LoadFromText(shape, AText);
  return TVKOZRLPersistence::SaveToText(shape);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  vkozrl::persistencetest::RegisterJSONClasses();
  const int before = rtl::streamtest::TStreamPart::LiveCount();
  fuzzing::AllowOnly<vkozrl::EVKOZRLPersistenceError>([&] {
    const rtl::String once =
        Rewritten(rtl::Utf8ToString(std::string_view(reinterpret_cast<const char*>(AData), ASize)));
    if (Rewritten(once) != once) fuzzing::Finding();
  });
  if (rtl::streamtest::TStreamPart::LiveCount() != before) fuzzing::Finding();
  return 0;
}
