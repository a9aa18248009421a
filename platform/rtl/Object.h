#pragma once
// Root of the object model: TObject and TPersistent.
#include <functional>

#include "platform/rtl/Types.h"

namespace rtl {

class TObject {
 public:
  TObject() = default;
  virtual ~TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;

  // The class's own name without namespaces, for example "TStringList".
  String ClassName() const;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TPersistent : public TObject {
 public:
  // Copies Source into this object. The default asks Source to assign itself to
  // this object and raises EConvertError "Cannot assign a X to a Y" when neither
  // side knows the other.
  virtual void Assign(TPersistent* Source);

 protected:
  virtual void AssignTo(TPersistent* Dest);
  // The object that owns this one in a persistent tree (a collection for its items,
  // a component for a sub-object); nil when there is none.
  virtual TPersistent* GetOwner() { return nullptr; }

 private:
  [[noreturn]] void AssignError(TPersistent* Source);
};

}  // namespace rtl
