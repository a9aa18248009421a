/*
 * Bindable demo controls that paint themselves from plain fields: a titled text line, a colour
 * swatch, a list of lines, a grid-like control that the data binder fills through its grid and
 * selection interfaces, and a table built of owned collections. Each control publishes the
 * properties a binding reads and writes, and every Paint draws its text through PaintText.
 * TDemoText reports its text changes through a callback so a binding can write them back.
 * TDemoGrid keeps headers and cells as string vectors that the binder resizes and fills.
 * TDemoTable holds its columns and rows as TDemoCells collections, and each row carries its own
 * TDemoCells of cells.
 */
#pragma once
// The bindable controls of the binding demos and the table they show: a titled text, a colour
// swatch, a list of lines, a table with columns and a grid-like control.
#include <filesystem>
#include <functional>
#include <vector>

#include "data/FMX.VKOZRLDataBinding.h"
#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "platform/data/SQLiteDataSet.h"
#include "platform/ui/Canvas.h"
#include "rtl/StringList.h"

namespace vkozrl::gallery {

using rtl::Integer;
using rtl::String;

// Replaces AFile by a database with the table people(name, age, color) of five records and
// opens it: a connection, the table's dataset and the returned data source, all AOwner's.
// Raises db::EDatabaseError when the file cannot be written.
db::TDataSource* OpenBindingDemoPeople(rtl::TComponent& AOwner, const std::filesystem::path& AFile);

// Draws AText in black at size 11, centred vertically in ARect, aligned horizontally by AAlign and
// at full opacity. It overwrites the caller's Fill colour, so each Paint sets its own colour again
// before it fills a background.
inline void PaintText(fmx::TCanvas& ACanvas, const rtl::TRectF& ARect, const String& AText, fmx::TTextAlign AAlign) {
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
  // Text is published with SetText as its writer, so a value stored through the property takes the
  // same path as a direct call: a repaint, then OnChange.
  static void PublishProperties(rtl::TPublisher<TDemoText>& P) {
    P.Property(u"Text", &TDemoText::FText, &TDemoText::SetText);
  }
  void SetText(const String& Value) {
    // An unchanged value stops here, with no repaint and no OnChange, so a control is never
    // reported back for a value it already shows.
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
    // The title takes a fixed band from 6 to 80 pixels and the text starts at 84; in a control 344
    // wide the text runs from 84 to 338.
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
    // The publisher reads and writes FColor directly, with AlphaColorTypeInfo describing the value
    // as an alpha colour.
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
  // The column count fixes the number of headers; SetDataColumnHeader indexes this vector without
  // growing it, so the count is set before any header.
  void SetDataColumnCount(Integer ACount) override { FHeaders.resize(static_cast<size_t>(ACount)); }
  void SetDataRowCount(Integer ACount) override { FCells.resize(static_cast<size_t>(ACount)); }
  void ClearData() override {
    FHeaders.clear();
    FCells.clear();
  }
  Integer GetDataRowCount() override { return static_cast<Integer>(FCells.size()); }
  // Grows the rows and the row as needed, so cells can arrive in any order; a row whose first cell
  // set is column 2 has three entries, the first two empty.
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
  // FActive starts at -1, which matches no row, so nothing is highlighted until the binder sets an
  // index.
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
    // Columns share the width equally: 344 pixels over three headers gives about 114.7 each, and
    // every row is 18 high.
    const rtl::Single width = r.Width() / static_cast<rtl::Single>(FHeaders.size()), height = 18;
    const auto paintRow = [&](size_t ARow, const std::vector<String>& ATexts, fmx::TAlphaColor ABack) {
      // Row 0 is the header band, so data row i is drawn at slot i + 1; the second record (row 1)
      // starts 36 pixels below the top.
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
    // The row whose index equals FActive gets the light blue background and all others get white.
    for (size_t row = 0; row < FCells.size(); ++row)
      paintRow(row + 1, FCells[row], static_cast<Integer>(row) == FActive ? 0xFFADD8E6 : 0xFFFFFFFF);
  }

 private:
  std::vector<String> FHeaders;
  std::vector<std::vector<String>> FCells;
  Integer FActive = -1;
};

// A list of lines, each drawn on a row of its own.
class TDemoList : public fmx::TControl {
  RTL_CLASS(TDemoList, fmx::TControl)

 public:
  // The list owns FLines, which is made with the object and freed here.
  ~TDemoList() override { delete FLines; }
  static void PublishProperties(rtl::TPublisher<TDemoList>& P) {
    // Lines is published with a reader only: it hands out the string list itself as an object, and
    // there is no writer.
    P.Property(
        u"Lines", [](TDemoList& L) { return static_cast<rtl::TObject*>(L.FLines); }, nullptr);
  }
  rtl::TStringList* Lines() const { return FLines; }

 protected:
  TDemoList() = default;
  void Paint(fmx::TCanvas& ACanvas) override {
    const rtl::TRectF r = LocalRect();
    ACanvas.Fill.Color = 0xFFFFFFFF;
    ACanvas.FillRect(r, 3, 3, fmx::AllCorners, 1);
    for (Integer i = 0; i < FLines->Count(); ++i) {
      // Each line takes a 16-pixel row starting 2 pixels below the top; the line at index 3 spans
      // 50 to 66.
      const rtl::Single top = r.Top + 2 + 16 * rtl::Single(i);
      PaintText(ACanvas, rtl::TRectF(r.Left + 6, top, r.Right - 6, top + 16), FLines->Strings(i),
                fmx::TTextAlign::Leading);
    }
  }

 private:
  rtl::TStringList* FLines = new rtl::TStringList;
};

// A cell of the table: a text.
class TDemoCell : public rtl::TCollectionItem {
  RTL_CLASS(TDemoCell, rtl::TCollectionItem)

 public:
  static void PublishProperties(rtl::TPublisher<TDemoCell>& P) {
    P.Property(u"Text", &TDemoCell::Text, &TDemoCell::Text);
  }
  String Text;

 protected:
  TDemoCell() = default;
};

// The collection type both for a row's cells and for the table's columns and rows; the item class
// passed when it is created decides which items it makes.
class TDemoCells : public rtl::TOwnedCollection {
  RTL_CLASS(TDemoCells, rtl::TOwnedCollection)

 protected:
  TDemoCells() = default;
};

// A row of the table: its cells, one per column.
class TDemoTableRow : public rtl::TCollectionItem {
  RTL_CLASS(TDemoTableRow, rtl::TCollectionItem)

 public:
  ~TDemoTableRow() override { delete Cells; }
  static void PublishProperties(rtl::TPublisher<TDemoTableRow>& P) {
    P.Property(u"Cells", &TDemoTableRow::Cells, nullptr);
  }
  TDemoCells* Cells = nullptr;

 protected:
  TDemoTableRow() = default;
  using inherited::Create;
  void Create(rtl::TCollection* Collection) override {
    inherited::Create(Collection);
    // The cells are made after the inherited Create, owned by this row and holding TDemoCell
    // items; the destructor frees them.
    Cells = rtl::New<TDemoCells>(this, TDemoCell::Class());
  }
};

// A table of columns (each a header text) and rows of cells.
class TDemoTable : public fmx::TControl {
  RTL_CLASS(TDemoTable, fmx::TControl)

 public:
  ~TDemoTable() override {
    delete FColumns;
    delete FRows;
  }
  static void PublishProperties(rtl::TPublisher<TDemoTable>& P) {
    P.Property(u"Columns", &TDemoTable::FColumns, nullptr);
    P.Property(u"Rows", &TDemoTable::FRows, nullptr);
  }

 protected:
  TDemoTable() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override {
    inherited::Create(AOwner);
    // Columns hold TDemoCell header texts and rows hold TDemoTableRow items, each with its own
    // cells; Paint relies on this split when it casts the items.
    FColumns = rtl::New<TDemoCells>(this, TDemoCell::Class());
    FRows = rtl::New<TDemoCells>(this, TDemoTableRow::Class());
  }
  void Paint(fmx::TCanvas& ACanvas) override {
    const rtl::TRectF r = LocalRect();
    ACanvas.Fill.Color = 0xFFFFFFFF;
    ACanvas.FillRect(r, 0, 0, fmx::AllCorners, 1);
    if (FColumns->Count() == 0) return;
    // Columns share the width equally by column count and each band is 16 high: the header sits at
    // the top and row i sits 16 × (i + 1) below it.
    const rtl::Single width = r.Width() / rtl::Single(FColumns->Count()), height = 16;
    ACanvas.Fill.Color = 0xFFDCDCDC;
    ACanvas.FillRect(rtl::TRectF(r.Left, r.Top, r.Right, r.Top + height), 0, 0, fmx::AllCorners, 1);
    const auto paintCells = [&](const rtl::TCollection& ACells, rtl::Single ATop) {
      // Cells are placed by their index within the row, one per column slot from the left.
      for (Integer c = 0; c < ACells.Count(); ++c) {
        const rtl::Single left = r.Left + width * rtl::Single(c);
        PaintText(ACanvas, rtl::TRectF(left + 4, ATop, left + width - 2, ATop + height),
                  rtl::As<TDemoCell>(ACells.Items(c))->Text, fmx::TTextAlign::Leading);
      }
    };
    paintCells(*FColumns, r.Top);
    for (Integer i = 0; i < FRows->Count(); ++i)
      paintCells(*rtl::As<TDemoTableRow>(FRows->Items(i))->Cells, r.Top + height * rtl::Single(i + 1));
  }

 private:
  TDemoCells* FColumns = nullptr;
  TDemoCells* FRows = nullptr;
};

}  // namespace vkozrl::gallery
