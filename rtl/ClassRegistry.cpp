/*
 * Keeps one process-wide list of registered classes behind a mutex, created on first use by
 * Registry. The free functions pass registration, removal and case-insensitive lookup through it,
 * and FindClass and FindClassDerivedFrom turn an unknown name or a class outside the wanted family
 * into exceptions.
 */
#include "rtl/ClassRegistry.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "rtl/StringFunctions.h"

namespace rtl {

namespace {

class TClassRegistry {
 public:
  void Register(TClass AClass) {
    std::lock_guard lock(FLock);
    // The class and the ancestors not yet registered, all checked before any is added.
    std::vector<TClass> chain;
    // Walks up from the class until it reaches one already listed, a nil parent or TPersistent. A
    // name clash anywhere in the walk throws before FClasses changes, so a failed call registers
    // nothing.
    for (TClass c = AClass; c && !Contains(c); c = c->ClassParent()) {
      if (Find(c->ClassName())) throw EFilerError(u"A class named " + c->ClassName() + u" already exists");
      chain.push_back(c);
      if (c == TPersistent::Class()) break;
    }
    FClasses.insert(FClasses.end(), chain.begin(), chain.end());
  }

  void Unregister(TClass AClass) {
    std::lock_guard lock(FLock);
    // Removes every entry equal to the pointer; the ancestors stay registered.
    FClasses.erase(std::remove(FClasses.begin(), FClasses.end(), AClass), FClasses.end());
  }

  TClass Get(const String& AClassName) const {
    std::lock_guard lock(FLock);
    return Find(AClassName);
  }

 private:
  bool Contains(TClass AClass) const { return std::find(FClasses.begin(), FClasses.end(), AClass) != FClasses.end(); }
  TClass Find(const String& AClassName) const {
    // A linear search that answers the first match; Register keeps names unique.
    for (TClass c : FClasses)
      if (SameText(c->ClassName(), AClassName)) return c;
    return nullptr;
  }

  mutable std::mutex FLock;
  std::vector<TClass> FClasses;
};

TClassRegistry& Registry() {
  static TClassRegistry registry;
  return registry;
}

}  // namespace

void RegisterClass(TPersistentClass AClass) {
  if (AClass) Registry().Register(AClass);
}

void RegisterClasses(std::initializer_list<TPersistentClass> AClasses) {
  for (TPersistentClass c : AClasses) RegisterClass(c);
}

void UnRegisterClass(TPersistentClass AClass) { Registry().Unregister(AClass); }

TPersistentClass GetClass(const String& AClassName) { return Registry().Get(AClassName); }

TPersistentClass FindClass(const String& AClassName) {
  TPersistentClass found = GetClass(AClassName);
  if (!found) throw EClassNotFound(u"Class " + AClassName + u" not found");
  return found;
}

TClass FindClassDerivedFrom(const String& AClassName, TClass Base) {
  // FindClass has already thrown for an unknown name, so found is never nil here.
  TClass found = FindClass(AClassName);
  if (!found->InheritsFrom(Base))
    throw EInvalidCast(u"Class " + found->ClassName() + u" does not derive from " + Base->ClassName());
  return found;
}

}  // namespace rtl
