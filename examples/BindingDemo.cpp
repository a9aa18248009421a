#include "examples/BindingDemo.h"

#include <functional>
#include <vector>

#include "data/FMX.VKOZRLDataBinding.h"
#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "platform/data/SQLiteDataSet.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Forms.h"
#include "rtl/Utf8.h"

namespace vkozrl::gallery {

namespace {

using rtl::Integer;
using rtl::String;

void PaintText(fmx::TCanvas& ACanvas, const rtl::TRectF& ARect, const String& AText, fmx::TTextAlign AAlign) {
  ACanvas.Fill.Color = fmx::TAlphaColors::Black;
  ACanvas.Font.SetSize(11);
  fmx::TTextOptions options;
  options.HorzAlign = AAlign;
  options.VertAlign = fmx::TTextAlign::Center;
  ACanvas.FillText(ARect, AText, options, 1);
}

// A titled text line; a change of its text (typed or bound) is reported through OnChange.
class TDemoText : public fmx::TControl {
  RTL_CLASS(TDemoText, fmx::TControl)

 public:
  static void PublishProperties(rtl::TPublisher<TDemoText>& P) {
    P.Property(u"Text", &TDemoText::FText, &TDemoText::SetText);
  }
  void SetText(const String& Value) {
    if (FText == Value) return;
    FText = Value;
    Repaint();
    if (FOnChange) FOnChange();
  }
  void SetOnChange(std::function<void()> Value) { FOnChange = std::move(Value); }
  String Title;

 protected:
  TDemoText() = default;
  void Paint(fmx::TCanvas& ACanvas) override {
    const rtl::TRectF r = LocalRect();
    ACanvas.Fill.Color = 0xFFFFFFFF;
    ACanvas.FillRect(r, 3, 3, fmx::AllCorners, 1);
    PaintText(ACanvas, rtl::TRectF(r.Left + 6, r.Top, r.Left + 80, r.Bottom), Title, fmx::TTextAlign::Leading);
    PaintText(ACanvas, rtl::TRectF(r.Left + 84, r.Top, r.Right - 6, r.Bottom), FText, fmx::TTextAlign::Leading);
  }

 private:
  String FText;
  std::function<void()> FOnChange;
};

// A colour swatch bound to a colour text field.
class TDemoSwatch : public fmx::TControl {
  RTL_CLASS(TDemoSwatch, fmx::TControl)

 public:
  static void PublishProperties(rtl::TPublisher<TDemoSwatch>& P) {
    P.Property(u"Color", &TDemoSwatch::FColor, &TDemoSwatch::FColor, AlphaColorTypeInfo());
  }

 protected:
  TDemoSwatch() = default;
  void Paint(fmx::TCanvas& ACanvas) override {
    ACanvas.Fill.Color = FColor;
    ACanvas.FillRect(LocalRect(), 3, 3, fmx::AllCorners, 1);
  }

 private:
  TAlphaColor FColor = 0;
};

// A grid-like control: the binder fills its headers and cells and moves its selection.
class TDemoGrid : public fmx::TControl, public IVKOZRLDataBinderGrid, public IVKOZRLDataBinderSelection {
  RTL_CLASS(TDemoGrid, fmx::TControl)
  RTL_INTERFACES(fmx::TControl, IVKOZRLDataBinderBase, IVKOZRLDataBinderGrid, IVKOZRLDataBinderSelection)

 public:
  void BeginDataUpdate() override { BeginUpdate(); }
  void EndDataUpdate() override { EndUpdate(); }
  void SetDataColumnCount(Integer ACount) override { FHeaders.resize(static_cast<size_t>(ACount)); }
  void SetDataRowCount(Integer ACount) override { FCells.resize(static_cast<size_t>(ACount)); }
  void ClearData() override {
    FHeaders.clear();
    FCells.clear();
  }
  Integer GetDataRowCount() override { return static_cast<Integer>(FCells.size()); }
  void SetDataCell(Integer AColumn, Integer ARow, const String& AText) override {
    if (FCells.size() <= static_cast<size_t>(ARow)) FCells.resize(static_cast<size_t>(ARow) + 1);
    auto& row = FCells[static_cast<size_t>(ARow)];
    if (row.size() <= static_cast<size_t>(AColumn)) row.resize(static_cast<size_t>(AColumn) + 1);
    row[static_cast<size_t>(AColumn)] = AText;
  }
  void SetDataColumnHeader(Integer AColumn, const String& AText) override {
    FHeaders[static_cast<size_t>(AColumn)] = AText;
  }
  void InsertDataRow(Integer AIndex) override { FCells.insert(FCells.begin() + AIndex, std::vector<String>()); }
  Integer GetDataActiveIndex() override { return FActive; }
  void SetDataActiveIndex(Integer AIndex) override {
    FActive = AIndex;
    Repaint();
  }

 protected:
  TDemoGrid() = default;
  void Paint(fmx::TCanvas& ACanvas) override {
    const rtl::TRectF r = LocalRect();
    ACanvas.Fill.Color = 0xFFFFFFFF;
    ACanvas.FillRect(r, 0, 0, fmx::AllCorners, 1);
    if (FHeaders.empty()) return;
    const rtl::Single width = r.Width() / static_cast<rtl::Single>(FHeaders.size()), height = 18;
    const auto paintRow = [&](size_t ARow, const std::vector<String>& ATexts, fmx::TAlphaColor ABack) {
      const rtl::Single top = r.Top + height * static_cast<rtl::Single>(ARow);
      ACanvas.Fill.Color = ABack;
      ACanvas.FillRect(rtl::TRectF(r.Left, top, r.Right, top + height), 0, 0, fmx::AllCorners, 1);
      for (size_t c = 0; c < ATexts.size(); ++c) {
        const rtl::Single left = r.Left + width * static_cast<rtl::Single>(c);
        PaintText(ACanvas, rtl::TRectF(left + 4, top, left + width - 2, top + height), ATexts[c],
                  fmx::TTextAlign::Leading);
      }
    };
    paintRow(0, FHeaders, 0xFFDCDCDC);
    for (size_t row = 0; row < FCells.size(); ++row)
      paintRow(row + 1, FCells[row], static_cast<Integer>(row) == FActive ? 0xFFADD8E6 : 0xFFFFFFFF);
  }

 private:
  std::vector<String> FHeaders;
  std::vector<std::vector<String>> FCells;
  Integer FActive = -1;
};

template <class T>
T* AddControl(fmx::TForm& AForm, rtl::Single ATop, rtl::Single AHeight) {
  T* control = rtl::New<T>(&AForm);
  control->SetParent(&AForm);
  control->SetBounds(8, ATop, kBindingDemoWidth - 16, AHeight);
  return control;
}

void CreatePeople(db::TSQLiteConnection& AConnection) {
  AConnection.ExecSQL(u"CREATE TABLE people(name TEXT, age INTEGER, color TEXT)");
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
    AConnection.ExecSQL(u"INSERT INTO people(name, age, color) VALUES (?, ?, ?)",
                        {db::Variant(row.Name), db::Variant(row.Age), db::Variant(row.Color)});
}

}  // namespace

TBindingDemoOutput RunBindingDemo(const std::filesystem::path& AFolder) {
  TBindingDemoOutput output;
  output.DatabaseFile = AFolder / "people.sqlite";
  std::filesystem::remove(output.DatabaseFile);

  std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  form->SetBounds(0, 0, kBindingDemoWidth, kBindingDemoHeight);
  form->Fill().Color = 0xFFF5F5F5;
  auto* connection = rtl::New<db::TSQLiteConnection>(form.get());
  connection->Open(rtl::Utf8ToString(output.DatabaseFile.string()), true);
  CreatePeople(*connection);
  auto* people = rtl::New<db::TSQLiteDataSet>(form.get());
  people->SetConnection(connection);
  people->SetTableName(u"people");
  people->Open();
  auto* source = rtl::New<db::TDataSource>(form.get());
  source->SetDataSet(people);

  auto* nameEdit = AddControl<TDemoText>(*form, 8, 24);
  nameEdit->Title = u"Name";
  auto* summary = AddControl<TDemoText>(*form, 38, 24);
  summary->Title = u"Summary";
  auto* swatch = AddControl<TDemoSwatch>(*form, 68, 12);
  auto* grid = AddControl<TDemoGrid>(*form, 88, kBindingDemoHeight - 96);

  auto* binder = rtl::New<TVKOZRLDataBinder>(form.get());
  TVKOZRLDataBinderItem* name = binder->ConnectSingle(nameEdit, source, u"Text", u"name");
  binder->ConnectSingleHTMLTemplate(summary, source, u"Text", u"<#name>, <#age> years");
  binder->ConnectSingle(swatch, source, u"Color", u"color");
  binder->ConnectGrid(grid, source);
  binder->SetActive(true);
  // What a text editor does when its user types: hand the new value to its binding.
  nameEdit->SetOnChange([name] { name->WriteValueToField(); });

  people->Next();
  name->DataSetEdit();
  nameEdit->SetText(kBindingDemoEditedName);
  name->DataSetPost();

  output.Picture = std::make_unique<fmx::TBitmap>(kBindingDemoWidth, kBindingDemoHeight);
  form->PaintTo(*output.Picture->Canvas(), rtl::TRectF(0, 0, kBindingDemoWidth, kBindingDemoHeight));
  return output;
}

}  // namespace vkozrl::gallery
