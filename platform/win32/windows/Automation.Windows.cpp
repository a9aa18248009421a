// Automation objects of the system's servers through COM (the Windows build). Members are
// named through GetIDsOfNames and called through Invoke; the thread must have entered COM.

#include "platform/win32/Automation.h"

#include <string>

// The system's headers come after ours: they make macros of the names ours declare.
#include <windows.h>

// This one needs windows.h before it.
#include <oleauto.h>

namespace win32 {
namespace {

// One value of ours as a COM argument; false for an object that no system server made.
bool ToNative(const VARIANT& AValue, ::VARIANT& ANative);

// A server's object as the layer's IDispatch; holds one reference of the system's object.
class TSystemDispatch : public rtl::TInterfacedObject, public IDispatch {
  RTL_INTERFACES(TInterfacedObject, IDispatch)

 public:
  explicit TSystemDispatch(::IDispatch* AObject) : FObject(AObject) {}
  ~TSystemDispatch() override { FObject->Release(); }
  TSystemDispatch(const TSystemDispatch&) = delete;
  TSystemDispatch& operator=(const TSystemDispatch&) = delete;

  ::IDispatch* Native() const { return FObject; }

  HRESULT Invoke(std::u16string_view AName, WORD AFlags, const std::vector<VARIANT>& AArgs, VARIANT* AResult) override {
    std::wstring name(AName.begin(), AName.end());
    LPOLESTR names[] = {name.data()};
    ::DISPID member = 0;
    ::HRESULT result = FObject->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &member);
    if (FAILED(result)) return result;
    // COM takes the arguments last first.
    std::vector<::VARIANT> arguments(AArgs.size());
    const auto clear = [&arguments] {
      for (::VARIANT& argument : arguments) ::VariantClear(&argument);
    };
    for (std::size_t i = 0; i < AArgs.size(); ++i) {
      ::VariantInit(&arguments[AArgs.size() - 1 - i]);
      if (!ToNative(AArgs[i], arguments[AArgs.size() - 1 - i])) {
        clear();
        return DISP_E_TYPEMISMATCH;
      }
    }
    ::DISPID putMember = DISPID_PROPERTYPUT;
    ::DISPPARAMS parameters{arguments.data(), nullptr, static_cast<::UINT>(arguments.size()), 0};
    if (AFlags == DISPATCH_PROPERTYPUT) {
      parameters.rgdispidNamedArgs = &putMember;
      parameters.cNamedArgs = 1;
    }
    ::VARIANT answer;
    ::VariantInit(&answer);
    result = FObject->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, AFlags, &parameters, &answer, nullptr, nullptr);
    clear();
    if (SUCCEEDED(result) && AResult) *AResult = FromNative(answer);
    ::VariantClear(&answer);
    return result;
  }

  static VARIANT FromNative(const ::VARIANT& AValue) {
    switch (AValue.vt) {
      case VT_I4: return LONG(AValue.lVal);
      case VT_BSTR:
        return std::u16string(reinterpret_cast<const char16_t*>(AValue.bstrVal), ::SysStringLen(AValue.bstrVal));
      case VT_DISPATCH:
        if (!AValue.pdispVal) return {};
        AValue.pdispVal->AddRef();
        return rtl::TIntfPtr<IDispatch>(new TSystemDispatch(AValue.pdispVal));
      default: return {};
    }
  }

 private:
  ::IDispatch* FObject;
};

bool ToNative(const VARIANT& AValue, ::VARIANT& ANative) {
  if (const auto* number = std::get_if<LONG>(&AValue)) {
    ANative.vt = VT_I4;
    ANative.lVal = *number;
  } else if (const auto* text = std::get_if<std::u16string>(&AValue)) {
    ANative.vt = VT_BSTR;
    ANative.bstrVal = ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text->data()), ::UINT(text->size()));
  } else if (const auto* object = std::get_if<rtl::TIntfPtr<IDispatch>>(&AValue)) {
    const auto* system = dynamic_cast<const TSystemDispatch*>(object->Get());
    if (!system) return false;
    ANative.vt = VT_DISPATCH;
    ANative.pdispVal = system->Native();
    ANative.pdispVal->AddRef();
  }
  return true;
}

// The class of a programmatic identifier; the failure when none is registered.
::HRESULT ClassOf(std::u16string_view AProgID, ::CLSID& AClass) {
  const std::wstring progID(AProgID.begin(), AProgID.end());
  return ::CLSIDFromProgID(progID.c_str(), &AClass);
}

HRESULT Adopt(::HRESULT AResult, ::IUnknown* AObject, rtl::TIntfPtr<IDispatch>& AOut) {
  AOut = nullptr;
  if (FAILED(AResult)) return AResult;
  if (!AObject) return E_FAIL;
  ::IDispatch* dispatch = nullptr;
  const ::HRESULT asked = AObject->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
  AObject->Release();
  if (FAILED(asked)) return asked;
  AOut = rtl::TIntfPtr<IDispatch>(new TSystemDispatch(dispatch));
  return S_OK;
}

// The object AObtain gives for the class of AProgID.
template <class TObtain>
HRESULT ObjectOfClass(std::u16string_view AProgID, rtl::TIntfPtr<IDispatch>& AObject, TObtain AObtain) {
  AObject = nullptr;
  ::CLSID type;
  const ::HRESULT found = ClassOf(AProgID, type);
  if (FAILED(found)) return found;
  ::IUnknown* object = nullptr;
  return Adopt(AObtain(type, object), object, AObject);
}

}  // namespace

HRESULT GetActiveObjectByProgID(std::u16string_view AProgID, rtl::TIntfPtr<IDispatch>& AObject) {
  return ObjectOfClass(AProgID, AObject, [](const ::CLSID& AClass, ::IUnknown*& AFound) {
    return ::GetActiveObject(AClass, nullptr, &AFound);
  });
}

HRESULT CreateObjectByProgID(std::u16string_view AProgID, rtl::TIntfPtr<IDispatch>& AObject) {
  return ObjectOfClass(AProgID, AObject, [](const ::CLSID& AClass, ::IUnknown*& AFound) {
    return ::CoCreateInstance(AClass, nullptr, CLSCTX_SERVER, IID_IUnknown, reinterpret_cast<void**>(&AFound));
  });
}

}  // namespace win32
