/*
 * Builds the binding demo: it makes a fresh SQLite people table and a form with two text lines, a
 * swatch and a grid stacked from the top. A data binder ties the controls to the table's data
 * source, an edit is made through the name control on the second record, and the painted form is
 * captured in a bitmap. Every component is owned by the form, which the unique_ptr frees when
 * RunBindingDemo returns.
 */
#include "examples/BindingDemo.h"

#include "examples/BindingControls.h"
#include "platform/ui/Forms.h"
#include "rtl/Utf8.h"

namespace vkozrl::gallery {

namespace {

template <class T>
T* AddControl(fmx::TForm& AForm, rtl::Single ATop, rtl::Single AHeight) {
  T* control = rtl::New<T>(&AForm);
  control->SetParent(&AForm);
  // Each control is inset 8 pixels on both sides, so it is 344 wide on the 360-wide form.
  control->SetBounds(8, ATop, kBindingDemoWidth - 16, AHeight);
  return control;
}

}  // namespace

db::TDataSource* OpenBindingDemoPeople(rtl::TComponent& AOwner, const std::filesystem::path& AFile) {
  // The old file is deleted first so that CREATE TABLE succeeds on every run; a missing file is
  // not an error for this call.
  std::filesystem::remove(AFile);
  auto* connection = rtl::New<db::TSQLiteConnection>(&AOwner);
  connection->Open(rtl::Utf8ToString(AFile.string()), true);
  connection->ExecSQL(u"CREATE TABLE people(name TEXT, age INTEGER, color TEXT)");
  const struct {
    const char16_t* Name;
    int Age;
    const char16_t* Color;
  } rows[] = {{u"Ann", 34, u"#1E90FF"},
              {u"Bea", 28, u"#FFA500"},
              {u"Cy", 45, u"#90EE90"},
              {u"Dee", 51, u"#FF69B4"},
              {u"Eve", 23, u"#FFD700"}};
  for (const auto& row : rows)
    connection->ExecSQL(u"INSERT INTO people(name, age, color) VALUES (?, ?, ?)",
                        {db::Variant(row.Name), db::Variant(row.Age), db::Variant(row.Color)});
  auto* people = rtl::New<db::TSQLiteDataSet>(&AOwner);
  people->SetConnection(connection);
  people->SetTableName(u"people");
  people->Open();
  auto* source = rtl::New<db::TDataSource>(&AOwner);
  source->SetDataSet(people);
  return source;
}

TBindingDemoOutput RunBindingDemo(const std::filesystem::path& AFolder) {
  TBindingDemoOutput output;
  output.DatabaseFile = AFolder / "people.sqlite";
  std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  form->SetBounds(0, 0, kBindingDemoWidth, kBindingDemoHeight);
  form->Fill().Color = 0xFFF5F5F5;
  db::TDataSource* source = OpenBindingDemoPeople(*form, output.DatabaseFile);
  db::TDataSet* people = source->DataSet();

  auto* nameEdit = AddControl<TDemoText>(*form, 8, 24);
  nameEdit->Title = u"Name";
  auto* summary = AddControl<TDemoText>(*form, 38, 24);
  summary->Title = u"Summary";
  auto* swatch = AddControl<TDemoSwatch>(*form, 68, 12);
  // The grid starts at 88 and is 124 high, which leaves 8 pixels below it on the 220-high form.
  auto* grid = AddControl<TDemoGrid>(*form, 88, kBindingDemoHeight - 96);

  auto* binder = rtl::New<TVKOZRLDataBinder>(form.get());
  TVKOZRLDataBinderItem* name = binder->ConnectSingle(nameEdit, source, u"Text", u"name");
  binder->ConnectSingleHTMLTemplate(summary, source, u"Text", u"<#name>, <#age> years");
  binder->ConnectSingle(swatch, source, u"Color", u"color");
  binder->ConnectGrid(grid, source);
  binder->SetActive(true);
  // What a text editor does when its user types: hand the new value to its binding.
  nameEdit->SetOnChange([name] { name->WriteValueToField(); });

  // Moves to the second record, Bea. DataSetEdit then opens it for editing, so the value that
  // OnChange writes back through the binding can be posted.
  people->Next();
  name->DataSetEdit();
  nameEdit->SetText(kBindingDemoEditedName);
  name->DataSetPost();

  output.Picture = std::make_unique<fmx::TBitmap>(kBindingDemoWidth, kBindingDemoHeight);
  form->PaintTo(*output.Picture->Canvas(), rtl::TRectF(0, 0, kBindingDemoWidth, kBindingDemoHeight));
  return output;
}

}  // namespace vkozrl::gallery
