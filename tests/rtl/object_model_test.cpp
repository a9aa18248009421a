/*
 * Tests the class-reference object model: RTL_CLASS hierarchies whose virtual Create steps run in
 * a set order, checked casts, the name-based class registry, and DefineProperties handing a filer
 * a reader, writer and has-data flag. TShape and TCircle record their construction steps,
 * TFailingShape raises from Create while counting live instances, and ClassRegistryTest's TearDown
 * unregisters what the registry tests add so each starts without them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rtl/ClassRegistry.h"
#include "rtl/Exceptions.h"
#include "rtl/Filer.h"
#include "rtl/Object.h"

namespace rtl {
namespace {

// A small hierarchy with a virtual constructor that calls a virtual hook.
class TShape : public TPersistent {
  RTL_CLASS(TShape, TPersistent)

 public:
  // Construction steps in the order they ran.
  std::vector<String> Steps;
  Integer Size = 0;

 protected:
  TShape() = default;
  using inherited::Create;
  // Prepare is called virtually, so a TCircle built through this runs TCircle.Prepare instead.
  virtual void Create(Integer ASize) {
    Size = ASize;
    Steps.push_back(u"TShape.Create");
    Prepare();
  }
  virtual void Prepare() { Steps.push_back(u"TShape.Prepare"); }
};

class TCircle : public TShape {
  RTL_CLASS(TCircle, TShape)

 protected:
  using inherited::Create;
  // The base step runs first, so the order is TShape.Create, TCircle.Prepare, TCircle.Create.
  void Create(Integer ASize) override {
    inherited::Create(ASize);
    Steps.push_back(u"TCircle.Create");
  }
  void Prepare() override { Steps.push_back(u"TCircle.Prepare"); }
};

class TFailingShape : public TShape {
  RTL_CLASS(TFailingShape, TShape)

 public:
  // Constructed minus destroyed instances; back at 0 after a failing Create shows the instance was
  // destroyed.
  static inline int Alive = 0;
  TFailingShape() { ++Alive; }
  ~TFailingShape() override { --Alive; }

 protected:
  using inherited::Create;
  void Create(Integer) override { throw EConvertError(u"bad size"); }
};

// The pure virtual Area makes the class abstract, so CanCreate is false and NewInstance raises
// EInvalidOperation.
class TAbstractShape : public TShape {
  RTL_CLASS(TAbstractShape, TShape)
  virtual void Area() = 0;
};

class TForeign : public TPersistent {
  RTL_CLASS(TForeign, TPersistent)
};

TEST(ClassReference, NamesParentsAndInheritance) {
  TClass circle = TCircle::Class();
  EXPECT_EQ(circle->ClassName(), u"TCircle");
  EXPECT_EQ(circle->ClassParent(), TShape::Class());
  EXPECT_EQ(TObject::Class()->ClassParent(), nullptr);
  EXPECT_TRUE(circle->InheritsFrom(circle));
  EXPECT_TRUE(circle->InheritsFrom(TPersistent::Class()));
  EXPECT_FALSE(TShape::Class()->InheritsFrom(circle));
  // A class inherits from itself but not from nullptr.
  EXPECT_FALSE(circle->InheritsFrom(nullptr));
  EXPECT_FALSE(TAbstractShape::Class()->CanCreate());
  EXPECT_THROW(TAbstractShape::Class()->NewInstance(), EInvalidOperation);
}

TEST(ClassReference, VirtualConstructorBuildsTheReferencedClassAndReachesItsOverrides) {
  TClassOf<TShape> shapeClass = TCircle::Class();
  // The reference is typed for TShape but holds TCircle, so Create(7) builds a TCircle through its
  // overrides.
  std::unique_ptr<TShape> shape(shapeClass.Create(7));
  EXPECT_EQ(shape->ClassType(), TCircle::Class());
  EXPECT_EQ(shape->ClassName(), u"TCircle");
  EXPECT_EQ(shape->Size, 7);
  EXPECT_EQ(shape->Steps, (std::vector<String>{u"TShape.Create", u"TCircle.Prepare", u"TCircle.Create"}));

  std::unique_ptr<TCircle> direct(New<TCircle>(3));
  // New runs the same three steps.
  EXPECT_EQ(direct->Steps.size(), 3u);
}

TEST(ClassReference, FailingCreateStepFreesTheInstance) {
  EXPECT_THROW(New<TFailingShape>(1), EConvertError);
  EXPECT_THROW(TClassOf<TShape>(TFailingShape::Class()).Create(1), EConvertError);
  // Both the direct and the class-reference path must leave no instance alive.
  EXPECT_EQ(TFailingShape::Alive, 0);
}

TEST(ClassReference, RestrictedReferencesRefuseForeignClasses) {
  try {
    // A class outside TShape's family is refused when the reference is built; an empty reference
    // (580) refuses Create with EInvalidOperation instead.
    TClassOf<TShape>{TForeign::Class()};
    FAIL() << "a foreign class must not fit a class reference";
  } catch (const EInvalidCast& e) {
    EXPECT_EQ(e.Message(), u"Invalid class typecast");
  }
  EXPECT_THROW(TClassOf<TShape>().Create(1), EInvalidOperation);
}

TEST(CheckedCast, NilPassesAndForeignObjectsRaise) {
  std::unique_ptr<TShape> shape(New<TCircle>(1));
  TObject* obj = shape.get();
  EXPECT_EQ(As<TCircle>(obj), shape.get());
  // As lets nullptr through without raising, while Is gives false for it.
  EXPECT_EQ(As<TCircle>(static_cast<TObject*>(nullptr)), nullptr);
  EXPECT_TRUE(Is<TShape>(obj));
  EXPECT_FALSE(Is<TForeign>(obj));
  EXPECT_FALSE(Is<TShape>(nullptr));
  EXPECT_THROW(As<TForeign>(obj), EInvalidCast);
  EXPECT_TRUE(obj->InheritsFrom(TShape::Class()));
}

TEST(CheckedCast, AsOrNilGivesNilForOtherClassesWithoutRaising) {
  std::unique_ptr<TShape> shape(New<TCircle>(1));
  TObject* obj = shape.get();
  const TObject* constObj = obj;
  EXPECT_EQ(AsOrNil<TCircle>(obj), shape.get());                         // its own class
  EXPECT_EQ(AsOrNil<TShape>(constObj), shape.get());                     // an ancestor, through const
  EXPECT_EQ(AsOrNil<TForeign>(obj), nullptr);                            // another class: no EInvalidCast
  EXPECT_EQ(AsOrNil<TCircle>(static_cast<TObject*>(nullptr)), nullptr);  // nil stays nil
}

namespace other {
// Same short name as rtl's TCircle but a different class, to test refusal of a name already taken.
class TCircle : public TPersistent {
  RTL_CLASS(TCircle, TPersistent)
};
}  // namespace other

class ClassRegistryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Unregisters everything the tests may add, so TCircle is unknown at the start of each test.
    for (TClass c : {TCircle::Class(), TShape::Class(), TForeign::Class()}) UnRegisterClass(c);
  }
};

TEST_F(ClassRegistryTest, FindsRegisteredClassesAndTheirAncestorsIgnoringCase) {
  EXPECT_EQ(GetClass(u"TCircle"), nullptr);
  RegisterClasses({TCircle::Class(), TForeign::Class()});
  // Registering the same class twice is accepted.
  RegisterClass(TCircle::Class());  // again: nothing changes
  EXPECT_EQ(FindClass(u"tcircle"), TCircle::Class());
  // TShape was never registered, yet it is found as an ancestor of a registered class.
  EXPECT_EQ(GetClass(u"TShape"), TShape::Class());
  EXPECT_EQ(GetClass(u"TPersistent"), TPersistent::Class());

  // After unregistering, GetClass gives nullptr while FindClass raises EClassNotFound naming the
  // class.
  UnRegisterClass(TCircle::Class());
  EXPECT_EQ(GetClass(u"TCircle"), nullptr);
  try {
    FindClass(u"TCircle");
    FAIL() << "an unregistered class must not be found";
  } catch (const EClassNotFound& e) {
    EXPECT_EQ(e.Message(), u"Class TCircle not found");
  }
}

TEST_F(ClassRegistryTest, RegisteringOnlyPersistentClassesUnderUniqueNames) {
  // TObject is not persistent and is refused with EInvalidCast; another class under a taken name
  // raises EFilerError and the first registration stays.
  EXPECT_THROW(RegisterClass(TObject::Class()), EInvalidCast);
  RegisterClass(TCircle::Class());
  EXPECT_THROW(RegisterClass(other::TCircle::Class()), EFilerError);
  EXPECT_EQ(GetClass(u"TCircle"), TCircle::Class());
}

TEST_F(ClassRegistryTest, CreationByNameRefusesUnregisteredAndForeignClasses) {
  RegisterClasses({TCircle::Class(), TForeign::Class()});
  std::unique_ptr<TShape> shape(CreateRegisteredObject<TShape>(u"TCircle", 4));
  EXPECT_EQ(shape->ClassType(), TCircle::Class());
  EXPECT_EQ(shape->Size, 4);

  // TFailingShape was never registered, so it is not found and its failing Create never runs.
  EXPECT_THROW(CreateRegisteredObject<TShape>(u"TFailingShape", 1), EClassNotFound);
  try {
    // TForeign is registered but does not derive from TShape.
    CreateRegisteredObject<TShape>(u"TForeign", 1);
    FAIL() << "a class of another family must not be created";
  } catch (const EInvalidCast& e) {
    EXPECT_EQ(e.Message(), u"Class TForeign does not derive from TShape");
  }
}

// A persistent object with one extra stored value, and a filer that records definitions.
class TWithExtra : public TPersistent {
 public:
  String Extra;

 protected:
  void DefineProperties(TFiler* Filer) override {
    TPersistent::DefineProperties(Filer);
    // HasData is !Extra.empty() taken when DefineProperties runs, so an empty Extra reports false
    // even though the reader fills it later.
    Filer->DefineProperty(
        u"Extra", [this](const String& Value) { Extra = Value; }, [this] { return Extra; }, !Extra.empty());
  }
};

class TRecordingFiler : public TFiler {
 public:
  struct TDefinition {
    String Name;
    TTextReader Reader;
    TTextWriter Writer;
    bool HasData;
  };
  std::vector<TDefinition> Definitions;

  // DefinePropertiesOf has the instance define its properties on this filer, which is what calls
  // DefineProperty below.
  void Collect(TPersistent& Instance) { DefinePropertiesOf(Instance); }
  void DefineProperty(const String& Name, TTextReader ReadData, TTextWriter WriteData, bool HasData) override {
    Definitions.push_back({Name, std::move(ReadData), std::move(WriteData), HasData});
  }
  void DefineBinaryProperty(const String&, TStreamProc, TStreamProc, bool) override {}
};

TEST(Filer, DefinePropertiesHandsReaderWriterAndHasData) {
  TWithExtra obj;
  TRecordingFiler filer;
  filer.Collect(obj);
  ASSERT_EQ(filer.Definitions.size(), 1u);
  EXPECT_EQ(filer.Definitions[0].Name, u"Extra");
  EXPECT_FALSE(filer.Definitions[0].HasData);

  // The reader writes into obj through the captured this, and the writer reads the same field
  // back.
  filer.Definitions[0].Reader(u"svg text");
  EXPECT_EQ(obj.Extra, u"svg text");
  EXPECT_EQ(filer.Definitions[0].Writer(), u"svg text");
}

}  // namespace
}  // namespace rtl
