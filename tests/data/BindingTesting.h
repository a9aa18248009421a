/*
 * Test doubles for the data binder. TThing publishes one property of each kind the binder
 * converts, including scalars, an enum with its own type info, owned row collections, lists, a
 * nested object and a picture. TLogGrid implements the grid and selection interfaces, recording
 * each call as a text line in Log and keeping only the row count and the active index as state.
 * The BindingTest fixture creates an owner that owns a memory dataset, its data source, an
 * inactive binder, a TThing and a TLogGrid; tests add records with AddPerson or AddPeople before
 * binding.
 */
#pragma once
// Test doubles for data binding: an object with a property of every kind the binder
// converts, a collection of rows, a grid that logs what it is told, and a fixture with an
// in-memory dataset of people.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/FMX.VKOZRLDataBinding.h"
#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "platform/data/MemoryDataSet.h"
#include "rtl/Collections.h"
#include "rtl/StringList.h"
#include "rtl/Utf8.h"

namespace vkozrl::bindingtest {

using rtl::Integer;
using rtl::String;

enum TShade : rtl::Byte { shLight, shMedium, shDark };
// Gives TShade its enumeration type info, with the names in value order, so that shMedium is
// ordinal 1.
inline const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TShade>) {
  static const rtl::TTypeInfo info = rtl::TTypeInfo::Enumeration(u"TShade", {u"shLight", u"shMedium", u"shDark"});
  return &info;
}

// A row of a collection: a caption and a size.
class TRow : public rtl::TCollectionItem {
  RTL_CLASS(TRow, rtl::TCollectionItem)

 public:
  static void PublishProperties(rtl::TPublisher<TRow>& P) {
    // Both properties read and write the fields directly.
    P.Property(u"Caption", &TRow::Caption, &TRow::Caption);
    P.Property(u"Size", &TRow::Size, &TRow::Size);
  }
  String Caption;
  Integer Size = 0;

 protected:
  // The constructor is protected, so rows are made through rtl::New or by their collection, not
  // constructed directly.
  TRow() = default;
};

class TRows : public rtl::TOwnedCollection {
  RTL_CLASS(TRows, rtl::TOwnedCollection)

 protected:
  TRows() = default;
};

// A nested object: a property of an object held by a property.
class TInner : public rtl::TPersistent {
  RTL_CLASS(TInner, rtl::TPersistent)

 public:
  static void PublishProperties(rtl::TPublisher<TInner>& P) { P.Property(u"Size", &TInner::Size, &TInner::Size); }
  Integer Size = 0;
};

// One published property per kind the binder converts.
class TThing : public rtl::TComponent {
  RTL_CLASS(TThing, rtl::TComponent)

 public:
  // Rows and Columns are null until Create runs; deleting a null pointer does nothing.
  ~TThing() override {
    delete Rows;
    delete Columns;
    delete Lines;
    delete Inner;
    delete Numbers;
    delete Texts;
    delete Picture;
  }
  static void PublishProperties(rtl::TPublisher<TThing>& P) {
    // Text writes go through SetText, so each binder write is counted and fires OnText.
    P.Property(u"Text", &TThing::Text, &TThing::SetText);
    P.Property(u"Count", &TThing::Count, &TThing::Count);
    P.Property(u"Big", &TThing::Big, &TThing::Big);
    // Color is published with the alpha colour type info rather than the type info of its stored
    // integer.
    P.Property(u"Color", &TThing::Color, &TThing::Color, AlphaColorTypeInfo());
    P.Property(u"Flag", &TThing::Flag, &TThing::Flag);
    P.Property(u"Ratio", &TThing::Ratio, &TThing::Ratio);
    P.Property(u"Shade", &TThing::Shade, &TThing::Shade);
    // Fixed reads the same Text field but has no setter.
    P.Property(u"Fixed", &TThing::Text, nullptr);  // read-only
    // Object-valued properties are read-only: the binder reaches into the objects but never
    // replaces them.
    P.Property(u"Rows", &TThing::Rows, nullptr);
    P.Property(u"Columns", &TThing::Columns, nullptr);
    P.Property(
        u"Lines", [](TThing& T) { return static_cast<rtl::TObject*>(T.Lines); }, nullptr);
    P.Property(u"Inner", &TThing::Inner, nullptr);
    P.Property(
        u"Numbers", [](TThing& T) { return static_cast<rtl::TObject*>(T.Numbers); }, nullptr);
    P.Property(
        u"Texts", [](TThing& T) { return static_cast<rtl::TObject*>(T.Texts); }, nullptr);
    P.Property(u"Picture", &TThing::Picture, nullptr);
  }

  void SetText(const String& Value) {
    // The value is stored before OnText runs, so the callback already sees the new text.
    Text = Value;
    ++TextWrites;
    if (OnText) OnText();
  }

  String Text;
  Integer TextWrites = 0;
  std::function<void()> OnText;
  Integer Count = 0;
  rtl::Int64 Big = 0;
  TAlphaColor Color = 0;
  bool Flag = false;
  double Ratio = 0;
  TShade Shade = shLight;
  TRows* Rows = nullptr;
  TRows* Columns = nullptr;
  // These objects exist from construction on; Rows and Columns wait for Create because they take
  // this object as their owner.
  rtl::TStringList* Lines = new rtl::TStringList;
  TInner* Inner = rtl::New<TInner>();
  rtl::TList<rtl::Integer>* Numbers = new rtl::TList<rtl::Integer>;
  rtl::TList<String>* Texts = new rtl::TList<String>;
  TVKOZRLBitmap* Picture = rtl::New<TVKOZRLBitmap>();

 protected:
  TThing() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override {
    inherited::Create(AOwner);
    // Both collections are owned by this TThing and hold TRow items.
    Rows = rtl::New<TRows>(this, TRow::Class());
    Columns = rtl::New<TRows>(this, TRow::Class());
  }
};

// A grid-like control that logs every call of the binder interfaces.
class TLogGrid : public rtl::TComponent, public IVKOZRLDataBinderGrid, public IVKOZRLDataBinderSelection {
  RTL_CLASS(TLogGrid, rtl::TComponent)
  RTL_INTERFACES(rtl::TComponent, IVKOZRLDataBinderBase, IVKOZRLDataBinderGrid, IVKOZRLDataBinderSelection)

 public:
  void BeginDataUpdate() override { Log.push_back("begin"); }
  void EndDataUpdate() override { Log.push_back("end"); }
  void SetDataColumnCount(Integer ACount) override { Log.push_back("columns " + std::to_string(ACount)); }
  // RowCount follows the last SetDataRowCount or ClearData, so GetDataRowCount returns 0 after
  // clear.
  void SetDataRowCount(Integer ACount) override {
    RowCount = ACount;
    Log.push_back("rows " + std::to_string(ACount));
  }
  void ClearData() override {
    RowCount = 0;
    Log.push_back("clear");
  }
  Integer GetDataRowCount() override { return RowCount; }
  void SetDataCell(Integer AColumn, Integer ARow, const String& AText) override {
    Log.push_back("cell " + std::to_string(AColumn) + "," + std::to_string(ARow) + " " + rtl::StringToUtf8(AText));
  }
  void SetDataColumnHeader(Integer AColumn, const String& AText) override {
    Log.push_back("header " + std::to_string(AColumn) + " " + rtl::StringToUtf8(AText));
  }
  // An insert is only logged; RowCount does not grow.
  void InsertDataRow(Integer AIndex) override { Log.push_back("insert " + std::to_string(AIndex)); }
  Integer GetDataActiveIndex() override { return ActiveIndex; }
  // ActiveIndex starts at -1, meaning no row is active until the binder sets one.
  void SetDataActiveIndex(Integer AIndex) override { ActiveIndex = AIndex; }

  // The entries of the log that start with APrefix.
  std::vector<std::string> Calls(const std::string& APrefix) const {
    std::vector<std::string> found;
    // Matches by prefix in log order, e.g. Calls("cell") returns every cell line.
    for (const std::string& call : Log)
      if (call.rfind(APrefix, 0) == 0) found.push_back(call);
    return found;
  }

  std::vector<std::string> Log;
  Integer RowCount = 0;
  Integer ActiveIndex = -1;

 protected:
  TLogGrid() = default;
};

// An owner with a binder (inactive until a test switches it on), a data source and an open
// in-memory dataset NAME, AGE, CODE (64-bit), COLOR (text), OK (Boolean), RATIO, NOTE (text).
class BindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Everything below is owned by Owner, so resetting it in the next SetUp or at teardown frees
    // them all.
    Owner.reset(rtl::New<rtl::TComponent>(nullptr));
    People = rtl::New<db::TMemoryDataSet>(Owner.get());
    People->FieldDefs()->Add(u"NAME", db::ftWideString, 40);
    People->FieldDefs()->Add(u"AGE", db::ftInteger);
    People->FieldDefs()->Add(u"CODE", db::ftLargeint);
    People->FieldDefs()->Add(u"COLOR", db::ftWideString, 20);
    People->FieldDefs()->Add(u"OK", db::ftBoolean);
    People->FieldDefs()->Add(u"RATIO", db::ftFloat);
    People->FieldDefs()->Add(u"NOTE", db::ftWideString, 20);
    // The field defs must all be added before CreateDataSet opens the dataset.
    People->CreateDataSet();
    Source = rtl::New<db::TDataSource>(Owner.get());
    Source->SetDataSet(People);
    Binder = rtl::New<TVKOZRLDataBinder>(Owner.get());
    Thing = rtl::New<TThing>(Owner.get());
    Grid = rtl::New<TLogGrid>(Owner.get());
  }

  void AddPerson(const String& AName, Integer AAge) {
    // Only NAME and AGE are set; the other fields of the new record stay unset.
    People->Append();
    People->FieldByName(u"NAME")->SetAsString(AName);
    People->FieldByName(u"AGE")->SetAsInteger(AAge);
    People->Post();
  }
  void AddPeople(Integer ACount) {
    // AddPeople(3) appends P0 aged 0, P1 aged 1 and P2 aged 2.
    for (Integer i = 0; i < ACount; ++i) AddPerson(u"P" + rtl::Utf8ToString(std::to_string(i)), i);
  }
  db::TField* Field(const String& AName) { return People->FieldByName(AName); }

  std::unique_ptr<rtl::TComponent> Owner;
  db::TMemoryDataSet* People = nullptr;
  db::TDataSource* Source = nullptr;
  TVKOZRLDataBinder* Binder = nullptr;
  TThing* Thing = nullptr;
  TLogGrid* Grid = nullptr;
};

}  // namespace vkozrl::bindingtest
