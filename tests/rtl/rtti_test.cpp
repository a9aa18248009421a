/*
 * Tests the run-time type information layer. Two persistent classes publish fields, accessor
 * lambdas and an event through a publisher, and the tests read the published list back by name,
 * kind, type name and default. Properties are looked up by class and name, then read and written
 * through typed accessors that go through a setter, a getter lambda or the field itself. Other
 * tests cover the stored and default rules, and the errors raised for read-only, write-only,
 * wrong-kind, wrong-class and null-instance access. TSpecialItem adds one field and redeclares
 * Active, to show inheritance order and an overridden default.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rtl/Component.h"
#include "rtl/Rtti.h"
#include "support/PrintFields.h"

namespace rtl_rtti_test {

using namespace rtl;

enum TBindType { btSingle, btList, btGrid };
enum TStyle { stBold, stItalic, stUnderline };
using TStyles = TSet<TStyle>;

// The std::type_identity tag selects this overload for TBindType. BindType is published without a
// descriptor, yet the kind table expects the type name TBindType, which comes from here. The
// function-local static is built once, on the first call.
const TTypeInfo* RttiTypeOf(std::type_identity<TBindType>) {
  static const TTypeInfo info = TTypeInfo::Enumeration(u"TBindType", {u"btSingle", u"btList", u"btGrid"});
  return &info;
}
// Styles and Color are given these descriptors explicitly. Color's field is a Cardinal, but it
// reports integer kind under the alias name TAlphaColor.
const TTypeInfo kStyleType = TTypeInfo::Enumeration(u"TStyle", {u"stBold", u"stItalic", u"stUnderline"});
// Points at kStyleType, which is defined just above and so is constructed first. Its ElementType
// is what the enumeration-name test reads names from.
const TTypeInfo kStylesType = TTypeInfo::SetOf(u"TStyles", &kStyleType);
const TTypeInfo kAlphaColorType(tkInteger, u"TAlphaColor");

// Holds one field for each storage class the accessors handle, published in the exact order the
// list test expects.
class TItem : public TPersistent {
  RTL_CLASS(TItem, TPersistent)

 public:
  static void PublishProperties(TPublisher<TItem>& P) {
    // Count writes through SetCount and reads the field directly. Default(1) matches the field
    // initializer, so a fresh item is at its default.
    P.Property(u"Count", &TItem::FCount, &TItem::SetCount).Default(1);
    P.Property(u"Color", &TItem::FColor, &TItem::FColor, &kAlphaColorType);
    P.Property(u"Active", &TItem::FActive, &TItem::FActive).Default(true);
    P.Property(u"BindType", &TItem::FBindType, &TItem::FBindType).Default(btSingle);
    P.Property(u"Styles", &TItem::FStyles, &TItem::FStyles, &kStylesType);
    // The default is the integer 0 on a Single field; the default test expects a fresh 0.0f to
    // compare equal to it.
    P.Property(u"Scale", &TItem::FScale, &TItem::FScale).Default(0);
    // Caption is stored only while HasCaption is true, so an empty caption is not stored.
    P.Property(u"Caption", &TItem::FCaption, &TItem::FCaption).Stored(&TItem::HasCaption);
    // Big and Link declare no default, so IsDefaultPropValue reports false for Big even while it
    // is zero.
    P.Property(u"Big", &TItem::FBig, &TItem::FBig);
    P.Property(u"Link", &TItem::FLink, &TItem::FLink);
    // A getter with no setter makes Version read-only, so writing it raises EPropertyError.
    P.Property(
        u"Version", [](const TItem&) { return String(u"1.0"); }, nullptr);
    // A setter with no getter makes Password write-only; the value it receives lands in FCaption.
    P.Property(u"Password", nullptr, [](TItem& Item, const String& Value) { Item.FCaption = Value; });
    // An event property published by type alone, with no field behind it. Its kind is tkMethod,
    // and reading it as a value raises a conversion error.
    P.Property(u"OnChange", TypeInfo<TNotifyEvent>());
  }

  // Multiplying by ten lets the tests tell a write through the setter from a direct field write:
  // writing 4 leaves 40.
  void SetCount(Integer Value) { FCount = Value * 10; }  // a setter with a reaction
  bool HasCaption() const { return !FCaption.empty(); }

  Integer FCount = 1;
  Cardinal FColor = 0;
  bool FActive = true;
  TBindType FBindType = btSingle;
  TStyles FStyles;
  Single FScale = 0;
  String FCaption;
  Int64 FBig = 0;
  TItem* FLink = nullptr;
};

// Redeclares Active with Default(false). In the list, Active keeps its inherited slot and only
// Extra is appended at the end.
class TSpecialItem : public TItem {
  RTL_CLASS(TSpecialItem, TItem)

 public:
  static void PublishProperties(TPublisher<TSpecialItem>& P) {
    P.Property(u"Extra", &TSpecialItem::FExtra, &TSpecialItem::FExtra);
    P.Property(u"Active", &TSpecialItem::FActive, &TSpecialItem::FActive).Default(false);
  }
  Double FExtra = 0;
};

// Collects the names in list order, so a comparison against this vector also checks order.
std::vector<String> Names(const TPropList& List) {
  std::vector<String> names;
  for (const TPropInfo* p : List) names.push_back(p->Name);
  return names;
}

TEST(Rtti, PropertiesInDeclarationOrderInheritedFirst) {
  EXPECT_EQ(Names(GetPropList(TSpecialItem::Class())),
            (std::vector<String>{u"Count", u"Color", u"Active", u"BindType", u"Styles", u"Scale", u"Caption", u"Big",
                                 u"Link", u"Version", u"Password", u"OnChange", u"Extra"}));
  // A redeclared property keeps its place and takes the new default.
  const TPropInfo* active = GetPropInfo(TSpecialItem::Class(), u"Active");
  // Boolean defaults are held as Int64 ordinals: false is 0 and true is 1.
  EXPECT_EQ(std::get<Int64>(active->Default), 0);
  EXPECT_EQ(std::get<Int64>(GetPropInfo(TItem::Class(), u"Active")->Default), 1);
  // Both a class that publishes nothing and a null class give an empty list instead of an error.
  EXPECT_TRUE(GetPropList(TPersistent::Class()).empty());
  EXPECT_TRUE(GetPropList(nullptr).empty());
}

TEST(Rtti, ComponentsPublishNameAndTag) {
  EXPECT_EQ(Names(GetPropList(TComponent::Class())), (std::vector<String>{u"Name", u"Tag"}));
}

TEST(Rtti, LookupIgnoresCaseAndKindFilterSortsByName) {
  // A lookup in any letter case returns the declared spelling; an unknown name returns null.
  EXPECT_EQ(GetPropInfo(TItem::Class(), u"bindTYPE")->Name, u"BindType");
  EXPECT_EQ(GetPropInfo(TItem::Class(), u"Missing"), nullptr);
  // With a kind filter the list is sorted by name, not by declaration order. Active is included
  // because bool has enumeration kind.
  EXPECT_EQ(Names(GetPropList(TItem::Class(), {tkInteger, tkEnumeration, tkInt64})),
            (std::vector<String>{u"Active", u"Big", u"BindType", u"Color", u"Count"}));
  // Passing false turns the sorting off, so the filtered list keeps declaration order: Caption,
  // Version, Password, OnChange.
  EXPECT_EQ(Names(GetPropList(TItem::Class(), {tkUString, tkMethod}, false)),
            (std::vector<String>{u"Caption", u"Version", u"Password", u"OnChange"}));
}

// One table row: the property name, the kind it must report and the type name it must report.
struct KindCase {
  const char16_t* Name;
  TTypeKind Kind;
  const char16_t* TypeName;
};

// Lets gtest print a failing row by its fields.
void PrintTo(const KindCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.Name, ARow.Kind, ARow.TypeName);
}

class PropertyKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(PropertyKind, KindAndTypeName) {
  const TPropInfo* p = GetPropInfo(TItem::Class(), GetParam().Name);
  // ASSERT ends the row when the name is unknown, so the Kind and TypeName calls never dereference
  // null.
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Kind(), GetParam().Kind);
  EXPECT_EQ(p->TypeName(), GetParam().TypeName);
}

// Active reports Boolean with enumeration kind, Caption reports string, and Color reports its
// alias, not Cardinal. Version and Password are not in the table.
INSTANTIATE_TEST_SUITE_P(
    Table, PropertyKind,
    ::testing::Values(KindCase{u"Count", tkInteger, u"Integer"}, KindCase{u"Color", tkInteger, u"TAlphaColor"},
                      KindCase{u"Active", tkEnumeration, u"Boolean"},
                      KindCase{u"BindType", tkEnumeration, u"TBindType"}, KindCase{u"Styles", tkSet, u"TStyles"},
                      KindCase{u"Scale", tkFloat, u"Single"}, KindCase{u"Caption", tkUString, u"string"},
                      KindCase{u"Big", tkInt64, u"Int64"}, KindCase{u"Link", tkClass, u"TItem"},
                      KindCase{u"OnChange", tkMethod, u"TNotifyEvent"}));

// Pins the numeric values of several kind constants, so any code that stores or compares them as
// raw numbers keeps matching.
TEST(Rtti, KindOrdinalsAreThePlatforms) {
  EXPECT_EQ(tkEnumeration, 3);
  EXPECT_EQ(tkMethod, 8);
  EXPECT_EQ(tkWString, 11);
  EXPECT_EQ(tkInt64, 16);
  EXPECT_EQ(tkUString, 18);
  EXPECT_EQ(tkProcedure, 21);
}

// Writes and reads one property of each storage class on a fresh item. other exists only as the
// object that Link points at.
TEST(Rtti, GetAndSetEachStorageClass) {
  TItem item;
  TItem other;
  auto prop = [](const char16_t* name) { return GetPropInfo(TItem::Class(), name); };

  SetOrdProp(&item, prop(u"Count"), 4);
  EXPECT_EQ(item.FCount, 40);  // through the setter
  // The value is above the signed 32-bit range, and the round trip must return the same positive
  // number, not a sign-extended one.
  SetOrdProp(&item, prop(u"Color"), 0xFFFF0000);
  EXPECT_EQ(GetOrdProp(&item, prop(u"Color")), 0xFFFF0000);
  SetOrdProp(&item, prop(u"Active"), 0);
  EXPECT_FALSE(item.FActive);
  // 1 << 40 does not fit in 32 bits, so the Int64 path must not truncate it.
  SetOrdProp(&item, prop(u"Big"), Int64(1) << 40);
  EXPECT_EQ(item.FBig, Int64(1) << 40);
  // A set travels as a bit mask in which bit n stands for ordinal n. So 0b101 sets bits 0 and 2,
  // which are stBold and stUnderline.
  SetOrdProp(&item, prop(u"Styles"), 0b101);
  EXPECT_EQ(item.FStyles, (TStyles{stBold, stUnderline}));
  EXPECT_EQ(GetOrdProp(&item, prop(u"Styles")), 0b101);
  SetFloatProp(&item, prop(u"Scale"), 1.5);
  EXPECT_EQ(item.FScale, 1.5f);
  SetStrProp(&item, prop(u"Caption"), u"Hello");
  EXPECT_EQ(GetStrProp(&item, prop(u"Caption")), u"Hello");
  SetObjectProp(&item, prop(u"Link"), &other);
  EXPECT_EQ(GetObjectProp(&item, prop(u"Link")), &other);
  SetPropValue(&item, prop(u"Scale"), Int64(2));  // an ordinal where a float is stored
  // The value getter reports a float as a double, so the 2 stored in a Single reads back as 2.0.
  EXPECT_EQ(std::get<double>(GetPropValue(&item, prop(u"Scale"))), 2.0);
}

TEST(Rtti, EnumerationNamesAndOrdinals) {
  TItem item;
  const TPropInfo* bindType = GetPropInfo(TItem::Class(), u"BindType");
  // Names match in any letter case on write, and come back in their declared spelling on read.
  SetEnumProp(&item, bindType, u"BTGRID");
  EXPECT_EQ(item.FBindType, btGrid);
  EXPECT_EQ(GetEnumProp(&item, bindType), u"btGrid");
  EXPECT_THROW(SetEnumProp(&item, bindType, u"btTree"), EPropertyConvertError);

  // bool has its own descriptor with the names False and True, which are also matched in any
  // letter case.
  const TTypeInfo* boolean = TypeInfo<bool>();
  EXPECT_EQ(GetEnumName(boolean, 1), u"True");
  EXPECT_EQ(GetEnumValue(boolean, u"false"), 0);
  // Lookups that miss do not throw: an unknown name gives -1, and an ordinal past the last one
  // gives an empty name. A set type has no names of its own, but its ElementType does.
  EXPECT_EQ(GetEnumValue(boolean, u"Maybe"), -1);
  EXPECT_EQ(GetEnumName(boolean, 2), u"");
  EXPECT_EQ(GetEnumName(&kStylesType, 0), u"");
  EXPECT_EQ(GetEnumName(kStylesType.ElementType, 2), u"stUnderline");
}

TEST(Rtti, StoredAndDefault) {
  TItem item;
  auto prop = [](const char16_t* name) { return GetPropInfo(TItem::Class(), name); };
  // Stored follows the HasCaption predicate, and a property with no Stored rule, like Count, is
  // always stored.
  EXPECT_FALSE(IsStoredProp(&item, prop(u"Caption")));
  SetStrProp(&item, prop(u"Caption"), u"x");
  EXPECT_TRUE(IsStoredProp(&item, prop(u"Caption")));
  EXPECT_TRUE(IsStoredProp(&item, prop(u"Count")));

  // Count's initializer and its declared default are both 1, so a fresh item is at its default.
  EXPECT_TRUE(IsDefaultPropValue(&item, prop(u"Count")));
  EXPECT_TRUE(IsDefaultPropValue(&item, prop(u"Active")));
  EXPECT_TRUE(IsDefaultPropValue(&item, prop(u"Scale")));  // default 0 as a float
  EXPECT_FALSE(IsDefaultPropValue(&item, prop(u"Big")));   // no default
  item.FActive = false;
  EXPECT_FALSE(IsDefaultPropValue(&item, prop(u"Active")));
}

TEST(Rtti, AccessRulesRaiseClearErrors) {
  TItem item;
  // foreign is a plain TPersistent rather than a TItem, for the wrong-class cases below.
  TPersistent foreign;
  auto prop = [](const char16_t* name) { return GetPropInfo(TItem::Class(), name); };
  EXPECT_TRUE(prop(u"Version")->IsReadOnly());
  EXPECT_TRUE(prop(u"Password")->IsWriteOnly());
  EXPECT_EQ(GetStrProp(&item, prop(u"Version")), u"1.0");
  EXPECT_THROW(SetStrProp(&item, prop(u"Version"), u"2"), EPropertyError);
  SetStrProp(&item, prop(u"Password"), u"secret");
  EXPECT_THROW(GetStrProp(&item, prop(u"Password")), EPropertyError);

  // A kind mismatch raises a conversion error: Count is an integer, and OnChange is a method that
  // has no value form.
  EXPECT_THROW(GetStrProp(&item, prop(u"Count")), EPropertyConvertError);
  EXPECT_THROW(GetPropValue(&item, prop(u"OnChange")), EPropertyConvertError);
  // A wrong class, whether of the assigned object or of the instance, raises EInvalidCast.
  EXPECT_THROW(SetObjectProp(&item, prop(u"Link"), &foreign), EInvalidCast);
  EXPECT_THROW(GetOrdProp(&foreign, prop(u"Count")), EInvalidCast);
  // A null instance raises the general property error.
  EXPECT_THROW(GetOrdProp(nullptr, prop(u"Count")), EPropertyError);
}

}  // namespace rtl_rtti_test
