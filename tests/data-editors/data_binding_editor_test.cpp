// The binding editor's window, opened through the binder's StartEditor and driven as the user
// would: the list of items, adding and deleting, the item controls, the edit mode's combo
// boxes, the keys that close it, and bindings built in it that show a SQLite table.
#include <gtest/gtest.h>

#include "data-editors/BindingEditorTesting.h"
#include "platform/ui/Application.h"
#include "platform/ui/Translation.h"

namespace vkozrl::bindingeditortest {
namespace {

// "type source object property field template active [sub properties] [sub fields]", "-" for
// an empty value.
std::string Describe(const TVKOZRLDataBinderItem& AItem) {
  static const char* const kTypes[] = {"single", "list", "columns", "grid"};
  std::string text = kTypes[AItem.BindType()];
  // Every value is appended with a leading space, and an empty value becomes "-", so each value
  // keeps its place in the string, e.g. an item with no template reads "... Text name - on".
  const auto add = [&](const String& AValue) { text += " " + (AValue.empty() ? "-" : rtl::StringToUtf8(AValue)); };
  // A missing data source or bind component goes in as an empty String, which prints as "-".
  add(AItem.GetDataSource() ? AItem.GetDataSource()->Name() : String());
  add(AItem.GetBindComponent() ? AItem.GetBindComponent()->Name() : String());
  add(AItem.PropertyName());
  add(AItem.FieldName());
  add(AItem.HTMLTemplate());
  // The active flag closes the plain values and opens the bracket of sub property names.
  text += AItem.Active() ? " on [" : " off [";
  // Names are joined by commas, and the first has none before it, so two names print as
  // "Caption,Detail".
  for (Integer i = 0; i < AItem.SubPropertyNames()->Count(); ++i)
    text += (i ? "," : "") + rtl::StringToUtf8(AItem.SubPropertyNames()->GetItemEx(i)->Value());
  text += "] [";
  for (Integer i = 0; i < AItem.SubFieldNames()->Count(); ++i) {
    const TVKOZRLDataBinderFieldName* entry = AItem.SubFieldNames()->GetItemEx(i);
    // Each sub field prints its value followed by its template, so an entry holding only a
    // template prints the template alone, e.g. "<b><#age></b>".
    text += (i ? "," : "") + rtl::StringToUtf8(entry->Value() + entry->HTMLTemplate());
  }
  return text + "]";
}

// The list's entries are joined by spaces, and the selected one is marked with "*". An entry with
// empty text still takes its place, which gives "NameView ListView *" for a selected new item.
std::string Entries(TVKOZRLEditorList& AList) {
  std::string text;
  for (Integer i = 0; i < AList.ItemCount(); ++i)
    text += (i ? " " : "") + rtl::StringToUtf8(AList.Item(i)->Text()) + (AList.Item(i)->Selected() ? "*" : "");
  return text;
}

TEST_F(BindingEditorTest, StartEditorSelectsTheBindingOfTheObject) {
  ConnectAll();
  struct Row {
    const char* Why;
    int View;  // -1: no object
    const char* Entries;
  } const rows[] = {
      {"a bound view selects its binding", 2, "NameView ListView TableView* GridView"},
      {"no object selects nothing", -1, "NameView ListView TableView GridView"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    // A negative View opens the window with no object, which leaves every entry unselected.
    Run(row.View < 0 ? nullptr : Views[size_t(row.View)], [&](TEditorWindow& AWindow) {
      EXPECT_EQ(AWindow.Form.Caption(), u"Database Binding Editor");
      EXPECT_EQ(AWindow.Form.Width(), 1000);
      EXPECT_EQ(AWindow.Form.Height(), 600);
      EXPECT_EQ(Entries(*AWindow.List()), row.Entries);
      // Edit mode can only be switched on while some entry is selected.
      EXPECT_EQ(AWindow.Edit()->Enabled(), row.View >= 0);
      // The editor is the binder's while it runs.
      EXPECT_EQ(Binder->ComponentCount(), 1);
      // The item controls sit in the diagram's top right corner, 10 from its top.
      const TRectF preview = AWindow.Preview()->AbsoluteRect(), active = AWindow.Active()->AbsoluteRect();
      // The item controls are laid out in a chain, each 10 apart: Active is 10 in from the
      // diagram's right and top edges.
      EXPECT_EQ(active.Right, preview.Right - 10);
      EXPECT_EQ(active.Top, preview.Top + 10);
      // The bind type box ends 10 left of Active, and the data source box ends 10 left of the bind
      // type box.
      EXPECT_EQ(AWindow.BindType()->AbsoluteRect().Right, active.Left - 10);
      EXPECT_EQ(AWindow.DataSource()->AbsoluteRect().Right, AWindow.BindType()->AbsoluteRect().Left - 10);
      EXPECT_EQ(Lines(*AWindow.DataSource()), (std::vector<std::string>{"", "People"}));
    });
    // ... and freed once it closed.
    EXPECT_EQ(Binder->ComponentCount(), 0);
  }
}

TEST_F(BindingEditorTest, StartEditorWithoutAnEditorRaises) {
  // The scope removes the editor that StartEditor would open, so the call must raise
  // rtl::Exception rather than show a window.
  const TVKOZRLDataBindingEditorStarterScope none(nullptr);
  EXPECT_THROW(Binder->StartEditor(nullptr), rtl::Exception);
}

// Each change goes to the item at once; the rows start from the connected bindings.
TEST_F(BindingEditorTest, TheUsersEditsReachTheItemAtOnce) {
  struct Row {
    const char* Why;
    // The index of the ConnectAll binding that is selected before Play runs.
    int Item;
    std::function<void(TEditorWindow&)> Play;
    const char* Expected;
  } const rows[] = {
      {"the empty data source line", 0, [](TEditorWindow& w) { w.Choose(*w.DataSource(), 0); },
       "single - NameView Text - - on [] []"},
      {"another bind type", 0, [](TEditorWindow& w) { w.Choose(*w.BindType(), 1); },
       "list People NameView Text name - on [] []"},
      {"the active box", 0, [](TEditorWindow& w) { w.Click(*w.Active()); },
       "single People NameView Text name - off [] []"},
      {"a template typed into the field name", 0,
       [](TEditorWindow& w) {
         w.Click(*w.Edit());
         // Text with tags typed into the field name box is stored as the item's template, and the
         // field name is emptied.
         w.Type(*w.Name(0), u"<b><#name></b>");
       },
       "single People NameView Text - <b><#name></b> on [] []"},
      {"a field name typed over a template", 0,
       [](TEditorWindow& w) {
         w.Click(*w.Edit());
         w.Type(*w.Name(0), u"<i><#age></i>");
         // A plain name typed over a template replaces it: the template is emptied and the field
         // name is set.
         w.Type(*w.Name(0), u"age");
       },
       "single People NameView Text age - on [] []"},
      {"a field name chosen from its list", 0,
       [](TEditorWindow& w) {
         w.Click(*w.Edit());
         w.Choose(*w.Name(0), LineOf(*w.Name(0), u"city"));
       },
       "single People NameView Text city - on [] []"},
      {"another bind component", 0,
       [](TEditorWindow& w) {
         w.Click(*w.Edit());
         // Changing the bind component switches the item off, as the expected "off" shows.
         w.Choose(*w.BindComponent(), LineOf(*w.BindComponent(), u"GridView"));
       },
       "single People GridView Text name - off [] []"},
      {"a sub-name pair added", 1,
       [](TEditorWindow& w) {
         // With three pairs, the sub boxes list every field box first and then every property box.
         // Sub(2) is therefore the new field and Sub(5) the new property.
         w.Click(*w.Edit());
         w.Click(*w.SubAdd());
         w.Type(*w.Sub(2), u"age");
         w.Type(*w.Sub(5), u"Caption");
       },
       "list People ListView Rows - - on [Caption,Detail,Caption] [name,city,age]"},
      {"the last sub-name pair deleted", 1,
       [](TEditorWindow& w) {
         w.Click(*w.Edit());
         // Delete removes the last pair from both lists: [Caption,Detail] and [name,city] become
         // [Caption] and [name].
         w.Click(*w.SubDelete());
       },
       "list People ListView Rows - - on [Caption] [name]"},
      {"a template typed into a sub field, a name into a sub property", 1,
       [](TEditorWindow& w) {
         w.Click(*w.Edit());
         w.Type(*w.Sub(1), u"<b><#age></b>");
         w.Type(*w.Sub(3), u"Caption");
       },
       "list People ListView Rows - - on [Caption,Caption] [name,<b><#age></b>]"},
      {"the empty data source line empties the sub-names and their rows", 1,
       [](TEditorWindow& w) {
         w.Click(*w.Edit());
         w.Choose(*w.DataSource(), 0);
         // The sub boxes and the delete button are taken off the diagram, so Sub(0) is null and
         // the button has no parent.
         EXPECT_EQ(w.Sub(0), nullptr);
         EXPECT_EQ(w.SubDelete()->Parent(), nullptr);
       },
       "list - ListView Rows - - on [] []"},
      {"a grid keeps no sub-name rows on the diagram", 1,
       [](TEditorWindow& w) {
         w.Click(*w.Edit());
         w.Choose(*w.BindType(), 3);
         EXPECT_EQ(w.Sub(0), nullptr);
         EXPECT_EQ(w.SubAdd()->Parent(), nullptr);
         EXPECT_EQ(w.Name(1)->Parent(), nullptr);
         EXPECT_NE(w.BindComponent()->Parent(), nullptr);
       },
       "grid People ListView Rows - - on [Caption,Detail] [name,city]"},
      {"the columns names", 2,
       [](TEditorWindow& w) {
         w.Click(*w.Edit());
         // For a columns item, Name(2) is the columns property and Name(3) the columns sub
         // property. The property name Table and the sub property Cells.Text stay as ConnectAll
         // set them.
         w.Type(*w.Name(2), u"Rows");
         w.Type(*w.Name(3), u"Caption");
       },
       "columns People TableView Table - - on [Cells.Text] []"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    // Each row starts from freshly connected bindings, so no row's edits carry over into the next.
    Binder->GetItems()->Clear();
    ConnectAll();
    Run(nullptr, [&](TEditorWindow& AWindow) {
      AWindow.ClickRow(row.Item);
      row.Play(AWindow);
    });
    // The item is read after the window has closed with no OK, which shows that each edit reached
    // the item as soon as it was made.
    EXPECT_EQ(Describe(*Binder->GetItems()->GetItemEx(row.Item)), row.Expected);
  }
  // Item 2 still holds the last row's edits, because items are cleared only at the start of each
  // row.
  TVKOZRLDataBinderItem* columns = Binder->GetItems()->GetItemEx(2);
  EXPECT_EQ(columns->ColumnsPropertyName(), u"Rows");
  EXPECT_EQ(columns->ColumnsSubPropertyName(), u"Caption");
}

TEST_F(BindingEditorTest, AddingAndDeletingKeepASelection) {
  struct Row {
    const char* Why;
    int Connected;  // the first so many bindings of ConnectAll
    std::function<void(TEditorWindow&)> Play;
    const char* Entries;
    bool EditEnabled;
  } const rows[] = {
      // A new item has no name and no object: its entry shows no text.
      {"an added item is selected", 2, [](TEditorWindow& w) { w.Click(*w.Add()); }, "NameView ListView *", true},
      {"deleting the first of three selects the new first", 3,
       [](TEditorWindow& w) {
         w.ClickRow(0);
         w.Click(*w.Delete());
       },
       "ListView* TableView", true},
      {"deleting the last selects the one before", 3,
       [](TEditorWindow& w) {
         w.ClickRow(2);
         w.Click(*w.Delete());
       },
       "NameView ListView*", true},
      {"deleting the only item leaves no selection and the view mode", 1,
       [](TEditorWindow& w) {
         w.ClickRow(0);
         w.Click(*w.Edit());
         // Deleting while in edit mode drops the mode as well: the button is unselected, it shows
         // its view mode caption, and the combo boxes leave the diagram.
         w.Click(*w.Delete());
         EXPECT_FALSE(w.Edit()->Selected());
         EXPECT_EQ(w.Edit()->Text(), u"&Edit Mode");
         EXPECT_EQ(w.BindComponent()->Parent(), nullptr);
       },
       "", false},
      {"delete without a selection deletes nothing", 2, [](TEditorWindow& w) { w.Click(*w.Delete()); },
       "NameView ListView", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    Binder->GetItems()->Clear();
    ConnectAll();
    while (Binder->ItemCount() > row.Connected) Binder->GetItems()->Delete(Binder->ItemCount() - 1);
    std::string entries;
    bool editEnabled = false;
    // The entries and the Edit state are read inside Run, while the window still exists.
    Run(nullptr, [&](TEditorWindow& AWindow) {
      row.Play(AWindow);
      entries = Entries(*AWindow.List());
      editEnabled = AWindow.Edit()->Enabled();
    });
    EXPECT_EQ(entries, row.Entries);
    EXPECT_EQ(editEnabled, row.EditEnabled);
  }
}

// The editor on its own: the user's keys and buttons close it with their result, and edits
// made before stay.
TEST_F(BindingEditorTest, TheKeysAndButtonsCloseTheWindow) {
  ConnectAll();
  struct Row {
    const char* Why;
    std::function<void(TEditorWindow&)> Close;
    fmx::TModalResult Expected;
  } const rows[] = {
      {"Enter answers OK", [](TEditorWindow& w) { w.Key(fmx::vkReturn); }, fmx::mrOk},
      {"Escape closes", [](TEditorWindow& w) { w.Key(fmx::vkEscape); }, fmx::mrCancel},
      {"the OK button", [](TEditorWindow& w) { w.Click(*w.Ok()); }, fmx::mrOk},
  };
  // The editor is created directly rather than through StartEditor. Each Execute shows it modally,
  // and the driver scope's callback plays the row on the form.
  const std::unique_ptr<TVKOZRLDataBindingEditor> editor(rtl::New<TVKOZRLDataBindingEditor>(nullptr));
  editor->SetDataBinder(Binder);
  editor->SetObject(Views[0]);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    // The item is reset to single before each row, so choosing grid is a change every time.
    Binder->GetItems()->GetItemEx(0)->SetBindType(dbbtSingleValue);
    fmx::TModalDriverScope driver([&](fmx::TCommonCustomForm& AForm) {
      TEditorWindow window{AForm};
      window.Choose(*window.BindType(), 3);
      row.Close(window);
    });
    EXPECT_EQ(editor->Execute(), row.Expected);
    // Grid stays set even when the window is cancelled with Escape, because the edit reached the
    // item before the window closed.
    EXPECT_EQ(Binder->GetItems()->GetItemEx(0)->BindType(), dbbtGrid);
  }
  // A freed binder or object is forgotten.
  delete Views[0];
  EXPECT_EQ(editor->Object(), nullptr);
  delete Binder;
  EXPECT_EQ(editor->DataBinder(), nullptr);
}

// The answers show the module's captions as the translation makes them.
TEST_F(BindingEditorTest, TheAnswersCaptionsPassThroughTheTranslation) {
  // Without a translation, the captions read plainly.
  EXPECT_EQ(String(sVKOZRLDataBindingEditorOK), u"OK");
  EXPECT_EQ(String(sVKOZRLDataBindingEditorCancel), u"Cancel");
  // While the scope lives, every translated caption is wrapped in brackets, so the buttons must
  // show "[OK]" and "[Cancel]".
  const fmx::TCustomTranslateScope bracketed([](const String& s) { return u"[" + s + u"]"; });
  const std::unique_ptr<TVKOZRLDataBindingEditor> editor(rtl::New<TVKOZRLDataBindingEditor>(nullptr));
  editor->SetDataBinder(Binder);
  fmx::TModalDriverScope driver([&](fmx::TCommonCustomForm& AForm) {
    TEditorWindow window{AForm};
    EXPECT_EQ(window.Ok()->Text(), u"[OK]");
    EXPECT_EQ(window.Cancel()->Text(), u"[Cancel]");
    // Escape closes the modal window so that Execute returns.
    window.Key(fmx::vkEscape);
  });
  editor->Execute();
}

// Bindings of every type made in the window as a user would, then the records walked and the
// views read.
TEST_F(BindingEditorTest, BindingsBuiltInTheWindowShowTheTable) {
  const auto bind = [](TEditorWindow& w, const char16_t* AView, int ABindType) {
    w.Click(*w.Add());
    if (!w.Edit()->Selected()) w.Click(*w.Edit());
    w.Choose(*w.BindComponent(), LineOf(*w.BindComponent(), AView));
    w.Choose(*w.DataSource(), 1);
    if (ABindType > 0) w.Choose(*w.BindType(), ABindType);
  };
  Run(nullptr, [&](TEditorWindow& w) {
    bind(w, u"NameView", 0);
    w.Type(*w.Name(1), u"Text");
    // A template is typed first and then replaced by the plain field name, so the single view ends
    // up showing bare names.
    w.Type(*w.Name(0), u"<#name> (<#age>)</b>");
    w.Type(*w.Name(0), u"name");
    // The binding is switched on; the views are read after the window closes.
    w.Click(*w.Active());

    bind(w, u"ListView", 1);
    w.Type(*w.Name(1), u"Rows");
    // Two pairs are added: Sub(0) and Sub(1) are the fields, and Sub(2) and Sub(3) are the
    // properties.
    w.Click(*w.SubAdd());
    w.Click(*w.SubAdd());
    w.Type(*w.Sub(0), u"name");
    // Through this template the city is escaped as HTML, so "Rome & Co" shows as "Rome &amp; Co"
    // in the list rows.
    w.Type(*w.Sub(1), u"<b><#city></b>");
    w.Type(*w.Sub(2), u"Caption");
    w.Type(*w.Sub(3), u"Detail");
    w.Click(*w.Active());

    bind(w, u"TableView", 2);
    w.Type(*w.Name(2), u"Columns");
    w.Type(*w.Name(3), u"Text");
    w.Type(*w.Name(1), u"Table");
    // With a single pair, Sub(0) is its field and Sub(1) its property.
    w.Click(*w.SubAdd());
    w.Type(*w.Sub(1), u"Cells.Text");
    w.Click(*w.Active());

    bind(w, u"GridView", 3);
    w.Click(*w.Active());
    w.Click(*w.Ok());
  });
  ASSERT_EQ(Binder->ItemCount(), 4);
  // Each list row is Caption/Detail, i.e. the name, then the city's template.
  EXPECT_EQ(Views[1]->RowTexts(), "Ann/<b>Oslo</b> Bea/<b>Rome &amp; Co</b> Cy/<b>Lima</b>");
  // The table has a header row of field names, then one row per record, with values unescaped
  // because no template is used.
  EXPECT_EQ(Views[2]->TableTexts(), "name|age|city Ann|34|Oslo Bea|28|Rome & Co Cy|45|Lima");
  EXPECT_EQ(Views[3]->Headers, (std::vector<String>{u"name", u"age", u"city"}));
  ASSERT_EQ(Views[3]->Cells.size(), 3u);
  EXPECT_EQ(Views[3]->Cells[2], (std::vector<String>{u"Cy", u"45", u"Lima"}));
  const char16_t* const names[] = {u"Ann", u"Bea", u"Cy"};
  People->First();
  // Walking the records moves every binding: the single view shows the current name, and the list
  // and grid follow the record index.
  for (Integer record = 0; record < 3; ++record, People->Next()) {
    SCOPED_TRACE(record);
    EXPECT_EQ(Views[0]->Text, names[record]);
    EXPECT_EQ(Views[1]->ActiveIndex, record);
    EXPECT_EQ(Views[3]->ActiveIndex, record);
  }
}

}  // namespace
}  // namespace vkozrl::bindingeditortest
