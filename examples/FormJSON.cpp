/*
 * Defines a captioned card control and round-trips a form of such cards through one JSON document.
 * Saving walks the form's children recursively, keeping only library controls, and pairs each
 * control's own JSON from the persistence facade with the array of its children. Loading checks
 * the document's shape, creates each control from its registered "$type" class, parents it, lets
 * the persistence read it, and then descends into its children. PaintSideBySide puts two forms,
 * such as an original and its reload, into one picture.
 */
#include "examples/FormJSON.h"

#include <algorithm>

#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "persistence/FMX.VKOZRLPersistence.h"
#include "platform/ui/Canvas.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Json.h"

namespace vkozrl::formjson {

// ---- TDemoCard ----

void TDemoCard::PublishProperties(rtl::TPublisher<TDemoCard>& P) {
  // Caption has a setter here, so a loaded caption goes through SetCaption and repaints the card.
  P.Property(u"Caption", &TDemoCard::Caption, &TDemoCard::SetCaption);
  P.Property(u"Fill", &TDemoCard::Fill, nullptr);
  P.Property(u"Stroke", &TDemoCard::Stroke, nullptr);
}

void TDemoCard::SetCaption(const rtl::String& AValue) {
  // An equal value returns early, so setting the same caption never causes a repaint.
  if (FCaption == AValue) return;
  FCaption = AValue;
  Repaint();
}

void TDemoCard::RegisterRuntimeClasses() { rtl::RegisterClass(Class()); }

void TDemoCard::Draw(TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
  // The inherited draw runs first, so the face and caption are drawn over whatever it paints.
  inherited::Draw(AGraphics, ARect);
  AGraphics->SetFill(Fill());
  AGraphics->SetStroke(Stroke());
  TRectF face = ARect;
  // The face is inset by 3 on each side, so a 64 x 32 card gets a 58 x 26 face.
  InflateRectEx(face, -3, -3);
  AGraphics->DrawRoundRectangle(face, 6, AllCorners, gcrmNone);
  AGraphics->Font()->SetFamily(u"DejaVu Sans");
  AGraphics->Font()->SetSize(11);
  // The caption is centred both ways in the full rectangle, not in the inset face.
  AGraphics->DrawText(ARect, FCaption, false, gtaCenter, gtaCenter, gttNone, 0, -1, -1, false, false, -1, -1);
}

// ---- The form as a document ----

namespace {

// A card owned by the form and placed under AParent.
TDemoCard* AddCard(fmx::TForm& AForm, fmx::TFmxObject& AParent, fmx::TAlignLayout AAlign, rtl::Single ASize,
                   fmx::TAlphaColor AFill, const rtl::String& ACaption) {
  auto* card = rtl::New<TDemoCard>(&AForm);
  // Bounds are set before the parent and alignment, and alignment then takes over part of the
  // size. ASize stays as the width for Left and Right cards and as the height for Top and Bottom
  // cards. A Client card fills what is left, hence the 0 passed for it.
  card->SetBounds(0, 0, ASize, ASize);
  card->SetParent(&AParent);
  card->SetAlign(AAlign);
  card->SetColor(0);  // the card paints its own face
  card->Fill()->SetColor(AFill);
  card->SetCaption(ACaption);
  return card;
}

// {"Control": the control's own JSON, "Controls": its child controls}, for each library
// control among AParent's children.
std::unique_ptr<rtl::TJSONArray> SaveControls(fmx::TFmxObject& AParent) {
  auto controls = std::make_unique<rtl::TJSONArray>();
  for (rtl::Integer i = 0; i < AParent.ChildrenCount(); ++i) {
    // Children that are not library controls are skipped along with their whole subtrees, so they
    // never reach the document.
    auto* control = dynamic_cast<TVKOZRLCustomControl*>(AParent.Children(i));
    if (!control) continue;
    auto entry = std::make_unique<rtl::TJSONObject>();
    entry->AddPair(u"Control", TVKOZRLPersistence::SaveToJSONObject(control));
    // The recursion writes a Controls array even when it is empty, and LoadControls requires that
    // member on every entry.
    entry->AddPair(u"Controls", SaveControls(*control));
    controls->Add(std::move(entry));
  }
  return controls;
}

// Every shape error carries the "Form document: " prefix, which tells it apart from the
// persistence's own errors.
[[noreturn]] void RaiseShape(const rtl::String& AWhat) { throw EVKOZRLPersistenceError(u"Form document: " + AWhat); }

const rtl::TJSONObject& ObjectMember(const rtl::TJSONObject& AJSON, const rtl::String& AName) {
  // A missing member and a member of another JSON kind both fail the cast and raise the same
  // message.
  const auto* member = dynamic_cast<const rtl::TJSONObject*>(AJSON.GetValue(AName));
  if (!member) RaiseShape(u"\"" + AName + u"\" must be an object");
  return *member;
}

const rtl::TJSONArray& ArrayMember(const rtl::TJSONObject& AJSON, const rtl::String& AName) {
  const auto* member = dynamic_cast<const rtl::TJSONArray*>(AJSON.GetValue(AName));
  if (!member) RaiseShape(u"\"" + AName + u"\" must be an array");
  return *member;
}

// Each control is created from its registered class, placed under AParent and read.
void LoadControls(fmx::TCustomForm& AForm, fmx::TFmxObject& AParent, const rtl::TJSONArray& AControls) {
  for (rtl::Integer i = 0; i < AControls.Count(); ++i) {
    const auto* entry = dynamic_cast<const rtl::TJSONObject*>(AControls.Items(i));
    if (!entry) RaiseShape(u"each control must be an object");
    const rtl::TJSONObject& json = ObjectMember(*entry, u"Control");
    // "$type" is read from inside the control's own JSON, the object the persistence facade wrote.
    const rtl::TJSONValue* type = json.GetValue(u"$type");
    if (!type) RaiseShape(u"a control without \"$type\"");
    const rtl::TClassOf<TVKOZRLCustomControl> cls =
        rtl::FindClassDerivedFrom(type->Value(), TVKOZRLCustomControl::Class());
    // The control is owned by the form and parented before it is read, so any alignment it loads
    // applies inside the right parent.
    TVKOZRLCustomControl* control = cls.Create(&AForm);
    control->SetParent(&AParent);
    TVKOZRLPersistence::LoadFromJSONObject(control, json);
    // Children load only after their parent is read, depth first, in document order within each
    // parent.
    LoadControls(AForm, *control, ArrayMember(*entry, u"Controls"));
  }
}

}  // namespace

std::unique_ptr<fmx::TForm> MakeDemoForm() {
  std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  form->SetBounds(0, 0, 240, 120);
  form->Fill().Color = 0xFFF5F5F5;
  AddCard(*form, *form, fmx::TAlignLayout::Top, 28, 0xFF1E90FF, u"Dialog");
  TDemoCard* buttons = AddCard(*form, *form, fmx::TAlignLayout::Bottom, 32, 0xFFDCDCDC, u"");
  buttons->Stroke()->SetKind(gskNone);
  AddCard(*form, *buttons, fmx::TAlignLayout::Right, 64, 0xFFFFFFFF, u"Cancel");
  TDemoCard* ok = AddCard(*form, *buttons, fmx::TAlignLayout::Right, 64, 0xFF90EE90, u"OK");
  ok->Fill()->SetKind(gfkGradient);
  ok->Fill()->SetColorTo(0xFF2E8B57);
  TDemoCard* side = AddCard(*form, *form, fmx::TAlignLayout::Left, 56, 0xFFFFA500, u"Side");
  // Margins of 0 on the left and 4 on the top, right and bottom keep the side card apart from its
  // neighbours.
  side->Margins().SetRect(TRectF(0, 4, 4, 4));
  AddCard(*form, *form, fmx::TAlignLayout::Client, 0, 0xFFFFFFFF, u"Content");
  return form;
}

rtl::String SaveFormToJSON(fmx::TCustomForm& AForm) {
  rtl::TJSONObject document;
  // Width and Height are written as integers ahead of the control tree, and LoadFormFromJSON reads
  // them back to size the new form.
  document.AddPair(u"Width", std::make_unique<rtl::TJSONNumber>(rtl::Int64(AForm.Width())));
  document.AddPair(u"Height", std::make_unique<rtl::TJSONNumber>(rtl::Int64(AForm.Height())));
  document.AddPair(u"Controls", SaveControls(AForm));
  return document.ToString();
}

std::unique_ptr<fmx::TForm> LoadFormFromJSON(const rtl::String& AJSON) {
  // Registering here lets FindClassDerivedFrom find TDemoCard by name before any card exists in
  // the program.
  rtl::RegisterClass(TDemoCard::Class());  // the control classes a document may name
  const std::unique_ptr<rtl::TJSONValue> parsed = rtl::ParseJSONValue(AJSON);
  const auto* document = dynamic_cast<const rtl::TJSONObject*>(parsed.get());
  // Any parsed value that is not an object is rejected with the same shape error.
  if (!document) RaiseShape(u"the text is no JSON object");
  const auto* width = dynamic_cast<const rtl::TJSONNumber*>(document->GetValue(u"Width"));
  const auto* height = dynamic_cast<const rtl::TJSONNumber*>(document->GetValue(u"Height"));
  if (!width || !height) RaiseShape(u"\"Width\" and \"Height\" must be numbers");
  std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  form->SetBounds(0, 0, width->AsInt(), height->AsInt());
  // The fill colour is not part of the document, so it is set to the value MakeDemoForm uses,
  // which keeps the two pictures comparable.
  form->Fill().Color = 0xFFF5F5F5;
  LoadControls(*form, *form, ArrayMember(*document, u"Controls"));
  return form;
}

std::unique_ptr<fmx::TBitmap> PaintSideBySide(fmx::TCustomForm& ALeft, fmx::TCustomForm& ARight) {
  constexpr rtl::Integer kGap = 8;
  auto picture =
      std::make_unique<fmx::TBitmap>(ALeft.Width() + kGap + ARight.Width(), std::max(ALeft.Height(), ARight.Height()));
  // Cleared to white so the gap, and any space below the shorter form, shows white.
  picture->Clear(fmx::TAlphaColors::White);
  ALeft.PaintTo(*picture->Canvas(), TRectF(0, 0, ALeft.Width(), ALeft.Height()));
  // The right form starts after the left width plus the gap, at 248 for a 240-wide left form.
  const rtl::Single x = rtl::Single(ALeft.Width() + kGap);
  ARight.PaintTo(*picture->Canvas(), TRectF(x, 0, x + ARight.Width(), ARight.Height()));
  return picture;
}

}  // namespace vkozrl::formjson
