#pragma once
// The binding editor's tests: a form with a SQLite table the sqlite3 tool writes, a data
// source, a binder and views that take every bind type, and the editor's window driven as
// the user would (clicks, keys, typing) while it runs modally.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data-editors/FMX.VKOZRLDataBindingEditor.h"
#include "platform/data/SQLiteDataSet.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Forms.h"
#include "rtl/Utf8.h"
#include "support/ExternalTool.h"
#include "support/RecordingGraphicsContext.h"
#include "support/TempDir.h"

namespace vkozrl::bindingeditortest {

using rtl::Integer;
using rtl::String;

class TViewRow : public rtl::TCollectionItem {
  RTL_CLASS(TViewRow, rtl::TCollectionItem)

 public:
  static void PublishProperties(rtl::TPublisher<TViewRow>& P) {
    P.Property(u"Caption", &TViewRow::Caption, &TViewRow::Caption);
    P.Property(u"Detail", &TViewRow::Detail, &TViewRow::Detail);
  }
  String Caption, Detail;

 protected:
  TViewRow() = default;
};

class TViewCell : public rtl::TCollectionItem {
  RTL_CLASS(TViewCell, rtl::TCollectionItem)

 public:
  static void PublishProperties(rtl::TPublisher<TViewCell>& P) {
    P.Property(u"Text", &TViewCell::Text, &TViewCell::Text);
  }
  String Text;

 protected:
  TViewCell() = default;
};

class TViewItems : public rtl::TOwnedCollection {
  RTL_CLASS(TViewItems, rtl::TOwnedCollection)

 protected:
  TViewItems() = default;
};

// A row of a column list: its cells, one per column.
class TViewLine : public rtl::TCollectionItem {
  RTL_CLASS(TViewLine, rtl::TCollectionItem)

 public:
  ~TViewLine() override { delete Cells; }
  static void PublishProperties(rtl::TPublisher<TViewLine>& P) { P.Property(u"Cells", &TViewLine::Cells, nullptr); }
  TViewItems* Cells = nullptr;

 protected:
  TViewLine() = default;
  using inherited::Create;
  void Create(rtl::TCollection* Collection) override {
    inherited::Create(Collection);
    Cells = rtl::New<TViewItems>(this, TViewCell::Class());
  }
};

// A control that takes every bind type: a text, a list of rows, columns with a table, and the
// grid interface.
class TBoundView : public fmx::TControl, public IVKOZRLDataBinderGrid, public IVKOZRLDataBinderSelection {
  RTL_CLASS(TBoundView, fmx::TControl)
  RTL_INTERFACES(fmx::TControl, IVKOZRLDataBinderBase, IVKOZRLDataBinderGrid, IVKOZRLDataBinderSelection)

 public:
  ~TBoundView() override {
    delete Rows;
    delete Columns;
    delete Table;
  }
  static void PublishProperties(rtl::TPublisher<TBoundView>& P) {
    P.Property(u"Text", &TBoundView::Text, &TBoundView::Text);
    P.Property(u"Rows", &TBoundView::Rows, nullptr);
    P.Property(u"Columns", &TBoundView::Columns, nullptr);
    P.Property(u"Table", &TBoundView::Table, nullptr);
  }
  void BeginDataUpdate() override {}
  void EndDataUpdate() override {}
  void SetDataColumnCount(Integer ACount) override { Headers.resize(size_t(ACount)); }
  void SetDataRowCount(Integer ACount) override { Cells.resize(size_t(ACount)); }
  void ClearData() override {
    Headers.clear();
    Cells.clear();
  }
  Integer GetDataRowCount() override { return Integer(Cells.size()); }
  void SetDataCell(Integer AColumn, Integer ARow, const String& AText) override {
    if (Cells.size() <= size_t(ARow)) Cells.resize(size_t(ARow) + 1);
    if (Cells[size_t(ARow)].size() <= size_t(AColumn)) Cells[size_t(ARow)].resize(size_t(AColumn) + 1);
    Cells[size_t(ARow)][size_t(AColumn)] = AText;
  }
  void SetDataColumnHeader(Integer AColumn, const String& AText) override { Headers[size_t(AColumn)] = AText; }
  void InsertDataRow(Integer AIndex) override { Cells.insert(Cells.begin() + AIndex, std::vector<String>()); }
  Integer GetDataActiveIndex() override { return ActiveIndex; }
  void SetDataActiveIndex(Integer AIndex) override { ActiveIndex = AIndex; }

  // The list's rows as "Caption/Detail", the table's as its cells joined by "|".
  std::string RowTexts() const {
    std::string text;
    for (Integer i = 0; i < Rows->Count(); ++i) {
      const auto* row = rtl::As<TViewRow>(Rows->Items(i));
      text += (i ? " " : "") + rtl::StringToUtf8(row->Caption + u"/" + row->Detail);
    }
    return text;
  }
  std::string TableTexts() const {
    std::string text;
    for (Integer i = 0; i < Columns->Count(); ++i)
      text += (i ? "|" : "") + rtl::StringToUtf8(rtl::As<TViewCell>(Columns->Items(i))->Text);
    for (Integer i = 0; i < Table->Count(); ++i) {
      text += " ";
      const TViewItems* cells = rtl::As<TViewLine>(Table->Items(i))->Cells;
      for (Integer j = 0; j < cells->Count(); ++j)
        text += (j ? "|" : "") + rtl::StringToUtf8(rtl::As<TViewCell>(cells->Items(j))->Text);
    }
    return text;
  }

  String Text;
  TViewItems* Rows = nullptr;
  TViewItems* Columns = nullptr;
  TViewItems* Table = nullptr;
  std::vector<String> Headers;
  std::vector<std::vector<String>> Cells;
  Integer ActiveIndex = -1;

 protected:
  TBoundView() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override {
    inherited::Create(AOwner);
    Rows = rtl::New<TViewItems>(this, TViewRow::Class());
    Columns = rtl::New<TViewItems>(this, TViewCell::Class());
    Table = rtl::New<TViewItems>(this, TViewLine::Class());
  }
  void Paint(fmx::TCanvas& ACanvas) override {
    ACanvas.Fill.Color = 0xFFFFE4B5;
    ACanvas.FillRect(LocalRect(), 0, 0, fmx::AllCorners, 1);
  }
};

// The editor window's controls, found by class and creation order, and the user's actions.
struct TEditorWindow {
  fmx::TCommonCustomForm& Form;

  // The AIndex-th component of exactly class T that AOwner owns.
  template <class T>
  static T* Owned(rtl::TComponent& AOwner, int AIndex) {
    for (Integer i = 0; i < AOwner.ComponentCount(); ++i)
      if (AOwner.Components(i)->ClassType() == T::Class() && AIndex-- == 0) return rtl::As<T>(AOwner.Components(i));
    return nullptr;
  }
  TVKOZRLEditorList* List() { return Owned<TVKOZRLEditorList>(Form, 0); }
  TVKOZRLEditorButton* Edit() { return Owned<TVKOZRLEditorButton>(Form, 0); }
  TVKOZRLEditorButton* Add() { return Owned<TVKOZRLEditorButton>(Form, 1); }
  TVKOZRLEditorButton* Delete() { return Owned<TVKOZRLEditorButton>(Form, 2); }
  TVKOZRLEditorButton* Cancel() { return Owned<TVKOZRLEditorButton>(Form, 3); }
  TVKOZRLEditorButton* Ok() { return Owned<TVKOZRLEditorButton>(Form, 4); }
  TVKOZRLCustomControl* Preview() { return Owned<TVKOZRLCustomControl>(Form, 0); }
  fmx::TComboBox* BindType() { return Owned<fmx::TComboBox>(Form, 0); }
  fmx::TComboBox* DataSource() { return Owned<fmx::TComboBox>(Form, 1); }
  fmx::TComboBox* BindComponent() { return Owned<fmx::TComboBox>(Form, 2); }
  fmx::TCheckBox* Active() { return Owned<fmx::TCheckBox>(Form, 0); }
  // 0 field name, 1 property name, 2 columns property name, 3 columns sub property name.
  TVKOZRLDataBindingEditorComboBox* Name(int AIndex) { return Owned<TVKOZRLDataBindingEditorComboBox>(Form, AIndex); }
  TVKOZRLEditorButton* SubAdd() { return Owned<TVKOZRLEditorButton>(*Preview(), 0); }
  TVKOZRLEditorButton* SubDelete() { return Owned<TVKOZRLEditorButton>(*Preview(), 1); }
  // The sub-name rows' combo boxes: the field rows', then the property rows'.
  TVKOZRLDataBindingEditorComboBoxSub* Sub(int AIndex) {
    return Owned<TVKOZRLDataBindingEditorComboBoxSub>(*Preview(), AIndex);
  }

  void ClickAt(const TPointF& APoint) {
    Form.MouseMove({}, APoint.X, APoint.Y);
    Form.MouseDown(fmx::mbLeft, {fmx::ssLeft}, APoint.X, APoint.Y);
    Form.MouseUp(fmx::mbLeft, {}, APoint.X, APoint.Y);
  }
  void Click(const fmx::TControl& AControl) {
    const TRectF r = AControl.AbsoluteRect();
    ClickAt(TPointF((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
  }
  void ClickRow(int ARow) {
    const TRectF r = List()->AbsoluteRect();
    ClickAt(TPointF(r.Left + 20, r.Top + List()->ItemHeight() * (rtl::Single(ARow) + 0.5f)));
  }
  void Key(rtl::Word AKey, rtl::Char AChar = 0) { Form.KeyDown(AKey, AChar, {}); }
  // Line ALine of a combo box chosen with the keys: Home, then Down.
  void Choose(fmx::TComboBox& ACombo, int ALine) {
    Click(ACombo);
    Key(fmx::vkHome);
    for (int i = 0; i < ALine; ++i) Key(fmx::vkDown);
  }
  // The text of a combo edit erased and AText typed.
  void Type(fmx::TComboBox& ACombo, const String& AText) {
    Click(ACombo);
    for (size_t i = ACombo.Text().size(); i > 0; --i) Key(fmx::vkBack);
    for (rtl::Char c : AText) Key(0, c);
  }
};

// The line of ACombo whose text is AText; -1 for none.
inline int LineOf(const fmx::TComboBox& ACombo, const String& AText) {
  for (Integer i = 0; i < ACombo.Count(); ++i)
    if (ACombo.Items(i) == AText) return i;
  return -1;
}

inline std::vector<std::string> Lines(const fmx::TComboBox& ACombo) {
  std::vector<std::string> lines;
  for (Integer i = 0; i < ACombo.Count(); ++i) lines.push_back(rtl::StringToUtf8(ACombo.Items(i)));
  return lines;
}

// A form with the table people(name, age, city) of three records, its data source "People",
// an active binder and four views.
class BindingEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string file = Folder.File("people.sqlite"), script = Folder.File("people.sql");
    testsupport::WriteFileBytes(script,
                                "CREATE TABLE people(name TEXT, age INTEGER, city TEXT);\n"
                                "INSERT INTO people VALUES ('Ann', 34, 'Oslo'), ('Bea', 28, 'Rome & Co'),"
                                " ('Cy', 45, 'Lima');\n");
    const testsupport::TToolResult made =
        testsupport::RunTool("sqlite3 " + testsupport::Quoted(file) + " < " + testsupport::Quoted(script));
    ASSERT_EQ(made.ExitCode, 0) << made.Output;
    Form->SetBounds(0, 0, 400, 300);
    auto* connection = rtl::New<db::TSQLiteConnection>(Form.get());
    connection->Open(rtl::Utf8ToString(file));
    People = rtl::New<db::TSQLiteDataSet>(Form.get());
    People->SetConnection(connection);
    People->SetTableName(u"people");
    People->Open();
    Source = rtl::New<db::TDataSource>(Form.get());
    Source->SetName(u"People");
    Source->SetDataSet(People);
    Binder = rtl::New<TVKOZRLDataBinder>(Form.get());
    Binder->SetName(u"Binder");
    Binder->SetActive(true);
    for (const char16_t* name : {u"NameView", u"ListView", u"TableView", u"GridView"}) {
      auto* view = rtl::New<TBoundView>(Form.get());
      view->SetName(name);
      view->SetParent(Form.get());
      view->SetBounds(10, 10, 120, 40);
      Views.push_back(view);
    }
  }

  // The binding of every bind type, made by the binder's connect calls.
  void ConnectAll() {
    Binder->ConnectSingle(Views[0], Source, u"Text", u"name");
    Binder->ConnectList(Views[1], Source, u"Rows", {u"Caption", u"Detail"}, {u"name", u"city"});
    Binder->ConnectColumnList(Views[2], Source, u"Table", u"Columns", u"Text", u"Cells.Text");
    Binder->ConnectGrid(Views[3], Source);
  }

  // Runs the binder's editor on AObject with APlay as the user.
  void Run(rtl::TObject* AObject, const std::function<void(TEditorWindow&)>& APlay) {
    fmx::TModalDriverScope driver([&](fmx::TCommonCustomForm& AForm) {
      TEditorWindow window{AForm};
      APlay(window);
    });
    Binder->StartEditor(AObject);
  }

  testsupport::TempDir Folder;
  std::unique_ptr<fmx::TForm> Form{fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr)};
  db::TSQLiteDataSet* People = nullptr;
  db::TDataSource* Source = nullptr;
  TVKOZRLDataBinder* Binder = nullptr;
  std::vector<TBoundView*> Views;
};

}  // namespace vkozrl::bindingeditortest
