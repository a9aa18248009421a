/*
 * Implements the out-of-line parts of the object model: the class check behind class references,
 * walking the parent chain, making uninitialised instances, the root metaclass, demangled class
 * names and TPersistent's default assignment. Assign hands the work to the source's AssignTo,
 * whose default turns back to the destination's AssignError, so two classes that know neither side
 * end in EConvertError.
 */
#include "rtl/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "rtl/Exceptions.h"
#include "rtl/Utf8.h"

namespace rtl {

namespace detail {

TClass CheckClass(TClass AClass, TClass Base) {
  // A nil class passes unchecked, so an empty class reference can still be stored.
  if (AClass && !AClass->InheritsFrom(Base)) RaiseInvalidCast();
  return AClass;
}

void RaiseInvalidCast() { throw EInvalidCast(messages::kInvalidCast); }

void RaiseNilClassReference() { throw EInvalidOperation(u"Cannot create an instance through a nil class reference"); }

}  // namespace detail

bool TMetaClass::InheritsFrom(TClass AClass) const {
  // Walks from this class up through FParent; a nil AClass never matches, giving false.
  for (TClass c = this; c; c = c->FParent)
    if (c == AClass) return true;
  return false;
}

TObject* TMetaClass::NewInstance() const {
  if (!FNewInstance) throw EInvalidOperation(u"Cannot create an instance of class " + FName);
  return FNewInstance();
}

TClass TObject::Class() {
  static const TMetaClass meta(std::type_identity<TObject>(), u"TObject", nullptr);
  return &meta;
}

String TObject::ClassName() const {
  // typeid of the dereferenced object yields the dynamic class, so demangling gives for example
  // rtl::TStringList, and the text after the last :: becomes TStringList. A failed demangle
  // (status not 0) falls back to the mangled name.
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 ? demangled.get() : mangled;
  if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return Utf8ToString(name);
}

bool TObject::GetInterface(const TGUID& /*IID*/, IInterface*& /*Obj*/) { return false; }

void TPersistent::Assign(TPersistent* Source) {
  // A nil source raises at once; AssignError never returns, so Source is not dereferenced.
  if (Source == nullptr) AssignError(nullptr);
  Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) { Dest->AssignError(this); }

void TPersistent::DefineProperties(TFiler* /*Filer*/) {}

void TPersistent::AssignError(TPersistent* Source) {
  const String sourceName = Source ? Source->ClassName() : String(u"nil");
  throw EConvertError(u"Cannot assign a " + sourceName + u" to a " + ClassName());
}

}  // namespace rtl
