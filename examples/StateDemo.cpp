/*
 * Captures the example dialog in two states with a state manager and paints the dialog after
 * loading each one. The first state is saved from the dialog as built. Edits to the cards then
 * make up the second. Loading a state restores the form, which is then painted into a white bitmap
 * of its size.
 */
#include "examples/StateDemo.h"

#include "examples/FormJSON.h"
#include "rtl/Utf8.h"
#include "state/FMX.VKOZRLStateManager.h"

namespace vkozrl::gallery {

std::vector<TStateDemoFrame> RunStateDemo() {
  const std::unique_ptr<fmx::TForm> form = formjson::MakeDemoForm();
  form->SetName(u"Dialog");
  // The cards in the order the dialog makes them; the state documents know them by name.
  const char16_t* names[] = {u"Title", u"Buttons", u"Cancel", u"OK", u"Side", u"Content"};
  // Names are assigned by component index, so this list must follow the order in which
  // MakeDemoForm creates the cards.
  for (rtl::Integer i = 0; i < form->ComponentCount(); ++i) form->Components(i)->SetName(names[i]);
  auto card = [&](const rtl::String& AName) { return rtl::As<formjson::TDemoCard>(form->FindComponent(AName)); };

  // Created after the naming loop, so the manager is not among the components named.
  auto* states = rtl::New<TVKOZRLStateManager>(form.get());
  states->SetControl(form.get());
  TVKOZRLStateManagerItem* wide = states->States()->Add();
  wide->SetName(u"Wide");
  states->SaveToState(wide);

  card(u"Side")->SetVisible(false);
  card(u"Title")->SetCaption(u"Compact dialog");
  card(u"Content")->Fill()->SetColor(0xFFFFF8DC);
  card(u"Content")->SetCaption(u"Less room");
  card(u"OK")->SetParent(card(u"Title"));
  TVKOZRLStateManagerItem* compact = states->States()->Add();
  compact->SetName(u"Compact");
  states->SaveToState(compact);

  std::vector<TStateDemoFrame> frames;
  for (TVKOZRLStateManagerItem* state : {wide, compact}) {
    // Loading Wide undoes the edits made after it was saved, so the first frame shows the dialog
    // as built.
    state->Load();
    auto picture = std::make_unique<fmx::TBitmap>(form->Width(), form->Height());
    picture->Clear(fmx::TAlphaColors::White);
    form->PaintTo(*picture->Canvas(), TRectF(0, 0, form->Width(), form->Height()));
    frames.push_back({rtl::StringToUtf8(state->GetName()), state->Content(), std::move(picture)});
  }
  return frames;
}

}  // namespace vkozrl::gallery
