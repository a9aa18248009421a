// The binding editor's diagram: the layout of the boxes (BuildItem), the drawing pass
// (DoAfterDraw), the edit-mode editors over the boxes (FillEditControls) and their lists.
#include <algorithm>
#include <utility>

#include "data-editors/FMX.VKOZRLDataBindingEditor.h"
#include "editors/FMX.VKOZRLEditorsTools.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "persistence/FMX.VKOZRLPersistence.h"
#include "platform/ui/Bitmap.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"
#include "rtl/ValueScope.h"

namespace vkozrl {

namespace {

using rtl::Integer;
using rtl::Single;
using rtl::String;

// Caption of the Edit button while edit mode is open. FillEditControls sets it, through
// TranslateTextEx, each time it fills the lists, and puts the view caption back when edit mode
// ends.
const char16_t* const sVKOZRLDataBindingEditorCloseEditMode = u"&Close Edit Mode";

// Rounds to a whole number and returns it as a Single, so scaled sizes and control bounds fall on
// whole pixels, e.g. 11 * 1.25 = 13.75 becomes 14.
Single R(double AValue) { return Single(rtl::Round(AValue)); }

// Vertical centre of a box, where the diagram's connector lines meet it; e.g. Top 10 and Bottom 30
// give 20.
Single Mid(const TRectF& B) { return B.Top + (B.Bottom - B.Top) / 2; }

// "ALabel: AValue", or "ALabel: [Not bound]" for an empty value.
String BoxText(const String& ALabel, const String& AValue) {
  // The ": " between label and value is what drawSplittedText splits on later to draw the value on
  // its own chip.
  return ALabel + u": " + (AValue.empty() ? String(u"[Not bound]") : AValue);
}

// A field box's text: the field name, else the HTML template.
String FieldText(const String& AFieldName, const String& AHTMLTemplate) {
  // The template is shown only when there is no field name, so a field name wins when both are
  // set; both empty gives "Field name: [Not bound]".
  if (AFieldName.empty() && !AHTMLTemplate.empty()) return u"HTML template: " + AHTMLTemplate;
  return BoxText(u"Field name", AFieldName);
}

// Measures box texts with the diagram's font.
class TBoxMeasure {
 public:
  // Only CalculateText is used, so a 1x1 canvas is enough. The scene stays open until the
  // destructor ends it. The font gets the same height value DoAfterDraw sets, so the measured
  // boxes fit the drawn text.
  explicit TBoxMeasure(Single AScale)
      : FGraphics(TVKOZRLGraphicsClass(TVKOZRLGraphics::Class()).CreateBitmapCanvas(1, 1, false, true)) {
    FGraphics->BeginScene();
    FGraphics->Font()->SetHeight(Integer(R(-11 * AScale)));
  }
  ~TBoxMeasure() { FGraphics->EndScene(); }
  TBoxMeasure(const TBoxMeasure&) = delete;
  TBoxMeasure& operator=(const TBoxMeasure&) = delete;

  // The box of AText with its top-left corner at (AX, AY).
  TRectF Box(const String& AText, Single AX, Single AY) {
    // Each box is the text's measured size plus 6 of padding; e.g. a 120x14 text at (60, 50) gives
    // the box (60, 50, 186, 70).
    const TRectF size = FGraphics->CalculateText(AText, TRectF(0, 0, 400, 10000), true, false);
    return TRectF(AX, AY, AX + size.Width() + 6, AY + size.Height() + 6);
  }

 private:
  std::unique_ptr<TVKOZRLGraphics> FGraphics;
};

// Puts AControl on AParent, or takes it off (hides it); a control already in place stays, so
// the one the user types in keeps the focus.
void ShowOn(fmx::TControl* AControl, fmx::TFmxObject* AParent, bool AShow) {
  if (AShow && AControl->Parent() != AParent) AControl->SetParent(AParent);
  // Hiding takes the control off whatever parent it has, not only AParent.
  if (!AShow && AControl->Parent()) AControl->SetParent(nullptr);
}

void PlaceOver(fmx::TControl* AControl, const TRectF& ARect) {
  // Left, top, width and height are rounded one by one, so the control lands on whole pixels over
  // the box.
  AControl->SetBounds(R(ARect.Left), R(ARect.Top), R(ARect.Width()), R(ARect.Height()));
}

void CopyLines(const rtl::TStrings& ALines, fmx::TComboBox* ACombo) {
  // Each line is added together with its object, so a combo entry keeps the component or data
  // source it names.
  for (Integer i = 0; i < ALines.Count(); ++i) ACombo->AddItem(ALines.Strings(i), ALines.Objects(i));
}

}  // namespace

// Empties the six parallel sub-row arrays, then frees every sub combo box that FPreview owns; the
// combos the arrays pointed to are among them. The loop runs backwards so that deleting one
// component does not shift the indexes still to visit.
void TVKOZRLDataBindingEditor::ClearSubRows() {
  FBuildItem.SubPropertyNamesRects.clear();
  FBuildItem.SubFieldNamesRects.clear();
  FBuildItem.SubPropertyNamesTexts.clear();
  FBuildItem.SubFieldNamesTexts.clear();
  FBuildItem.SubPropertyNamesCombos.clear();
  FBuildItem.SubFieldNamesCombos.clear();
  if (!FPreview) return;
  for (Integer i = FPreview->ComponentCount() - 1; i >= 0; --i)
    if (rtl::Is<TVKOZRLDataBindingEditorComboBoxSub>(FPreview->Components(i))) delete FPreview->Components(i);
}

// Lays out the boxes of the list's selected item in FBuildItem, keeps or rebuilds its sub rows,
// sets the top controls from the item, then refreshes the screenshot and repaints. ACreateCombos
// forces the sub rows to be rebuilt.
void TVKOZRLDataBindingEditor::BuildItem(bool ACreateCombos) {
  if (!FPreview || !FListBox) return;
  TVKOZRLDataBindingEditorBuildItem& b = FBuildItem;
  // Kept so the code can tell whether the selection moved to another item since the last layout.
  TVKOZRLDataBinderItem* previous = b.Item;
  b.BindComponentRect = b.FieldNameRect = b.PropertyNameRect = b.ColumnsPropertyNameRect =
      b.ColumnsSubPropertyNameRect = EmptyRect();
  b.BindComponentText = b.FieldNameText = b.PropertyNameText = b.ColumnsPropertyNameText =
      b.ColumnsSubPropertyNameText = String();
  // Stays null until the item's boxes are laid out below; while the top controls are being set,
  // DoActiveChanged therefore finds no item and writes nothing back.
  b.Item = nullptr;

  const Integer i = FListBox->ItemIndex();
  TVKOZRLDataBinderItem* bi =
      i >= 0 && i < FListBox->ItemCount() ? rtl::AsOrNil<TVKOZRLDataBinderItem>(FListBox->Item(i)->Data()) : nullptr;
  // Sub rows and their combo boxes belong to one item with a fixed number of sub-names: any
  // other item, count or a grid (which shows none) starts them afresh, so no row outlives
  // the entry it edits.
  const bool rebuild = ACreateCombos || bi != previous || !bi || bi->BindType() == dbbtGrid ||
                       Integer(b.SubFieldNamesRects.size()) != bi->SubFieldNames()->Count() ||
                       Integer(b.SubPropertyNamesRects.size()) != bi->SubPropertyNames()->Count();
  if (rebuild) ClearSubRows();
  // The flag stays set until FillEditControls consumes it, so new sub combos still get their lists
  // even when a later call asks for no fill.
  FSubRowsNew = FSubRowsNew || (rebuild && bi);

  if (bi) {
    // While this is true, the change events that the three top controls fire go back through
    // ChangeItem and return early; the scope sets it back to false on exit.
    const rtl::TRestoreScope unblock([this] { FBlockChange = false; });
    FBlockChange = true;
    FCheckBoxActive->SetIsChecked(bi->Active());
    FComboBoxBindType->SetItemIndex(Integer(bi->BindType()));
    Integer source = 0;
    for (Integer line = 0; line < FComboBoxDataSource->Count(); ++line)
      if (FComboBoxDataSource->Objects(line) == bi->GetDataSource()) {
        source = line;
        break;
      }
    FComboBoxDataSource->SetItemIndex(source);
  }
  if (bi) {
    TBoxMeasure measure(Scale());
    if (!bi->Object()) {
      b.BindComponentText = u"Bind component not assigned!";
    } else {
      auto* component = rtl::AsOrNil<rtl::TComponent>(bi->Object());
      b.BindComponentText = u"Bind component: " +
                            (component && !component->Name().empty() ? component->Name() : bi->Object()->ClassName());
    }
    // The bind component box sits at a fixed (20, 10); the other boxes are placed relative to it
    // and to each other.
    b.BindComponentRect = measure.Box(b.BindComponentText, 20, 10);
    b.Item = bi;
    const TVKOZRLDataBinderBindType type = bi->BindType();
    // A grid item gets only the bind component box; every other box rectangle stays empty.
    if (type != dbbtGrid) {
      Single x = 60, y = 50;
      b.FieldNameText = FieldText(bi->FieldName(), bi->HTMLTemplate());
      b.FieldNameRect = measure.Box(b.FieldNameText, x, y);
      b.ColumnsPropertyNameText = BoxText(u"Columns property name", bi->ColumnsPropertyName());
      // Placed at the same spot as the field box, (60, 50); DoAfterDraw draws only one of the two
      // for any bind type (the field box for single value and list, this one for column list).
      b.ColumnsPropertyNameRect = measure.Box(b.ColumnsPropertyNameText, x, y);
      b.ColumnsSubPropertyNameText = BoxText(u"Columns sub property name", bi->ColumnsSubPropertyName());
      const TRectF cp = b.ColumnsPropertyNameRect;
      TRectF csp = measure.Box(b.ColumnsSubPropertyNameText, 0, 0);
      // The box is first measured at the origin only to learn its height. It is then placed 20 to
      // the right of the columns property box and centred on its middle; e.g. a box 20 high at y
      // 50 and a box 14 high give y = 50 + 10 - 7 = 53.
      b.ColumnsSubPropertyNameRect =
          measure.Box(b.ColumnsSubPropertyNameText, cp.Right + 20, y + cp.Height() / 2 - csp.Height() / 2);
      b.PropertyNameText =
          BoxText(type == dbbtSingleValue ? u"Property name" : u"List property name", bi->PropertyName());
      // A column list puts the property box under the columns sub property box at x 60. Other
      // types put it 20 to the right of the field box, centred on it, and the sub rows then start
      // at its left edge (x).
      if (type == dbbtColumnList) {
        b.PropertyNameRect = measure.Box(b.PropertyNameText, x, b.ColumnsSubPropertyNameRect.Bottom + 10);
      } else {
        const TRectF fn = b.FieldNameRect;
        const TRectF pn = measure.Box(b.PropertyNameText, 0, 0);
        b.PropertyNameRect = measure.Box(b.PropertyNameText, fn.Right + 20, y + fn.Height() / 2 - pn.Height() / 2);
        x = b.PropertyNameRect.Left;
      }

      // One row of sub-names: its text, box and (new or kept) combo box.
      const auto row = [&](TVKOZRLDataBindingStringArray& ATexts, TVKOZRLDataBindingTRectFArray& ARects,
                           TVKOZRLDataBindingTComboArray& ACombos, Integer AIndex, const String& AText, Single AX,
                           Single AY, void (TVKOZRLDataBindingEditor::*AHandler)(rtl::TObject*)) {
        const TRectF box = measure.Box(AText, AX, AY);
        if (rebuild) {
          ATexts.push_back(AText);
          ARects.push_back(box);
          auto* combo = rtl::New<TVKOZRLDataBindingEditorComboBoxSub>(FPreview);
          combo->SetOnChange([this, AHandler](rtl::TObject* Sender) { (this->*AHandler)(Sender); });
          ACombos.push_back(combo);
        } else {
          ATexts[size_t(AIndex)] = AText;
          ARects[size_t(AIndex)] = box;
        }
        TVKOZRLDataBindingEditorComboBoxSub* combo = ACombos[size_t(AIndex)];
        combo->SetTag(AIndex);
        PlaceOver(combo, box);
        return box;
      };
      // Both sub-row columns start 50 below the property box; sub field names fill the left
      // column.
      y = b.PropertyNameRect.Bottom + 50;
      Single widest = 0;
      TVKOZRLDataBinderFieldNames* fields = bi->SubFieldNames();
      for (Integer k = 0; k < fields->Count(); ++k) {
        const TVKOZRLDataBinderFieldName* entry = fields->GetItemEx(k);
        const TRectF box = row(b.SubFieldNamesTexts, b.SubFieldNamesRects, b.SubFieldNamesCombos, k,
                               FieldText(entry->Value(), entry->HTMLTemplate()), x, y,
                               &TVKOZRLDataBindingEditor::DoComboSubFieldChanged);
        widest = std::max(widest, box.Width());
        y += box.Height() + 10;
      }
      // The property column starts past the widest field row plus a 20 gap; with no field rows it
      // starts at x itself.
      if (widest > 0) widest += 20;
      // Reset so the property column starts at the same height as the field column.
      y = b.PropertyNameRect.Bottom + 50;
      TVKOZRLDataBinderPropertyNames* properties = bi->SubPropertyNames();
      for (Integer k = 0; k < properties->Count(); ++k) {
        const TRectF box = row(b.SubPropertyNamesTexts, b.SubPropertyNamesRects, b.SubPropertyNamesCombos, k,
                               BoxText(u"Property name", properties->GetItemEx(k)->Value()), x + widest, y,
                               &TVKOZRLDataBindingEditor::DoComboSubPropertyChanged);
        y += box.Height() + 10;
      }
    }
  }
  // Runs even when no item is selected; in that case it only drops the old picture.
  MakeComponentScreenShot();
  FPreview->Repaint();
}

void TVKOZRLDataBindingEditor::MakeComponentScreenShot() {
  // Cleared first, so that no item, or an object that is not a control, leaves no picture from an
  // earlier item.
  FCachedComponentScreenShot.reset();
  auto* control = FBuildItem.Item ? rtl::AsOrNil<fmx::TControl>(FBuildItem.Item->Object()) : nullptr;
  if (!control) return;
  FCachedComponentScreenShot = control->MakeScreenshot();
  // A control without area has no picture to show.
  if (FCachedComponentScreenShot && FCachedComponentScreenShot->IsEmpty()) FCachedComponentScreenShot.reset();
}

void TVKOZRLDataBindingEditor::DoAfterDraw(rtl::TObject*, TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
  const TVKOZRLDataBindingEditorBuildItem& b = FBuildItem;
  if (!b.Item) return;
  const Single s = Scale();
  // Scaled gap of 10, used for the connector spine's offset, the spacing below the lowest box and
  // the preview frame.
  const Single d = R(10 * s);
  const bool view = FMode == dbemView;
  AGraphics->Font()->SetHeight(Integer(R(-11 * s)));
  AGraphics->SetStrokeColor(kAccentColor);
  AGraphics->SetFillColor(kAccentColor);
  AGraphics->SetFontColor(kAccentColor);
  AGraphics->SetStrokeKind(gskSolid);
  AGraphics->SetFillKind(gfkNone);

  const auto line = [&](Single AX1, Single AY1, Single AX2, Single AY2) {
    AGraphics->DrawLine(TPointF(AX1, AY1), TPointF(AX2, AY2), gcpmNone, gcpmNone);
  };
  const auto drawText = [&](const TRectF& ARect, const String& AText) {
    AGraphics->DrawText(ARect, AText, true, gtaCenter, gtaCenter, gttNone, 0, -1, -1, false, false, 0, 0);
  };
  // A label and its value: the label in the accent colour, the value white on a chip; an HTML
  // template whole, its tags as written.
  const auto drawSplittedText = [&](const TRectF& ARect, const String& AText) {
    if (TVKOZRLUtils::IsHTML(AText)) {
      drawText(ARect, AText);
      return;
    }
    const TAlphaColor fontColor = AGraphics->Font()->Color();
    const TVKOZRLGraphicsFillKind fillKind = AGraphics->Fill()->Kind();
    rtl::TStringList parts;
    TVKOZRLUtils::Split(u':', AText, parts, false);
    // Six scaled pixels of padding shared among the parts; e.g. two parts at scale 1 get 3 each.
    // The max guards against division by zero when the split gives no parts.
    const Single pad = R(6 * s) / Single(std::max<Integer>(parts.Count(), 1));
    Single x = ARect.Left;
    for (Integer k = 0; k < parts.Count(); ++k) {
      const String part = parts.Strings(k);
      const TRectF size = AGraphics->CalculateText(part, TRectF(0, 0, 10000, 10000), false, false);
      // Each part's cell is its text width plus the padding. Parts after the first get a solid
      // chip in the accent fill colour, widened by one more pad, with white text.
      const TRectF r(x, ARect.Top, x + size.Width() + pad, ARect.Bottom);
      if (k >= 1) {
        AGraphics->SetFillKind(gfkSolid);
        AGraphics->DrawRectangle(TRectF(r.Left, r.Top, r.Right + pad, r.Bottom), gcrmNone);
        AGraphics->SetFontColor(0xFFFFFFFF);
      }
      drawText(r, part);
      x = r.Right + pad;
    }
    // Both are put back, so later boxes are drawn again as accent outlines with accent text.
    AGraphics->SetFontColor(fontColor);
    AGraphics->SetFillKind(fillKind);
  };
  const auto box = [&](const TRectF& ARect, const String& AText) {
    if (!view) return;  // the edit mode's combo boxes cover the boxes
    AGraphics->DrawRectangle(ARect, gcrmNone);
    drawSplittedText(ARect, AText);
  };

  const TRectF &bc = b.BindComponentRect, &fn = b.FieldNameRect, &pn = b.PropertyNameRect,
               &cp = b.ColumnsPropertyNameRect, &csp = b.ColumnsSubPropertyNameRect;
  const TVKOZRLDataBinderBindType type = b.Item->BindType();
  // Bottom of everything drawn so far; the live preview frame starts below it.
  Single lowest = 0;
  // The vertical spine runs a scaled 10 to the left of the bind component box.
  const Single x = bc.Left - d;
  switch (type) {
    case dbbtGrid:
      box(bc, b.BindComponentText);
      lowest = bc.Bottom;
      break;
    case dbbtSingleValue:
    case dbbtList:
      // Out from the bind component box's left middle to the spine, down the spine to the field
      // box's middle, into the field box, then from the field box's right edge to the property
      // box.
      line(bc.Left, Mid(bc), x, Mid(bc));
      line(x, Mid(bc), x, Mid(fn));
      line(x, Mid(fn), fn.Left, Mid(fn));
      line(fn.Right, Mid(fn), pn.Left, Mid(pn));
      box(bc, b.BindComponentText);
      box(fn, b.FieldNameText);
      box(pn, b.PropertyNameText);
      break;
    case dbbtColumnList:
      // From the spine, branches go to the columns property box and the property box, and the
      // columns property box links to its sub property box.
      line(bc.Left, Mid(bc), x, Mid(bc));
      line(x, Mid(bc), x, Mid(cp));
      line(x, Mid(bc), x, Mid(pn));
      line(x, Mid(bc), x, Mid(csp));
      line(x, Mid(cp), cp.Left, Mid(cp));
      line(x, Mid(pn), pn.Left, Mid(pn));
      line(cp.Right, Mid(cp), csp.Left, Mid(csp));
      box(bc, b.BindComponentText);
      box(cp, b.ColumnsPropertyNameText);
      box(csp, b.ColumnsSubPropertyNameText);
      box(pn, b.PropertyNameText);
      break;
  }

  // Also the floor for where the "Sub property names" heading goes when there are no field rows.
  Single rightmost = 40;
  for (size_t k = 0; k < b.SubFieldNamesRects.size(); ++k) {
    box(b.SubFieldNamesRects[k], b.SubFieldNamesTexts[k]);
    lowest = std::max(lowest, b.SubFieldNamesRects[k].Bottom);
    rightmost = std::max(rightmost, b.SubFieldNamesRects[k].Right);
  }
  const bool hasFields = !b.SubFieldNamesRects.empty(), hasProperties = !b.SubPropertyNamesRects.empty();
  // The bar joining the sub rows runs a scaled 30 below the property box's middle, and the
  // headings sit 5 above it.
  const Single yb = Mid(pn) + R(30 * s), headingY = Mid(pn) + R(25 * s);
  // The elbow from the property box down to the bar is drawn only for list and column list, even
  // though rows of a single value item are drawn too.
  if ((hasFields || hasProperties) && (type == dbbtList || type == dbbtColumnList)) {
    line(pn.Right, Mid(pn), pn.Right + d, Mid(pn));
    line(pn.Right + d, Mid(pn), pn.Right + d, yb);
  }
  if (hasFields) {
    const Single left = b.SubFieldNamesRects.front().Left;
    line(left, yb, std::max(pn.Right + d, rightmost), yb);
    AGraphics->DrawText(TPointF(left, headingY), u"Sub field names", 0, true, false, 0, 0);
  }
  if (hasProperties) {
    AGraphics->DrawText(TPointF(rightmost + R(20 * s), headingY), u"Sub property names", 0, true, false, 0, 0);
    // Reset so that after the loop it holds the right edge of the property rows, where the bar
    // ends.
    rightmost = 0;
    for (size_t k = 0; k < b.SubPropertyNamesRects.size(); ++k) {
      box(b.SubPropertyNamesRects[k], b.SubPropertyNamesTexts[k]);
      lowest = std::max(lowest, b.SubPropertyNamesRects[k].Bottom);
      rightmost = std::max(rightmost, b.SubPropertyNamesRects[k].Right);
    }
    line(pn.Left, yb, pn.Right + d, yb);
    line(pn.Right + d, yb, rightmost, yb);
  }

  // Single value and list items without rows leave lowest at 0, so the lower of the field and
  // property boxes is used.
  if (lowest == 0) lowest = std::max(fn.Bottom, pn.Bottom);
  const Single top = lowest + d;
  // The live preview shows only for a control whose screenshot is not empty.
  if (!rtl::Is<fmx::TControl>(b.Item->Object()) || !FCachedComponentScreenShot) return;
  // Spans the paint rect's width and runs down to a scaled 5 above its bottom, with a scaled 5 at
  // each side.
  TRectF frame(R(5 * s), top, ARect.Width() - R(5 * s), ARect.Height() - R(5 * s));
  AGraphics->SetStrokeKind(gskDot);
  AGraphics->DrawRectangle(frame, gcrmNone);
  TVKOZRLUtils::SetFontSize(*AGraphics->Font(), R(10 * s), 1);
  AGraphics->DrawText(TPointF(frame.Left + R(5 * s), frame.Top + R(5 * s)), u"Live Preview", 0, true, false, 0, 0);
  // Shrinks the frame by 5 at the sides and 20 at top and bottom, leaving room for the "Live
  // Preview" caption.
  InflateRectEx(frame, -R(5 * s), -R(20 * s));
  AGraphics->DrawBitmap(frame, FCachedComponentScreenShot.get(), true, false, true, false);
}

// Shows the edit controls that fit the mode and bind type, places the sub add and delete buttons,
// fills the lists when asked, then sets each combo's text and puts it over its box. FBlockChange
// is true for the whole call and gets its earlier value back on exit, so none of this is written
// to the item.
void TVKOZRLDataBindingEditor::FillEditControls(bool AFill) {
  if (!FPreview) return;
  const rtl::TValueScope<bool> block(FBlockChange, true);
  // New sub combo boxes need their lists, whatever the caller asked for (view mode fills
  // them when it turns into edit mode).
  const bool fill = std::exchange(FSubRowsNew, false) || AFill;
  TVKOZRLDataBinderItem* item = FBuildItem.Item;
  // Without an item there is nothing to edit: the window shows it as in view mode.
  const bool edit = FMode == dbemEdit && item;
  // The single value fallback only matters without an item, and then edit is false anyway.
  const TVKOZRLDataBinderBindType type = item ? item->BindType() : dbbtSingleValue;
  // names: the top name combos, for any non-grid item in edit mode. lists: the sub rows and their
  // add and delete buttons, for list and column list only.
  const bool names = edit && type != dbbtGrid, lists = names && (type == dbbtList || type == dbbtColumnList);
  const bool hasRows = !FBuildItem.SubFieldNamesCombos.empty() || !FBuildItem.SubPropertyNamesCombos.empty();
  ShowOn(FComboboxBindComponent, FPreview, edit);
  ShowOn(FComboBoxPropertyName, FPreview, names);
  ShowOn(FComboBoxFieldName, FPreview, names && (type == dbbtSingleValue || type == dbbtList));
  ShowOn(FComboBoxColumnsPropertyName, FPreview, names && type == dbbtColumnList);
  ShowOn(FComboBoxColumnsSubPropertyName, FPreview, names && type == dbbtColumnList);
  for (auto* combos : {&FBuildItem.SubFieldNamesCombos, &FBuildItem.SubPropertyNamesCombos})
    for (TVKOZRLDataBindingEditorComboBoxSub* combo : *combos) ShowOn(combo, FPreview, lists);
  ShowOn(FSubAdd, FPreview, lists);
  // The sub delete button appears only when there is a sub row to delete.
  ShowOn(FSubDelete, FPreview, lists && hasRows);
  if (!edit) {
    // Leaving edit mode only hides the editors and resets the caption; the lists are kept as they
    // are.
    FButtonEdit->SetText(TranslateTextEx(sVKOZRLDataBindingEditorEditMode));
    return;
  }
  // The sub add button sits 20 right of the last sub property row, else the last sub field row,
  // else the property box; the delete button sits a further 10 past it.
  const TRectF anchor = !FBuildItem.SubPropertyNamesRects.empty() ? FBuildItem.SubPropertyNamesRects.back()
                        : !FBuildItem.SubFieldNamesRects.empty()  ? FBuildItem.SubFieldNamesRects.back()
                                                                  : FBuildItem.PropertyNameRect;
  FSubAdd->SetPosition(TPointF(R(anchor.Right + 20), R(anchor.Top)));
  FSubDelete->SetPosition(TPointF(R(anchor.Right + 30 + FSubAdd->Width()), R(anchor.Top)));

  if (fill) {
    // The five top combos are cleared here; the sub combos are cleared one by one below.
    for (fmx::TComboBox* combo : {static_cast<fmx::TComboBox*>(FComboBoxPropertyName),
                                  static_cast<fmx::TComboBox*>(FComboBoxColumnsPropertyName),
                                  static_cast<fmx::TComboBox*>(FComboBoxColumnsSubPropertyName),
                                  static_cast<fmx::TComboBox*>(FComboBoxFieldName), FComboboxBindComponent})
      combo->Clear();
    FButtonEdit->SetText(TranslateTextEx(sVKOZRLDataBindingEditorCloseEditMode));
    if (fmx::TCustomForm* form = TVKOZRLUtils::GetOwnerForm(this)) {
      // The empty entry at index 0 stands for no bind component, which is why a match at component
      // i selects i + 1; with no owner form the list stays empty.
      FComboboxBindComponent->AddItem(u"");
      Integer selected = 0;
      for (Integer i = 0; i < form->ComponentCount(); ++i) {
        rtl::TComponent* component = form->Components(i);
        FComboboxBindComponent->AddItem(component->Name().empty() ? component->ClassName() : component->Name(),
                                        component);
        if (component == item->GetBindComponent()) selected = i + 1;
      }
      FComboboxBindComponent->SetItemIndex(selected);
    }
    rtl::TStringList work;
    rtl::TComponent* bound = item->GetBindComponent();
    // All the bound component's property names, after an empty choice; the same list feeds the
    // property name and columns property name combos.
    FillPropertyNames(bound, u"", work);
    work.Insert(0, u"");
    CopyLines(work, FComboBoxPropertyName);
    CopyLines(work, FComboBoxColumnsPropertyName);
    work.Clear();
    // The names under the item's property, for the sub property combos. Each combo gets its
    // sub-name back through SetText after its list is replaced.
    FillPropertyNames(bound, item->PropertyName(), work);
    work.Insert(0, u"");
    for (Integer k = 0; k < Integer(FBuildItem.SubPropertyNamesCombos.size()); ++k) {
      TVKOZRLDataBindingEditorComboBoxSub* combo = FBuildItem.SubPropertyNamesCombos[size_t(k)];
      combo->Clear();
      CopyLines(work, combo);
      combo->SetText(item->SubPropertyNames()->GetItemEx(k)->Value());
    }
    work.Clear();
    // The names under the columns property, for the columns sub property combo.
    FillPropertyNames(bound, item->ColumnsPropertyName(), work);
    work.Insert(0, u"");
    CopyLines(work, FComboBoxColumnsSubPropertyName);
    work.Clear();
    // The field names of the item's data source. The sub field combos get them without a leading
    // empty entry; the empty entry is inserted only after that loop, for the main field combo.
    FillFieldNames(item->GetDataSource(), work);
    for (Integer k = 0; k < Integer(FBuildItem.SubFieldNamesCombos.size()); ++k) {
      TVKOZRLDataBindingEditorComboBoxSub* combo = FBuildItem.SubFieldNamesCombos[size_t(k)];
      combo->Clear();
      CopyLines(work, combo);
      const TVKOZRLDataBinderFieldName* entry = item->SubFieldNames()->GetItemEx(k);
      // A sub-name's template, when it has one, is shown instead of its value.
      combo->SetText(entry->HTMLTemplate().empty() ? entry->Value() : entry->HTMLTemplate());
    }
    work.Insert(0, u"");
    CopyLines(work, FComboBoxFieldName);
  }

  // Set on every call, filled or not, so a value just changed through ChangeItem shows in its
  // combo.
  FComboBoxColumnsPropertyName->SetText(item->ColumnsPropertyName());
  FComboBoxColumnsSubPropertyName->SetText(item->ColumnsSubPropertyName());
  FComboBoxPropertyName->SetText(item->PropertyName());
  FComboBoxFieldName->SetText(item->HTMLTemplate().empty() ? item->FieldName() : item->HTMLTemplate());
  // Each combo is placed over the box BuildItem measured for it; a hidden combo's place does no
  // harm.
  PlaceOver(FComboboxBindComponent, FBuildItem.BindComponentRect);
  PlaceOver(FComboBoxFieldName, FBuildItem.FieldNameRect);
  PlaceOver(FComboBoxPropertyName, FBuildItem.PropertyNameRect);
  PlaceOver(FComboBoxColumnsPropertyName, FBuildItem.ColumnsPropertyNameRect);
  PlaceOver(FComboBoxColumnsSubPropertyName, FBuildItem.ColumnsSubPropertyNameRect);
}

// With an empty APropertyName, lists AObject's property names. Otherwise it finds the class-typed
// property of that name and lists the names of its value's properties, or, for a collection, those
// of an item of the collection's class. Nothing is added when no such property exists or its value
// is null.
void TVKOZRLDataBindingEditor::FillPropertyNames(rtl::TObject* AObject, const String& APropertyName,
                                                 rtl::TStrings& AList) {
  const auto addNames = [&AList](rtl::TObject* AFrom) {
    for (const rtl::TPropInfo* p : TVKOZRLDataBinder::GetPropertyList(AFrom))
      AList.Add(TVKOZRLPersistence::GetPropInfoName(p));
  };
  if (APropertyName.empty()) {
    addNames(AObject);
    return;
  }
  for (const rtl::TPropInfo* p : TVKOZRLDataBinder::GetPropertyList(AObject)) {
    if (TVKOZRLPersistence::GetPropInfoName(p) != APropertyName ||
        TVKOZRLPersistence::GetPropInfoType(p) != rtl::tkClass)
      continue;
    rtl::TObject* value = rtl::GetObjectProp(AObject, p);
    if (!value) continue;
    if (auto* collection = rtl::AsOrNil<rtl::TCollection>(value)) {
      // The names a row would have: an item of the collection's class that joins no collection.
      const std::unique_ptr<rtl::TCollectionItem> probe(
          collection->ItemClass().Create(static_cast<rtl::TCollection*>(nullptr)));
      addNames(probe.get());
    } else {
      addNames(value);
    }
    // The first matching property ends the search.
    return;
  }
}

void TVKOZRLDataBindingEditor::FillFieldNames(db::TDataSource* ADataSource, rtl::TStrings& AList) {
  // Without a data source or dataset the list stays as it is; in FillEditControls it is then
  // empty, so the field combo offers only the empty entry.
  if (ADataSource && ADataSource->DataSet()) ADataSource->DataSet()->GetFieldNames(&AList);
}

}  // namespace vkozrl
