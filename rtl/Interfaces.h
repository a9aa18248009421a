#pragma once
// Interfaces: IInterface with GUIDs, reference counting, TIntfPtr and Supports.
//
// An interface derives virtually from IInterface and names its GUID:
//
//   struct IExporter : public virtual IInterface {
//     static constexpr TGUID IID = GuidLiteral("{481CA803-8B50-4545-B212-57AC0D065D09}");
//     virtual void Export() = 0;
//   };
//
// A class lists the interfaces it answers for after its base class:
//
//   class TExporter : public TInterfacedObject, public IExporter {
//     RTL_INTERFACES(TInterfacedObject, IExporter)
//     void Export() override;
//   };
//
//   TIntfPtr<IExporter> e(new TExporter);   // counted: freed with the last reference
//   TIntfPtr<IExporter> found;
//   if (Supports(someObject, IExporter::IID, found)) found->Export();
//
// Every interface shares the object's one IInterface, so QueryInterface hands out that
// IInterface and typed code reaches the interface with dynamic_cast (TIntfPtr does it).
#include <atomic>
#include <utility>

#include "rtl/Exceptions.h"
#include "rtl/Guid.h"
#include "rtl/HexDigits.h"
#include "rtl/Object.h"

namespace rtl {

using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);

namespace detail {

consteval int GuidHexDigit(char c) {
  const int value = HexDigitValue(static_cast<unsigned char>(c));
  if (value < 0) throw "GUID literal: not a hexadecimal digit";
  return value;
}

consteval UInt64 GuidHex(const char* text, int count) {
  UInt64 value = 0;
  for (int i = 0; i < count; ++i) value = value * 16 + static_cast<UInt64>(GuidHexDigit(text[i]));
  return value;
}

}  // namespace detail

// A GUID written in its braced text form, checked at compile time.
consteval TGUID GuidLiteral(const char (&Text)[39]) {
  if (Text[0] != '{' || Text[9] != '-' || Text[14] != '-' || Text[19] != '-' || Text[24] != '-' || Text[37] != '}')
    throw "GUID literal: expected {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
  TGUID guid;
  guid.D1 = static_cast<Cardinal>(detail::GuidHex(Text + 1, 8));
  guid.D2 = static_cast<Word>(detail::GuidHex(Text + 10, 4));
  guid.D3 = static_cast<Word>(detail::GuidHex(Text + 15, 4));
  guid.D4[0] = static_cast<Byte>(detail::GuidHex(Text + 20, 2));
  guid.D4[1] = static_cast<Byte>(detail::GuidHex(Text + 22, 2));
  for (int i = 0; i < 6; ++i) guid.D4[2 + i] = static_cast<Byte>(detail::GuidHex(Text + 25 + 2 * i, 2));
  return guid;
}

struct IInterface {
  static constexpr TGUID IID = GuidLiteral("{00000000-0000-0000-C000-000000000046}");

  // S_OK with Obj holding one counted reference of the object's IInterface, or
  // E_NOINTERFACE with Obj set to nil.
  virtual HRESULT QueryInterface(const TGUID& IID, IInterface** Obj) = 0;
  // The new count; -1 for objects that do not count references.
  virtual Integer _AddRef() = 0;
  virtual Integer _Release() = 0;

 protected:
  // Counted objects die in _Release, the others with their owner.
  virtual ~IInterface() = default;
};

class EIntfCastError : public Exception {
 public:
  using Exception::Exception;
};

namespace detail {

[[noreturn]] void RaiseIntfCastError();

// QueryInterface in terms of the object's GetInterface.
HRESULT QueryObjectInterface(TObject& Self, const TGUID& IID, IInterface** Obj);

// True, with Obj set to Self's IInterface and counted once, when IID names one of Is.
template <class... Is, class TSelf>
bool FindInterface(TSelf* Self, const TGUID& IID, IInterface*& Obj) {
  static_assert((std::is_base_of_v<IInterface, Is> && ...), "interfaces derive from IInterface");
  if (!((IID == Is::IID) || ...)) return false;
  Obj = static_cast<IInterface*>(Self);
  Obj->_AddRef();
  return true;
}

}  // namespace detail

// Overrides GetInterface to answer for the listed interfaces, then as Base does.
#define RTL_INTERFACES(Base, ...)                                                                     \
 public:                                                                                              \
  bool GetInterface(const ::rtl::TGUID& IID, ::rtl::IInterface*& Obj) override {                      \
    return ::rtl::detail::FindInterface<__VA_ARGS__>(this, IID, Obj) || Base::GetInterface(IID, Obj); \
  }                                                                                                   \
                                                                                                      \
 private:

// A counted reference to an interface I (nil allowed).
template <class I>
class TIntfPtr {
 public:
  TIntfPtr() = default;
  TIntfPtr(std::nullptr_t) {}
  // Takes a new reference.
  TIntfPtr(I* Intf) : FIntf(Intf) { AddRef(); }
  TIntfPtr(const TIntfPtr& Other) : TIntfPtr(Other.FIntf) {}
  TIntfPtr(TIntfPtr&& Other) noexcept : FIntf(std::exchange(Other.FIntf, nullptr)) {}
  template <class J>
  requires std::convertible_to<J*, I*> TIntfPtr(const TIntfPtr<J>& Other) : TIntfPtr(Other.Get()) {}
  ~TIntfPtr() { Release(); }
  TIntfPtr& operator=(TIntfPtr Other) noexcept {
    std::swap(FIntf, Other.FIntf);
    return *this;
  }

  // Adopts a reference that was already counted (a QueryInterface result).
  static TIntfPtr Adopt(I* Intf) {
    TIntfPtr result;
    result.FIntf = Intf;
    return result;
  }

  I* Get() const { return FIntf; }
  I* operator->() const { return FIntf; }
  I& operator*() const { return *FIntf; }
  explicit operator bool() const { return FIntf != nullptr; }
  void Reset() { TIntfPtr().swap(*this); }
  void swap(TIntfPtr& Other) noexcept { std::swap(FIntf, Other.FIntf); }

  // The same object's interface J; raises EIntfCastError "Interface not supported".
  template <class J>
  TIntfPtr<J> As() const;

  friend bool operator==(const TIntfPtr& A, const TIntfPtr& B) { return A.FIntf == B.FIntf; }

 private:
  void AddRef() {
    if (FIntf) FIntf->_AddRef();
  }
  void Release() {
    if (I* intf = std::exchange(FIntf, nullptr)) intf->_Release();
  }

  I* FIntf = nullptr;
};

namespace detail {

// Out set to the counted IInterface as I when it is one; releases it otherwise.
template <class I>
bool AdoptAs(IInterface* Found, TIntfPtr<I>& Out) {
  I* typed = dynamic_cast<I*>(Found);
  if (!typed) {
    if (Found) Found->_Release();
    Out = nullptr;
    return false;
  }
  Out = TIntfPtr<I>::Adopt(typed);
  return true;
}

}  // namespace detail

// Asks Instance for the interface IID. True with Out holding it (Out's type must be the
// interface IID names or one of its bases); false with Out nil. Nil asks nothing.
template <class I>
bool Supports(TObject* Instance, const TGUID& IID, TIntfPtr<I>& Out) {
  IInterface* found = nullptr;
  if (!Instance || !Instance->GetInterface(IID, found)) {
    Out = nullptr;
    return false;
  }
  return detail::AdoptAs(found, Out);
}
template <class I>
bool Supports(TObject* Instance, TIntfPtr<I>& Out) {
  return Supports(Instance, I::IID, Out);
}
bool Supports(TObject* Instance, const TGUID& IID);

// The same for an interface: asks its QueryInterface.
template <class J, class I>
bool Supports(const TIntfPtr<J>& Instance, const TGUID& IID, TIntfPtr<I>& Out) {
  IInterface* found = nullptr;
  if (!Instance || Instance->QueryInterface(IID, &found) != S_OK) {
    Out = nullptr;
    return false;
  }
  return detail::AdoptAs(found, Out);
}

template <class I>
template <class J>
TIntfPtr<J> TIntfPtr<I>::As() const {
  TIntfPtr<J> result;
  if (!Supports(*this, J::IID, result)) detail::RaiseIntfCastError();
  return result;
}

// Reference counting from zero: the object frees itself when the last reference goes.
class TInterfacedObject : public TObject, public virtual IInterface {
  RTL_CLASS(TInterfacedObject, TObject)

 public:
  HRESULT QueryInterface(const TGUID& IID, IInterface** Obj) override;
  Integer _AddRef() override;
  Integer _Release() override;
  bool GetInterface(const TGUID& IID, IInterface*& Obj) override;
  Integer RefCount() const { return FRefCount; }

 private:
  std::atomic<Integer> FRefCount{0};
};

// A persistent object that counts no references of its own: _AddRef and _Release go to
// its owner's IInterface when GetOwner answers one, and otherwise do nothing (-1).
class TInterfacedPersistent : public TPersistent, public virtual IInterface {
  RTL_CLASS(TInterfacedPersistent, TPersistent)

 public:
  HRESULT QueryInterface(const TGUID& IID, IInterface** Obj) override;
  Integer _AddRef() override;
  Integer _Release() override;
  bool GetInterface(const TGUID& IID, IInterface*& Obj) override;

 private:
  IInterface* OwnerInterface();
};

}  // namespace rtl
