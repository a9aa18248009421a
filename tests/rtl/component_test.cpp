/*
 * Exercises TComponent ownership, naming, free notification, state flags and creation through a
 * class reference. TProbe appends to a shared log when it is freed, noting whether csDestroying
 * was set at that moment, and when it hears that the component it watches is going. This lets the
 * tests compare the exact order of destruction and notification. Components created with an owner
 * are freed by that owner, so the tests hold only the roots. TLettingGoProbe adds a hook in
 * Destroying that frees a sibling, or moves it to another owner, while their owner is being torn
 * down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "rtl/Component.h"
#include "rtl/Exceptions.h"
#include "support/PrintFields.h"

namespace rtl {
namespace {

// Records what it hears and what it sees at its end into a shared log.
class TProbe : public TComponent {
  RTL_CLASS(TProbe, TComponent)

 public:
  // When null the probe logs nothing, which suits tests that do not check an order.
  std::vector<String>* Log = nullptr;
  // Set by Watch or directly by a test, and cleared in Notification when that component is
  // removed.
  TComponent* Watched = nullptr;

  ~TProbe() override {
    // This body runs before the TComponent destructor. A probe deleted directly therefore logs
    // without " destroying", while one freed by its owner has already been marked. The probe's own
    // components are freed later, in the base destructor, so its line comes before theirs.
    if (Log) Log->push_back(u"free " + Name() + (ComponentState().Contains(csDestroying) ? u" destroying" : u""));
  }
  void Watch(TComponent* AComponent) {
    Watched = AComponent;
    // Asks the watched component to tell this probe when it goes away.
    AComponent->FreeNotification(this);
  }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    // Base handling runs first, and only then does the probe clear its pointer and log.
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == Watched) {
      Watched = nullptr;
      if (Log) Log->push_back(Name() + u" lost " + AComponent->Name());
    }
  }
};

TProbe* NewProbe(TComponent* Owner, const String& Name, std::vector<String>* Log) {
  TProbe* probe = New<TProbe>(Owner);
  probe->SetName(Name);
  probe->Log = Log;
  return probe;
}

TEST(Component, OwnerKeepsItsComponentsInOrder) {
  std::unique_ptr<TComponent> form(New<TComponent>(nullptr));
  TProbe* a = NewProbe(form.get(), u"A", nullptr);
  TProbe* b = NewProbe(form.get(), u"B", nullptr);
  EXPECT_EQ(form->ComponentCount(), 2);
  EXPECT_EQ(form->Components(0), a);
  EXPECT_EQ(form->Components(1), b);
  EXPECT_EQ(b->ComponentIndex(), 1);
  EXPECT_EQ(b->Owner(), form.get());
  // A component with no owner has no index.
  EXPECT_EQ(form->ComponentIndex(), -1);
  // The lookup ignores case. The empty name matches nothing.
  EXPECT_EQ(form->FindComponent(u"b"), b);
  EXPECT_EQ(form->FindComponent(u""), nullptr);
  // Only indexes 0 and 1 exist, and an index past the end raises instead of returning null.
  EXPECT_THROW(form->Components(2), EListError);
}

TEST(Component, OwnerFreesItsComponentsLastFirstWhileTheyKnowTheyAreDestroyed) {
  std::vector<String> log;
  TProbe* form = NewProbe(nullptr, u"Form", &log);
  NewProbe(form, u"A", &log);
  TProbe* b = NewProbe(form, u"B", &log);
  NewProbe(b, u"C", &log);
  // Form logs first and without " destroying" because its own destructor body runs before its base
  // frees its components. B, the last one added, goes before A, and C is freed inside B's free.
  delete form;
  EXPECT_EQ(log, (std::vector<String>{u"free Form", u"free B destroying", u"free C destroying", u"free A destroying"}));
}

TEST(Component, FreeNotificationTellsObserversOfTheEnd) {
  std::vector<String> log;
  // log is declared before observer, so it outlives observer, whose destructor still writes to it
  // at the end of the test.
  std::unique_ptr<TProbe> observer(NewProbe(nullptr, u"Observer", &log));
  TProbe* form = NewProbe(nullptr, u"Form", &log);
  TProbe* source = NewProbe(form, u"Source", &log);
  observer->Watch(source);

  delete form;  // the owner frees the source
  EXPECT_EQ(observer->Watched, nullptr);
  // The observer hears only after Source's own destructor body has logged.
  EXPECT_EQ(log, (std::vector<String>{u"free Form", u"free Source destroying", u"Observer lost Source"}));
}

TEST(Component, ObserverThatDiesFirstIsForgotten) {
  std::unique_ptr<TProbe> source(NewProbe(nullptr, u"Source", nullptr));
  TProbe* observer = NewProbe(nullptr, u"Observer", nullptr);
  observer->Watch(source.get());
  delete observer;  // the source must not call it later
  // The test passes if this free completes without calling into the freed observer.
  source.reset();
  SUCCEED();
}

// A watcher made before its source, linked either way round, and the source freed each way;
// the owner tells the watcher of a sibling's end before the source is freed.
struct SiblingEndCase {
  // Label printed as the row's name.
  const char* Free;
  // Takes the owner by reference so that a case can reset it.
  void (*FreeSource)(std::unique_ptr<TComponent>& AOwner, TProbe* ASource);
  // Expected log after the free.
  std::vector<String> Log;
};

// gtest picks this up to print the row in its output.
void PrintTo(const SiblingEndCase& ARow, std::ostream* AOut) { *AOut << ARow.Free; }

class SiblingEnd : public testing::TestWithParam<SiblingEndCase> {};

// Both ways expect the same log, so the watcher must hear of the source's end whichever of the two
// called FreeNotification.
TEST_P(SiblingEnd, TheWatcherHearsWhicheverOfThemAsked) {
  const std::pair<const char*, std::function<void(TProbe*, TProbe*)>> asks[] = {
      {"the source asked", [](TProbe* AWatcher, TProbe* ASource) { AWatcher->Watch(ASource); }},
      // The way round Component.h shows.
      {"the watcher asked",
       [](TProbe* AWatcher, TProbe* ASource) {
         AWatcher->Watched = ASource;
         AWatcher->FreeNotification(ASource);
       }},
  };
  for (const auto& [asked, ask] : asks) {
    SCOPED_TRACE(asked);
    // log is declared before owner, so a watcher freed with the owner at the end of the iteration
    // still writes into a live vector.
    std::vector<String> log;
    std::unique_ptr<TComponent> owner(New<TComponent>(nullptr));
    // Watcher is added before Source, so an owner that frees last-first frees Source first.
    TProbe* watcher = NewProbe(owner.get(), u"Watcher", &log);
    TProbe* source = NewProbe(owner.get(), u"Source", &log);
    ask(watcher, source);
    GetParam().FreeSource(owner, source);
    EXPECT_EQ(log, GetParam().Log);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SiblingEnd,
    testing::Values(
        // Freed alone, it leaves its owner at the end of its own free.
        SiblingEndCase{"alone",
                       [](std::unique_ptr<TComponent>&, TProbe* ASource) { delete ASource; },
                       {u"free Source", u"Watcher lost Source"}},
        // The owner frees the later one first, and marks both as being destroyed first.
        SiblingEndCase{"by the owner's free",
                       [](std::unique_ptr<TComponent>& AOwner, TProbe*) { AOwner.reset(); },
                       {u"Watcher lost Source", u"free Source destroying", u"free Watcher destroying"}},
        SiblingEndCase{"by DestroyComponents",
                       [](std::unique_ptr<TComponent>& AOwner, TProbe*) { AOwner->DestroyComponents(); },
                       {u"Watcher lost Source", u"free Source destroying", u"free Watcher destroying"}}));

// A probe that, as it begins to be destroyed, lets go of the component it watches.
class TLettingGoProbe : public TProbe {
  RTL_CLASS(TLettingGoProbe, TProbe)

 public:
  // Called with the watched component when destruction begins. It must be set whenever Watched is
  // non-null, because calling an empty std::function throws.
  std::function<void(TComponent*)> LetGo;
  void Destroying() override {
    // The hook runs before the base Destroying, while the watched sibling still belongs to the
    // same owner.
    if (Watched) LetGo(Watched);
    TProbe::Destroying();
  }
};

// A panel in a form holds a probe and, after it, the helper the probe watches; the probe
// frees the helper, or takes it to another owner, in its Destroying override, whichever way
// the panel's components are freed.
TEST(Component, ADestroyingOverrideMayFreeOrTakeItsOwnersComponents) {
  // Each way gets the form and the panel.
  const std::pair<const char*, std::function<void(TComponent*, TComponent*)>> frees[] = {
      {"the panel freed", [](TComponent*, TComponent* APanel) { delete APanel; }},
      {"the panel's DestroyComponents", [](TComponent*, TComponent* APanel) { APanel->DestroyComponents(); }},
      {"the form's DestroyComponents", [](TComponent* AForm, TComponent*) { AForm->DestroyComponents(); }},
  };
  // Each of the three ways runs once with the helper freed and once with it moved to other.
  for (const auto& [way, freeThem] : frees) {
    for (const bool take : {false, true}) {
      SCOPED_TRACE(testing::Message() << way << (take ? ", the helper taken" : ", the helper freed"));
      std::vector<String> log;
      // log is declared before form and other, so a helper later freed with other still has a log
      // to write to.
      std::unique_ptr<TComponent> form(New<TComponent>(nullptr));
      std::unique_ptr<TComponent> other(New<TComponent>(nullptr));
      TComponent* panel = New<TComponent>(form.get());
      // Probe is added first and Helper second, so Helper's turn would come first in the owner's
      // last-first free.
      TLettingGoProbe* probe = New<TLettingGoProbe>(panel);
      probe->SetName(u"Probe");
      probe->Log = &log;
      TProbe* helper = NewProbe(panel, u"Helper", &log);
      probe->Watch(helper);
      // Captures take and other by reference. The hook runs only inside freeThem below, while both
      // still exist.
      probe->LetGo = [&](TComponent* AHelper) {
        if (take) {
          other->InsertComponent(AHelper);
        } else {
          delete AHelper;
        }
      };
      freeThem(form.get(), panel);
      if (take) {
        // Taken before its turn came: it lives on, not being destroyed.
        EXPECT_EQ(log, (std::vector<String>{u"Probe lost Helper", u"free Probe destroying"}));
        // The moved helper is now owned by other and is freed with it at the end of the iteration.
        ASSERT_EQ(other->ComponentCount(), 1);
        EXPECT_FALSE(other->Components(0)->ComponentState().Contains(csDestroying));
      } else {
        // "free Helper" carries no " destroying", so the probe's Destroying ran before the helper
        // was marked. The helper's removal then reached the probe.
        EXPECT_EQ(log, (std::vector<String>{u"free Helper", u"Probe lost Helper", u"free Probe destroying"}));
      }
    }
  }
}

TEST(Component, RemoveAndInsertMoveAComponentBetweenOwners) {
  std::vector<String> log;
  std::unique_ptr<TComponent> first(New<TComponent>(nullptr));
  std::unique_ptr<TComponent> second(New<TComponent>(nullptr));
  TProbe* watcher = NewProbe(first.get(), u"Watcher", &log);
  TProbe* moved = NewProbe(first.get(), u"Moved", &log);
  // Set without FreeNotification, so only the owner telling its components about the removal can
  // clear it.
  watcher->Watched = moved;

  first->RemoveComponent(moved);
  EXPECT_EQ(moved->Owner(), nullptr);
  EXPECT_EQ(first->ComponentCount(), 1);
  EXPECT_EQ(watcher->Watched, nullptr);  // the owner told its components

  second->InsertComponent(moved);
  EXPECT_EQ(moved->Owner(), second.get());
  EXPECT_EQ(moved->ComponentIndex(), 0);
  first->RemoveComponent(moved);  // not first's: nothing happens
  EXPECT_EQ(moved->Owner(), second.get());
}

TEST(Component, InsertRefusesCyclesAndDuplicateNamesWithoutChanges) {
  std::unique_ptr<TComponent> form(New<TComponent>(nullptr));
  TComponent* panel = New<TComponent>(form.get());
  TComponent* button = New<TComponent>(panel);
  // The three calls would put a component inside its own descendant, insert a component into
  // itself, or insert nothing, and all three raise.
  EXPECT_THROW(button->InsertComponent(form.get()), EComponentError);
  EXPECT_THROW(panel->InsertComponent(panel), EComponentError);
  EXPECT_THROW(panel->InsertComponent(nullptr), EComponentError);

  button->SetName(u"Panel");
  panel->SetName(u"panel");  // different owners: no clash
  try {
    // Form already owns a component named "panel", and names compare ignoring case.
    form->InsertComponent(button);
    FAIL() << "a duplicate name must be refused";
  } catch (const EComponentError& e) {
    EXPECT_EQ(e.Message(), u"A component named Panel already exists");
  }
  // The refused insert leaves the button with its old owner.
  EXPECT_EQ(button->Owner(), panel);
}

struct NameCase {
  // Name to try, and whether SetName must accept it.
  const char16_t* Name;
  bool Valid;
};

void PrintTo(const NameCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Name, ARow.Valid); }

class ComponentName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ComponentName, MustBeAnIdentifier) {
  std::unique_ptr<TComponent> c(New<TComponent>(nullptr));
  const String name = GetParam().Name;
  if (GetParam().Valid) {
    c->SetName(name);
    EXPECT_EQ(c->Name(), name);
  } else {
    try {
      c->SetName(name);
      FAIL() << "invalid name accepted";
    } catch (const EComponentError& e) {
      // The message quotes the refused name.
      EXPECT_EQ(e.Message(), u"'" + name + u"' is not a valid component name");
    }
  }
}

// The empty name and letters outside ASCII are accepted. A leading digit, a space, a dot or a
// hyphen make the name invalid.
INSTANTIATE_TEST_SUITE_P(Table, ComponentName,
                         ::testing::Values(NameCase{u"Button1", true}, NameCase{u"_x", true}, NameCase{u"", true},
                                           NameCase{u"Größe", true}, NameCase{u"1Button", false},
                                           NameCase{u"a b", false}, NameCase{u"a.b", false}, NameCase{u"a-b", false}));

TEST(Component, SiblingNamesAreUniqueIgnoringCase) {
  std::unique_ptr<TComponent> form(New<TComponent>(nullptr));
  TComponent* a = New<TComponent>(form.get());
  TComponent* b = New<TComponent>(form.get());
  a->SetName(u"Edit1");
  // The refused rename leaves b's name unchanged.
  EXPECT_THROW(b->SetName(u"EDIT1"), EComponentError);
  EXPECT_EQ(b->Name(), u"");
  a->SetName(u"EDIT1");  // its own name in another case
  EXPECT_EQ(form->FindComponent(u"edit1"), a);
  b->SetName(u"");  // empty names never clash
  // b and the new component now share the empty name. The new one is freed with form.
  New<TComponent>(form.get())->SetName(u"");
}

TEST(Component, DesigningPassesToOwnedAndInsertedComponents) {
  std::unique_ptr<TComponent> form(New<TComponent>(nullptr));
  TComponent* before = New<TComponent>(form.get());
  // The flag reaches components the owner already has and also ones created afterwards.
  form->SetDesigning(true);
  TComponent* after = New<TComponent>(form.get());
  EXPECT_TRUE(before->ComponentState().Contains(csDesigning));
  EXPECT_TRUE(after->ComponentState().Contains(csDesigning));
  // With false as the second argument, only the form's own flag is cleared, and after keeps
  // csDesigning.
  form->SetDesigning(false, false);
  EXPECT_FALSE(form->ComponentState().Contains(csDesigning));
  EXPECT_TRUE(after->ComponentState().Contains(csDesigning));
}

TEST(Component, LoadingStatesEndWithEndReadingAndLoaded) {
  std::unique_ptr<TComponent> c(New<TComponent>(nullptr));
  // Loading sets both flags. EndReading then removes only csReading, and Loaded removes csLoading,
  // leaving the set empty.
  c->Loading();
  EXPECT_EQ(c->ComponentState(), (TComponentState{csLoading, csReading}));
  c->EndReading();
  EXPECT_EQ(c->ComponentState(), TComponentState{csLoading});
  c->Loaded();
  EXPECT_TRUE(c->ComponentState().Empty());
}

TEST(Component, CreationThroughAClassReference) {
  std::unique_ptr<TComponent> form(New<TComponent>(nullptr));
  // Create builds the probe without the call naming TProbe. Form owns the probe and frees it.
  TComponentClass cls = TProbe::Class();
  TComponent* probe = cls.Create(form.get());
  EXPECT_EQ(probe->ClassName(), u"TProbe");
  EXPECT_EQ(probe->Owner(), form.get());
}

}  // namespace
}  // namespace rtl
