/*
 * Implements the reference counting and interface lookup behind IInterface. QueryInterface on both
 * base classes goes through the object's GetInterface, which first checks the interfaces the class
 * lists (FindInterface) and then asks the base class. TInterfacedObject counts its own references
 * atomically and deletes itself when the count reaches zero. TInterfacedPersistent keeps no count
 * and passes each _AddRef and _Release to its owner's IInterface, or returns -1 when there is
 * none.
 */
#include "rtl/Interfaces.h"

namespace rtl {

namespace detail {

void RaiseIntfCastError() { throw EIntfCastError(u"Interface not supported"); }

HRESULT QueryObjectInterface(TObject& Self, const TGUID& IID, IInterface** Obj) {
  IInterface* found = nullptr;
  const bool supported = Self.GetInterface(IID, found);
  *Obj = found;
  return supported ? S_OK : E_NOINTERFACE;
}

}  // namespace detail

bool Supports(TObject* Instance, const TGUID& IID) {
  // The reference Supports counts into found is released again when found goes out of scope.
  TIntfPtr<IInterface> found;
  return Supports(Instance, IID, found);
}

HRESULT TInterfacedObject::QueryInterface(const TGUID& IID, IInterface** Obj) {
  return detail::QueryObjectInterface(*this, IID, Obj);
}

Integer TInterfacedObject::_AddRef() { return ++FRefCount; }

Integer TInterfacedObject::_Release() {
  // The count is copied before the delete because no member may be read once the object is gone.
  const Integer count = --FRefCount;
  if (count == 0) delete this;
  return count;
}

bool TInterfacedObject::GetInterface(const TGUID& IID, IInterface*& Obj) {
  return detail::FindInterface<IInterface>(this, IID, Obj) || TObject::GetInterface(IID, Obj);
}

HRESULT TInterfacedPersistent::QueryInterface(const TGUID& IID, IInterface** Obj) {
  return detail::QueryObjectInterface(*this, IID, Obj);
}

IInterface* TInterfacedPersistent::OwnerInterface() { return dynamic_cast<IInterface*>(GetOwner()); }

Integer TInterfacedPersistent::_AddRef() {
  IInterface* owner = OwnerInterface();
  return owner ? owner->_AddRef() : -1;
}

Integer TInterfacedPersistent::_Release() {
  IInterface* owner = OwnerInterface();
  return owner ? owner->_Release() : -1;
}

bool TInterfacedPersistent::GetInterface(const TGUID& IID, IInterface*& Obj) {
  return detail::FindInterface<IInterface>(this, IID, Obj) || TPersistent::GetInterface(IID, Obj);
}

}  // namespace rtl
