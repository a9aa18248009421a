/*
 * Drives a shown form with key presses to test accelerators: Alt with a character triggers the
 * first visible, enabled and willing receiver in child order, and letters match whatever their
 * case, beyond ASCII too. It also tests that the form's shown-accelerator state follows Alt and
 * ends when the form hides. TAcceleratedControl counts its triggers and logs each shown change.
 * TAcceleratorForm builds a fresh form whose group holds two receivers of the same letter, so a
 * case can put the first out of reach and watch the second. A last test checks that a translation
 * scope applies only while it lives.
 */
#include "platform/ui/Accelerators.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/ControlHelpers.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Translation.h"

namespace fmx {
namespace {

// A control with an accelerator character that logs what the form asks of it.
class TAcceleratedControl : public TControl, public IAcceleratorKeyReceiver, public IAcceleratorKeyDisplay {
  RTL_CLASS(TAcceleratedControl, TControl)
  RTL_INTERFACES(TControl, IAcceleratorKeyReceiver, IAcceleratorKeyDisplay)

 public:
  rtl::Char Accelerator = u'o';
  bool Triggerable = true;
  int Triggered = 0;
  std::string Shown;

  rtl::Char GetAcceleratorChar() override { return Accelerator; }
  rtl::Integer GetAcceleratorCharIndex() override { return 1; }
  // A row clears this to make the first receiver refuse while it stays visible and enabled.
  bool CanTriggerAcceleratorKey() override { return Triggerable; }
  void TriggerAcceleratorKey() override { ++Triggered; }
  // Appends + or - for each change told, so one string shows both the order and the number of
  // changes.
  void ShowAcceleratorsChanged(bool AShow) override { Shown += AShow ? "+" : "-"; }
};

// The members are initialised in declaration order and depend on it: Group needs Form, and Add,
// called for Open and Other, needs both, so Open comes first among the group's children.
struct TAcceleratorForm {
  // Created with no owner, so the unique_ptr alone frees the form; the group and both receivers
  // are created with the form as their owner.
  std::unique_ptr<TForm> Form{TCommonCustomForm::CreateNew<TForm>(nullptr)};
  TControl* Group = uitest::AddControl(*Form, rtl::TRectF(0, 0, 100, 100));
  TAcceleratedControl* Open = Add(u'o');
  TAcceleratedControl* Other = Add(u'o');

  TAcceleratorForm() { Form->Show(); }

  TAcceleratedControl* Add(rtl::Char AChar) {
    // Owned by the form but parented to the group, so it takes its place in the group's child
    // order.
    auto* control = rtl::New<TAcceleratedControl>(Form.get());
    control->Accelerator = AChar;
    control->SetParent(Group);
    return control;
  }
  // Alt held down, then AKey (with AKeyChar) pressed; answers whether the form took it.
  bool AltKey(rtl::Word AKey, rtl::Char AKeyChar) {
    // KeyDown takes the key and the character by reference, so the Alt press needs variables of
    // its own.
    rtl::Char none = 0;
    rtl::Word alt = vkMenu;
    Form->KeyDown(alt, none, {ssAlt});
    Form->KeyDown(AKey, AKeyChar, {ssAlt});
    // The form zeroes the key and character it consumes, so both zero means taken; key 0 with
    // character 'x' keeps its 'x' and answers false.
    return AKey == 0 && AKeyChar == 0;
  }
};

TEST(Accelerators, AltWithTheCharacterTriggersTheFirstReachableReceiver) {
  struct Row {
    const char* Why;
    rtl::Word Key;
    rtl::Char KeyChar;
    bool HideFirst, DisableFirst, RefuseFirst;
    int FirstTriggered, SecondTriggered;
  } rows[] = {
      {"the typed character, first in child order wins", 0, u'o', false, false, false, 1, 0},
      {"the key's letter when no character came, upper case matched", 'O', 0, false, false, false, 1, 0},
      {"a typed capital is matched in lower case", 0, u'O', false, false, false, 1, 0},
      {"a hidden receiver is out of reach: the next one", 0, u'o', true, false, false, 0, 1},
      {"a disabled receiver too", 0, u'o', false, true, false, 0, 1},
      {"a receiver that refuses is passed over", 0, u'o', false, false, true, 0, 1},
      {"a character nobody has triggers nothing", 0, u'x', false, false, false, 0, 0},
  };
  // A new form for each row, so the trigger counts start at zero and no row's changes carry over.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    TAcceleratorForm f;
    // Only the first receiver is altered; Other shows whether the search moved on past it.
    f.Open->SetVisible(!row.HideFirst);
    f.Open->SetEnabled(!row.DisableFirst);
    f.Open->Triggerable = !row.RefuseFirst;
    const bool taken = f.AltKey(row.Key, row.KeyChar);
    EXPECT_EQ(f.Open->Triggered, row.FirstTriggered);
    EXPECT_EQ(f.Other->Triggered, row.SecondTriggered);
    // The form must report the key as taken exactly when some receiver fired.
    EXPECT_EQ(taken, row.FirstTriggered + row.SecondTriggered > 0);
  }
}

TEST(Accelerators, TypedLettersAreCaseFoldedOutsideASCIIToo) {
  struct Row {
    rtl::Char Accelerator, Typed;
  } const rows[] = {
      {u'ä', u'Ä'},  // Latin-1
      {u'σ', u'Σ'},  // Greek
      {u'σ', u'ς'},  // the final sigma folds to the same letter
      {u'ж', u'Ж'},  // Cyrillic
  };
  for (const Row& row : rows) {
    TAcceleratorForm f;
    f.Open->Accelerator = row.Accelerator;
    // The typed code is streamed as a number, so a failure names its row readably.
    EXPECT_TRUE(f.AltKey(0, row.Typed)) << int(row.Typed);
    EXPECT_EQ(f.Open->Triggered, 1) << int(row.Typed);
  }
}

TEST(Accelerators, ACharacterWithoutAltTriggersNothing) {
  TAcceleratorForm f;
  // PressKey sends no shift state, so the same 'o' without Alt must not trigger.
  uitest::PressKey(*f.Form, 0, u'o');
  EXPECT_EQ(f.Open->Triggered, 0);
}

// Holding Alt shows accelerators to every control that listens; releasing Alt or hiding the
// form stops it, each change told once.
TEST(Accelerators, TheShownStateFollowsAltAndEndsWithTheForm) {
  TAcceleratorForm f;
  rtl::Word alt = vkMenu;
  rtl::Char none = 0;
  // Alt pressed twice, as a held key repeats; the expected "+-+-" shows the repeat is not told
  // again.
  f.Form->KeyDown(alt, none, {ssAlt});
  // Reset before each call, since KeyDown may rewrite the key it is given.
  alt = vkMenu;
  f.Form->KeyDown(alt, none, {ssAlt});
  EXPECT_TRUE(f.Form->ShowAccelerators());
  alt = vkMenu;
  f.Form->KeyUp(alt, none, {});
  EXPECT_FALSE(f.Form->ShowAccelerators());
  alt = vkMenu;
  f.Form->KeyDown(alt, none, {ssAlt});
  // Hiding the form while Alt is held ends the shown state, which gives the second "-".
  f.Form->Hide();
  EXPECT_FALSE(f.Form->ShowAccelerators());
  EXPECT_EQ(f.Open->Shown, "+-+-");
  EXPECT_EQ(f.Other->Shown, "+-+-");
}

TEST(Translation, TheInstalledProcedureTranslatesUntilItsScopeEnds) {
  EXPECT_EQ(TranslateText(u"Cancel"), u"Cancel");
  {
    // Any other text comes back unchanged, so "OK" stays "OK" inside the scope.
    TCustomTranslateScope german([](const rtl::String& s) { return s == u"Cancel" ? u"Abbrechen" : s; });
    EXPECT_EQ(TranslateText(u"Cancel"), u"Abbrechen");
    EXPECT_EQ(TranslateText(u"OK"), u"OK");
  }
  EXPECT_EQ(TranslateText(u"Cancel"), u"Cancel");
}

}  // namespace
}  // namespace fmx
