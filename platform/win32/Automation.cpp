/*
 * Looks up automation objects through whichever servers were last installed in one process-wide
 * slot. A missing lookup, or one that finds nothing, turns into the caller's not-found code with
 * AObject left nil.
 */
#include "platform/win32/Automation.h"

#include <utility>

namespace win32 {
namespace {

rtl::TServiceSlot<TAutomationServers>& InstalledServers() {
  static rtl::TServiceSlot<TAutomationServers> servers;
  return servers;
}

HRESULT Find(const TAutomationLookup& ALookup, std::u16string_view AProgID, rtl::TIntfPtr<IDispatch>& AObject,
             HRESULT ANotFound) {
  // An empty lookup stands for no installed server, so it counts as not found instead of being
  // called.
  AObject = ALookup ? ALookup(AProgID) : nullptr;
  return AObject ? S_OK : ANotFound;
}

}  // namespace

TAutomationServers SetAutomationServers(TAutomationServers AServers) {
  return InstalledServers().Exchange(std::move(AServers));
}

HRESULT GetActiveObjectByProgID(std::u16string_view AProgID, rtl::TIntfPtr<IDispatch>& AObject) {
  return Find(InstalledServers().Get().Running, AProgID, AObject, MK_E_UNAVAILABLE);
}

HRESULT CreateObjectByProgID(std::u16string_view AProgID, rtl::TIntfPtr<IDispatch>& AObject) {
  return Find(InstalledServers().Get().Create, AProgID, AObject, CO_E_CLASSSTRING);
}

}  // namespace win32
