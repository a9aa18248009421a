#pragma once
// Automation stand-in: late-bound objects whose members a program reaches by name, found by
// their programmatic identifier ("Outlook.Application") among the running objects or
// created from their registered class. No automation server exists on this platform: the
// servers a process reaches are the ones installed with SetAutomationServers (tests). The
// Windows build (windows/Automation.Windows.cpp) reaches the system's servers through COM on a
// thread that entered it, and has no SetAutomationServers.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/win32/Win32Types.h"
#include "rtl/Interfaces.h"
#include "rtl/ServiceSlot.h"

namespace win32 {

using HRESULT = rtl::HRESULT;
using WORD = std::uint16_t;

inline constexpr HRESULT S_OK = rtl::S_OK;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
inline constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009u);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
inline constexpr HRESULT MK_E_UNAVAILABLE = static_cast<HRESULT>(0x800401E3u);
inline constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3u);

inline constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// How Invoke reaches a member.
inline constexpr WORD DISPATCH_METHOD = 1;
inline constexpr WORD DISPATCH_PROPERTYGET = 2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 4;

struct IDispatch;

// The values automation calls carry: nothing, a 32-bit integer, text, an object.
using VARIANT = std::variant<std::monostate, LONG, std::u16string, rtl::TIntfPtr<IDispatch>>;

// A late-bound object. Members are named by text here, where the platform first maps the
// name to a number: the one step is enough for a caller that names each member once.
struct IDispatch : public virtual rtl::IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{00020400-0000-0000-C000-000000000046}");

  // Calls the member AName as AFlags says: a method with AArgs, a property read, or a
  // property write of the one value in AArgs. The member's result goes to AResult, which may
  // be null. S_OK, or DISP_E_UNKNOWNNAME (no such member), DISP_E_MEMBERNOTFOUND (the member
  // cannot be reached that way), DISP_E_BADPARAMCOUNT, DISP_E_TYPEMISMATCH or
  // DISP_E_EXCEPTION (the server refused the call).
  virtual HRESULT Invoke(std::u16string_view AName, WORD AFlags, const std::vector<VARIANT>& AArgs,
                         VARIANT* AResult) = 0;
};

// Finds a server's object by programmatic identifier; nil when there is none.
using TAutomationLookup = std::function<rtl::TIntfPtr<IDispatch>(std::u16string_view AProgID)>;

// The running object table and the class registry of this process.
struct TAutomationServers {
  TAutomationLookup Running;  // the running object of a server
  TAutomationLookup Create;   // a new object of a registered class
};

// Installs the servers (empty lookups: none) and returns the ones they replace.
TAutomationServers SetAutomationServers(TAutomationServers AServers);
using TAutomationServersScope = rtl::TInstallScope<TAutomationServers, SetAutomationServers>;

// S_OK with the running object of AProgID, or MK_E_UNAVAILABLE (AObject nil) when none runs.
HRESULT GetActiveObjectByProgID(std::u16string_view AProgID, rtl::TIntfPtr<IDispatch>& AObject);
// S_OK with a new object of the class AProgID, or CO_E_CLASSSTRING (AObject nil) when no
// class of that identifier is registered.
HRESULT CreateObjectByProgID(std::u16string_view AProgID, rtl::TIntfPtr<IDispatch>& AObject);

}  // namespace win32
