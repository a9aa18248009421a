/*
 * Implements the object root's class name and TPersistent's two-sided assignment handshake.
 */
#include "platform/rtl/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Utf8.h"

namespace rtl {

// Uses the dynamic type's demangled name, or the raw one if demangling fails, and drops the
// namespaces, so "rtl::TJSONArray" gives "TJSONArray".
String TObject::ClassName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 ? demangled.get() : mangled;
  if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return Utf8ToString(name);
}

void TPersistent::Assign(TPersistent* Source) {
  // A nil Source raises "Cannot assign a nil to a X". Otherwise the default AssignTo raises with
  // both class names.
  if (Source == nullptr) AssignError(nullptr);
  Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* Dest) { Dest->AssignError(this); }

void TPersistent::AssignError(TPersistent* Source) {
  const String sourceName = Source ? Source->ClassName() : String(u"nil");
  throw EConvertError(u"Cannot assign a " + sourceName + u" to a " + ClassName());
}

}  // namespace rtl
