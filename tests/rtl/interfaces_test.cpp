/*
 * Tests how the interface layer counts references, answers queries by GUID, and treats objects
 * whose lifetime something else controls. Each test interface carries its own IID. TGreeter is
 * reference counted through TInterfacedObject, and its static Alive count shows when the last
 * reference frees it. TGreeterComponent is a component owned by another component and does not
 * count references. TPart is a TInterfacedPersistent that forwards its counting to the owner
 * GetOwner returns, here a TCountingOwner that only tallies calls.
 */
#include <gtest/gtest.h>

#include "rtl/Component.h"
#include "rtl/Interfaces.h"

namespace rtl {
namespace {

// IInterface is inherited virtually, so a class that implements several of these interfaces holds
// one shared IInterface subobject.
struct IGreeter : public virtual IInterface {
  static constexpr TGUID IID = GuidLiteral("{481CA803-8B50-4545-B212-57AC0D065D09}");
  virtual String Greet() = 0;
};

struct ICounter : public virtual IInterface {
  static constexpr TGUID IID = GuidLiteral("{ed26710d-395f-4971-8ac9-a31083bf2a3c}");
  virtual Integer Next() = 0;
};

struct IUnused : public virtual IInterface {
  static constexpr TGUID IID = GuidLiteral("{69FD5F00-62C7-48D8-878A-B19F31C9537B}");
};

class TGreeter : public TInterfacedObject, public IGreeter, public ICounter {
  RTL_INTERFACES(TInterfacedObject, IGreeter, ICounter)

 public:
  // Shared by every test; each test must free what it creates so that the next test's expected
  // counts hold.
  static inline int Alive = 0;
  TGreeter() { ++Alive; }
  ~TGreeter() override { --Alive; }
  String Greet() override { return u"hello"; }
  // FCount starts at 0, so the first call on a new object returns 1.
  Integer Next() override { return ++FCount; }

 private:
  Integer FCount = 0;
};

class TGreeterComponent : public TComponent, public IGreeter {
  RTL_CLASS(TGreeterComponent, TComponent)
  RTL_INTERFACES(TComponent, IGreeter)

 public:
  String Greet() override { return u"component"; }
};

TEST(Interfaces, GuidLiteralMatchesTheTextForm) {
  EXPECT_EQ(GUIDToString(ICounter::IID), u"{ED26710D-395F-4971-8AC9-A31083BF2A3C}");
  EXPECT_EQ(IGreeter::IID, StringToGUID(u"{481CA803-8B50-4545-B212-57AC0D065D09}"));
}

TEST(Interfaces, CountedObjectLivesAsLongAsItsLastReference) {
  {
    TIntfPtr<IGreeter> greeter(new TGreeter);
    EXPECT_EQ(TGreeter::Alive, 1);
    // As queries the same object, so greeter and counter both count against one TGreeter.
    TIntfPtr<ICounter> counter = greeter.As<ICounter>();
    EXPECT_EQ(counter->Next(), 1);
    TIntfPtr<IInterface> plain = counter;
    greeter.Reset();
    counter.Reset();
    // Only plain still refers to the object, so it stays alive with a count of 1; leaving the
    // scope drops that last reference and Alive returns to 0.
    EXPECT_EQ(TGreeter::Alive, 1);
    EXPECT_EQ(dynamic_cast<TGreeter*>(plain.Get())->RefCount(), 1);
  }
  EXPECT_EQ(TGreeter::Alive, 0);
}

TEST(Interfaces, SupportsAsksTheObject) {
  TGreeter* object = new TGreeter;
  TIntfPtr<IInterface> keep(object);

  TIntfPtr<IGreeter> greeter;
  ASSERT_TRUE(Supports(object, IGreeter::IID, greeter));
  EXPECT_EQ(greeter->Greet(), u"hello");
  EXPECT_TRUE(Supports(object, ICounter::IID));
  EXPECT_TRUE(Supports(object, IInterface::IID));

  // A failed Supports must leave the target null, as checked right after.
  TIntfPtr<IUnused> unused(nullptr);
  EXPECT_FALSE(Supports(object, unused));
  EXPECT_FALSE(unused);
  EXPECT_THROW(greeter.As<IUnused>(), EIntfCastError);

  // A runtime GUID into a plain IInterface, as service registries do.
  TIntfPtr<IInterface> service;
  // The source here is a smart pointer and the GUID is a runtime value. Next gives 1 because this
  // object's counter has not been advanced yet.
  ASSERT_TRUE(Supports(greeter, ICounter::IID, service));
  EXPECT_EQ(dynamic_cast<ICounter*>(service.Get())->Next(), 1);

  IInterface* raw = nullptr;
  EXPECT_EQ(object->QueryInterface(IUnused::IID, &raw), E_NOINTERFACE);
  EXPECT_EQ(raw, nullptr);

  // A TPersistent that implements no interface, and a null object, both answer false.
  TPersistent plainObject;
  EXPECT_FALSE(Supports(&plainObject, IInterface::IID));
  EXPECT_FALSE(Supports(nullptr, IInterface::IID));
}

TEST(Interfaces, ComponentsDoNotCountReferences) {
  std::unique_ptr<TComponent> owner(New<TComponent>(nullptr));
  // Passing owner.get() hands the component to owner, which ComponentCount then reports.
  TGreeterComponent* component = New<TGreeterComponent>(owner.get());
  {
    TIntfPtr<IGreeter> greeter;
    ASSERT_TRUE(Supports(component, greeter));
    EXPECT_EQ(greeter->Greet(), u"component");
    // -1 from both calls means no count is kept; the component lives on after greeter goes away.
    EXPECT_EQ(greeter->_AddRef(), -1);
    EXPECT_EQ(greeter->_Release(), -1);
  }
  EXPECT_EQ(owner->ComponentCount(), 1);  // alive after the last reference went
}

// An owner that counts references, and a sub-object that counts through it.
class TCountingOwner : public TPersistent, public virtual IInterface {
 public:
  Integer Count = 0;
  // Always reports no interface and nulls the out pointer; only the counts matter to the test.
  HRESULT QueryInterface(const TGUID&, IInterface** Obj) override {
    *Obj = nullptr;
    return E_NOINTERFACE;
  }
  Integer _AddRef() override { return ++Count; }
  Integer _Release() override { return --Count; }
};

class TPart : public TInterfacedPersistent {
 public:
  TPersistent* Owner = nullptr;

 protected:
  TPersistent* GetOwner() override { return Owner; }
};

TEST(Interfaces, InterfacedPersistentCountsThroughItsOwner) {
  TPart part;
  // With no owner set, the part counts nothing and returns -1.
  EXPECT_EQ(part._AddRef(), -1);
  EXPECT_EQ(part._Release(), -1);

  TCountingOwner owner;
  part.Owner = &owner;
  {
    TIntfPtr<IInterface> ref;
    // The reference counts on owner: 1 while ref lives, back to 0 when the scope ends.
    ASSERT_TRUE(Supports(&part, ref));
    EXPECT_EQ(owner.Count, 1);
  }
  EXPECT_EQ(owner.Count, 0);
}

}  // namespace
}  // namespace rtl
