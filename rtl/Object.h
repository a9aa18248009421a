#pragma once
// Root of the object model: TObject, class references (TClass, TClassOf<T>) and TPersistent.
//
// A class that wants a class reference (virtual creation, the class registry, published
// properties) declares itself with RTL_CLASS as the first thing in its body:
//
//   class TShape : public TComponent {
//     RTL_CLASS(TShape, TComponent)
//    public:
//     static void PublishProperties(TPublisher<TShape>& P);  // optional, see Rtti.h
//    protected:
//     TShape() = default;                         // fields only, no virtual calls
//     void Create(TComponent* AOwner) override;   // the "constructor": inherited::Create first
//   };
//
//   TShape* s = New<TShape>(Owner);               // builds the object, then runs Create(Owner)
//   TComponentClass cls = TShape::Class();        // a class reference...
//   TComponent* c = cls.Create(Owner);            // ...creates the class it refers to
//
// C++ constructors only set fields. The platform's constructors, which call virtual
// operations of descendants, become the protected virtual initialisation steps named Create;
// New<T>() and TClassOf<T>::Create run them on the finished object, so virtual calls reach
// the most derived class. A class without RTL_CLASS answers its nearest declared ancestor
// from Class() and ClassType(), but ClassName() always names the real class.
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "rtl/BaseTypes.h"
#include "rtl/Guid.h"
#include "rtl/Rtti.h"

namespace rtl {

class TObject;
class TMetaClass;
class TFiler;
struct IInterface;
using TClass = const TMetaClass*;

namespace detail {

// The one door through which class references reach protected constructors and the
// Create steps; RTL_CLASS makes it a friend of the declaring class.
struct TClassAccess {
  template <class T>
  static constexpr bool CanConstruct() {
    if constexpr (std::is_abstract_v<T>) {
      return false;
    } else {
      return requires { new T(); };
    }
  }
  template <class T>
  static T* Construct() {
    return new T();
  }
  template <class T>
  static TObject* ConstructObject() {
    return Construct<T>();
  }
  template <class T, class... A>
  static void Init(T& Obj, A&&... Args) {
    Obj.Create(std::forward<A>(Args)...);
  }
  // Runs T's own PublishProperties, when it declares one.
  template <class T>
  static void Publish(std::vector<std::unique_ptr<TPropInfo>>& Sink) {
    if constexpr (requires(TPublisher<T> & P) { T::PublishProperties(P); }) {
      TPublisher<T> publisher(Sink);
      T::PublishProperties(publisher);
    }
  }
};

// AClass when it is Base or derives from it (nil passes); raises EInvalidCast otherwise.
TClass CheckClass(TClass AClass, TClass Base);
[[noreturn]] void RaiseNilClassReference();

}  // namespace detail

// The class-reference object: one per declared class, created on first use.
class TMetaClass {
 public:
  template <class T>
  TMetaClass(std::type_identity<T>, String AName, TClass AParent)
      : FName(std::move(AName)),
        FParent(AParent),
        FNewInstance(CreateFunction<T>()),
        FPublish(&detail::TClassAccess::Publish<T>),
        FTypeInfo(tkClass, FName) {
    FTypeInfo.ClassType = this;
  }
  TMetaClass(const TMetaClass&) = delete;
  TMetaClass& operator=(const TMetaClass&) = delete;

  const String& ClassName() const { return FName; }
  TClass ClassParent() const { return FParent; }
  // True for the class itself and for every descendant of AClass; false for nil.
  bool InheritsFrom(TClass AClass) const;
  // False for abstract classes and classes without an accessible default constructor.
  bool CanCreate() const { return FNewInstance != nullptr; }
  // A new, not yet initialised instance (no Create step has run); raises EInvalidOperation
  // when the class cannot be created.
  TObject* NewInstance() const;

  // The class as a type (kind tkClass), for class-typed properties.
  const TTypeInfo& TypeInfo() const { return FTypeInfo; }
  // Published properties: the parent's first, then the class's own (Rtti.h). Built on
  // first use; a redeclared property keeps its inherited place.
  const TPropList& Properties() const;

 private:
  template <class T>
  static TObject* (*CreateFunction())() {
    if constexpr (detail::TClassAccess::CanConstruct<T>()) {
      return &detail::TClassAccess::ConstructObject<T>;
    } else {
      return nullptr;
    }
  }

  String FName;
  TClass FParent;
  TObject* (*FNewInstance)();
  void (*FPublish)(std::vector<std::unique_ptr<TPropInfo>>&);
  TTypeInfo FTypeInfo;
  mutable std::once_flag FPropertiesBuilt;
  mutable std::vector<std::unique_ptr<TPropInfo>> FOwnProperties;
  mutable TPropList FProperties;
};

#define RTL_CLASS(Self, Parent)                                                                    \
 public:                                                                                           \
  using inherited = Parent;                                                                        \
  static ::rtl::TClass Class() {                                                                   \
    static const ::rtl::TMetaClass meta(::std::type_identity<Self>(), u"" #Self, Parent::Class()); \
    return &meta;                                                                                  \
  }                                                                                                \
  ::rtl::TClass ClassType() const override { return Class(); }                                     \
                                                                                                   \
 private:                                                                                          \
  friend struct ::rtl::detail::TClassAccess;

class TObject {
 public:
  TObject() = default;
  virtual ~TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;

  static TClass Class();
  // The class reference of the object's class (its nearest declared class).
  virtual TClass ClassType() const { return Class(); }
  // The class's own name without namespaces, for example "TStringList".
  String ClassName() const;
  bool InheritsFrom(TClass AClass) const { return ClassType()->InheritsFrom(AClass); }

  // The object's answer for interface IID: true with Obj holding one counted reference,
  // false with Obj untouched. Plain objects implement no interfaces.
  virtual bool GetInterface(const TGUID& IID, IInterface*& Obj);

 protected:
  // The parameterless "constructor" step run by New<T>() and class references.
  virtual void Create() {}

 private:
  friend struct detail::TClassAccess;
};

// A class reference restricted to TBase and its descendants ("class of TBase").
template <class TBase>
class TClassOf {
 public:
  TClassOf() = default;
  TClassOf(std::nullptr_t) {}
  // Raises EInvalidCast "Invalid class typecast" when AClass does not derive from TBase.
  TClassOf(TClass AClass) : FClass(detail::CheckClass(AClass, TBase::Class())) {}
  template <class TDerived>
  requires std::derived_from<TDerived, TBase> TClassOf(TClassOf<TDerived> Other) : FClass(Other.Get()) {}

  TClass Get() const { return FClass; }
  operator TClass() const { return FClass; }
  TClass operator->() const { return FClass; }
  explicit operator bool() const { return FClass != nullptr; }

  // The virtual constructor: a new instance of the referenced class, initialised by its
  // Create(Args...) step. The instance is destroyed again when that step raises.
  template <class... A>
  TBase* Create(A&&... Args) const {
    if (!FClass) detail::RaiseNilClassReference();
    std::unique_ptr<TObject> instance(FClass->NewInstance());
    TBase* obj = dynamic_cast<TBase*>(instance.get());
    if (!obj) detail::RaiseInvalidCast();  // a class declared with the wrong parent
    detail::TClassAccess::Init(*obj, std::forward<A>(Args)...);
    instance.release();
    return obj;
  }

 private:
  TClass FClass = nullptr;
};

// Creates a T and runs its Create(Args...) step; the object is destroyed when the step raises.
template <class T, class... A>
T* New(A&&... Args) {
  std::unique_ptr<T> obj(detail::TClassAccess::Construct<T>());
  detail::TClassAccess::Init(*obj, std::forward<A>(Args)...);
  return obj.release();
}

// The one object that stands for AClass, made by AMake() on first use and kept for the
// process: virtual "class methods" run on it, since C++ has no virtual static members. Raises
// EInvalidOperation for a nil class. Any thread may call it.
template <class T, class F>
const T& ClassMethodsOf(TClass AClass, F&& AMake) {
  if (!AClass) detail::RaiseNilClassReference();
  static std::mutex lock;
  static std::map<TClass, std::unique_ptr<const T>> objects;
  const std::lock_guard guard(lock);
  std::unique_ptr<const T>& object = objects[AClass];
  if (!object) object.reset(AMake());
  return *object;
}

// The object as a T, or nil when it is nil or of another class: for code that treats other
// classes as a normal case, in one cast instead of Is<T> followed by As<T>.
template <class T>
T* AsOrNil(TObject* Obj) {
  return dynamic_cast<T*>(Obj);
}
template <class T>
const T* AsOrNil(const TObject* Obj) {
  return dynamic_cast<const T*>(Obj);
}
// Checked casts: nil stays nil; an object of another class raises EInvalidCast.
template <class T>
T* As(TObject* Obj) {
  if (!Obj) return nullptr;
  if (T* result = AsOrNil<T>(Obj)) return result;
  detail::RaiseInvalidCast();
}
template <class T>
const T* As(const TObject* Obj) {
  return As<T>(const_cast<TObject*>(Obj));
}
// False for nil.
template <class T>
bool Is(const TObject* Obj) {
  return AsOrNil<T>(Obj) != nullptr;
}

using TNotifyEvent = std::function<void(TObject* Sender)>;
// The event type (tkMethod "TNotifyEvent"), for publishing OnChange-style events.
const TTypeInfo* RttiTypeOf(std::type_identity<TNotifyEvent>);

class TPersistent : public TObject {
  RTL_CLASS(TPersistent, TObject)

 public:
  // Copies Source into this object. The default asks Source to assign itself to
  // this object and raises EConvertError "Cannot assign a X to a Y" when neither
  // side knows the other.
  virtual void Assign(TPersistent* Source);

 protected:
  virtual void AssignTo(TPersistent* Dest);
  // Declares extra stored data that is not a published property (see TFiler); the
  // default declares nothing. Overrides call the inherited step first.
  virtual void DefineProperties(TFiler* Filer);
  // The object that owns this one in a persistent tree (a collection for its items,
  // a component for a sub-object); nil when there is none.
  virtual TPersistent* GetOwner() { return nullptr; }

 private:
  friend class TFiler;
  [[noreturn]] void AssignError(TPersistent* Source);
};

using TPersistentClass = TClassOf<TPersistent>;

}  // namespace rtl
