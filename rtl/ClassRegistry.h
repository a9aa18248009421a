#pragma once
// The class registry: persistent classes by name, for streaming and "$type" members.
//
//   RegisterClass(TShape::Class());
//   TComponent* c = CreateRegisteredObject<TComponent>(u"TShape", Owner);
#include <initializer_list>

#include "rtl/Exceptions.h"
#include "rtl/Object.h"

namespace rtl {

class EFilerError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EClassNotFound : public EFilerError {
 public:
  using EFilerError::EFilerError;
};

// Registers the class and its ancestors up to TPersistent. Registering a class again does
// nothing; another class of the same name (ignoring case) raises EFilerError "A class
// named X already exists".
void RegisterClass(TPersistentClass AClass);
void RegisterClasses(std::initializer_list<TPersistentClass> AClasses);
// Removes the class (not its ancestors); nothing when it is not registered.
void UnRegisterClass(TPersistentClass AClass);
// By name, ignoring case: GetClass answers nil for an unknown name, FindClass raises
// EClassNotFound "Class X not found".
TPersistentClass GetClass(const String& AClassName);
TPersistentClass FindClass(const String& AClassName);
// The registered class of that name when it is Base or derives from it. Raises
// EClassNotFound for an unregistered name and EInvalidCast "Class X does not derive from
// Y" for a registered class of another family.
TClass FindClassDerivedFrom(const String& AClassName, TClass Base);

// Creation by name: a new instance of the registered class AClassName, which must derive
// from TBase, initialised by its Create(Args...) step. Raises as FindClassDerivedFrom.
template <class TBase, class... A>
TBase* CreateRegisteredObject(const String& AClassName, A&&... Args) {
  return TClassOf<TBase>(FindClassDerivedFrom(AClassName, TBase::Class())).Create(std::forward<A>(Args)...);
}

}  // namespace rtl
