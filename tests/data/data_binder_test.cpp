// The data binder component: activation, connect operations, freed partners and look-ups.
#include "platform/ui/Forms.h"
#include "rtl/ClassRegistry.h"
#include "rtl/StringFunctions.h"
#include "tests/data/BindingTesting.h"

namespace vkozrl::bindingtest {
namespace {

TEST_F(BindingTest, ANewBinderIsInactiveAndFillsItsTargetsWhenSwitchedOn) {
  AddPerson(u"Ann", 30);
  EXPECT_FALSE(Binder->Active());
  Thing->Text = u"old";
  // Connecting while inactive clears the target property instead of filling it.
  Binder->ConnectSingle(Thing, Source, u"Text", u"NAME");
  EXPECT_EQ(Thing->Text, u"") << "cleared, not filled";
  // Switching on fills every connected target from the current record.
  Binder->SetActive(true);
  EXPECT_EQ(Thing->Text, u"Ann");
  EXPECT_TRUE(Binder->IsConnected(Thing));
  // Only components with an item count as connected.
  EXPECT_FALSE(Binder->IsConnected(Grid));
  EXPECT_EQ(Binder->ItemCount(), 1);
}

TEST_F(BindingTest, FreeingADataSourceUnsetsItInEveryItem) {
  TVKOZRLDataBinderItem* first = Binder->ConnectSingle(Thing, Source, u"Text", u"NAME");
  TVKOZRLDataBinderItem* second = Binder->ConnectList(Thing, Source, u"Rows", {u"Caption"}, {u"NAME"});
  // Freeing the data source clears the source, field name and sub field names in every item, list
  // items included.
  delete Source;
  for (TVKOZRLDataBinderItem* item : {first, second}) {
    EXPECT_EQ(item->GetDataSource(), nullptr);
    EXPECT_EQ(item->FieldName(), u"");
    EXPECT_EQ(item->SubFieldNames()->Count(), 0);
  }
}

TEST_F(BindingTest, FreeingABoundComponentUnbindsIt) {
  std::unique_ptr<rtl::TComponent> elsewhere(rtl::New<rtl::TComponent>(nullptr));
  // Owned by another component, so the binder learns of its freeing only through the item's own
  // link to it.
  auto* target = rtl::New<TThing>(elsewhere.get());  // not a sibling of the binder
  AddPerson(u"Ann", 30);
  Binder->SetActive(true);
  TVKOZRLDataBinderItem* item = Binder->ConnectSingle(target, Source, u"Text", u"NAME");
  EXPECT_EQ(item->GetBindComponent(), target);
  delete target;
  EXPECT_EQ(item->Object(), nullptr);
  // Dataset events after the target is freed still reach the binder, which must not touch the
  // freed object.
  People->Append();  // events after the end reach no freed object
  People->Cancel();
}

TEST_F(BindingTest, ItemByNameIsCaseSensitiveAndNeverFindsTheEmptyName) {
  // An unnamed item comes first, yet a look-up of the empty name still finds nothing.
  Binder->GetItems()->Add();
  TVKOZRLDataBinderItem* named = Binder->GetItems()->Add();
  named->SetName(u"Ages");
  EXPECT_EQ(Binder->ItemByName(u"Ages"), named);
  EXPECT_EQ(Binder->ItemByName(u"ages"), nullptr);
  EXPECT_EQ(Binder->ItemByName(u""), nullptr);
}

TEST_F(BindingTest, ConnectPutsSubFieldNamesBeforeSubTemplates) {
  TVKOZRLDataBinderItem* item =
      Binder->Connect(Thing, Source, u"Rows", u"", u"", {u"Caption", u"Size"}, {u"NAME"}, {u"<#AGE>"}, dbbtList);
  ASSERT_EQ(item->SubFieldNames()->Count(), 2);
  EXPECT_EQ(item->SubFieldNames()->Items(0)->Value(), u"NAME");
  EXPECT_EQ(item->SubFieldNames()->Items(1)->Value(), u"");
  EXPECT_EQ(item->SubFieldNames()->Items(1)->HTMLTemplate(), u"<#AGE>");
  TVKOZRLDataBinderItem* templates =
      Binder->ConnectListHTMLTemplate(Thing, Source, u"Rows", {u"Caption"}, {u"<#NAME>", u"<#AGE>"});
  EXPECT_EQ(templates->SubFieldNames()->Count(), 2);
  EXPECT_EQ(templates->SubFieldNames()->Items(0)->Value(), u"");
  EXPECT_EQ(templates->BindType(), dbbtList);
  EXPECT_EQ(Binder->ConnectGrid(Grid, Source)->BindType(), dbbtGrid);
}

TEST_F(BindingTest, DataSourcesComeFromTheOwnerForm) {
  rtl::TStringList names;
  // A binder with no form as owner finds no data sources.
  Binder->GetDataSources(names);
  EXPECT_EQ(names.Count(), 0) << "not on a form";
  std::unique_ptr<fmx::TForm> form(fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr));
  auto* source = rtl::New<db::TDataSource>(form.get());
  source->SetName(u"People");
  auto* binder = rtl::New<TVKOZRLDataBinder>(form.get());
  names.Add(u"kept");
  // Appends to the list: the entry already there stays first and each source is added with its
  // object.
  binder->GetDataSources(names);
  ASSERT_EQ(names.Count(), 2);
  EXPECT_EQ(names.Strings(1), u"People");
  EXPECT_EQ(names.Objects(1), source);
}

TEST_F(BindingTest, ThePropertyListIsSortedAndHasNoMethods) {
  EXPECT_TRUE(TVKOZRLDataBinder::GetPropertyList(nullptr).empty());
  const TVKOZRLDataBinderPropertyList list = TVKOZRLDataBinder::GetPropertyList(Binder);
  ASSERT_FALSE(list.empty());
  // Compared in upper case, so the order ignores case.
  for (size_t i = 1; i < list.size(); ++i) EXPECT_LE(rtl::UpperCase(list[i - 1]->Name), rtl::UpperCase(list[i]->Name));
  for (const rtl::TPropInfo* info : list) EXPECT_NE(info->Kind(), rtl::tkMethod) << rtl::StringToUtf8(info->Name);
}

TEST_F(BindingTest, TheBinderReportsItsVersionAndRegistersItsClass) {
  EXPECT_EQ(Binder->GetVersion(), u"1.0.0.1");
  // Made without an owner, so the unique_ptr has to free it.
  std::unique_ptr<TVKOZRLDataBinder> ownerless(rtl::New<TVKOZRLDataBinder>());
  EXPECT_EQ(ownerless->ItemCount(), 0);
  EXPECT_EQ(ownerless->Owner(), nullptr);
  EXPECT_EQ(rtl::GetClass(u"TVKOZRLDataBinder").Get(), TVKOZRLDataBinder::Class());
}

}  // namespace
}  // namespace vkozrl::bindingtest
