// The binding editor's diagram: where the boxes go (read off the edit mode's combo boxes, which
// cover them exactly), what the drawing pass paints on the recording back end (fixed text
// metrics: 8 x 16 per character), and the lists the edit mode's combo boxes offer.
#include <gtest/gtest.h>

#include "data-editors/BindingEditorTesting.h"

namespace vkozrl::bindingeditortest {
namespace {

std::string Bounds(const fmx::TControl* AControl) {
  if (!AControl->Parent()) return "-";
  const TRectF r = AControl->BoundsRect();
  return std::to_string(int(r.Left)) + "," + std::to_string(int(r.Top)) + "," + std::to_string(int(r.Right)) + "," +
         std::to_string(int(r.Bottom));
}

// The calls the diagram made in one paint of the preview, as "Name args".
std::vector<std::string> DiagramCalls(TVKOZRLCustomControl& APreview) {
  const TVKOZRLAfterDrawEvent draw = APreview.OnAfterDraw();
  std::vector<std::string> calls;
  APreview.SetOnAfterDraw([&](rtl::TObject* Sender, TVKOZRLGraphics* AGraphics, const TRectF& ARect) {
    auto* recording = rtl::As<TVKOZRLGraphicsContextRecording>(AGraphics->GetContext());
    recording->ClearCalls();  // the face's own
    draw(Sender, AGraphics, ARect);
    for (const TVKOZRLRecordedCall& call : recording->Calls()) calls.push_back(call.Name + " " + call.Args);
  });
  fmx::TBitmap bitmap(int(APreview.Width()), int(APreview.Height()));
  APreview.PaintTo(*bitmap.Canvas(), APreview.LocalRect());
  APreview.SetOnAfterDraw(draw);
  return calls;
}

std::vector<std::string> Named(const std::vector<std::string>& ACalls, const std::string& AName) {
  std::vector<std::string> found;
  for (const std::string& call : ACalls)
    if (call.rfind(AName + " ", 0) == 0) found.push_back(call.substr(AName.size() + 1));
  return found;
}

class BindingDiagramTest : public BindingEditorTest {
 protected:
  const TVKOZRLGeneralContextClassScope Recording{RecordingContextClass()};
};

// In edit mode each combo box covers its box: field (60, 50), property 20 right of it on the
// same middle line, and so on. A box is its text's size (8 x 17 a character here) and 6 more.
TEST_F(BindingDiagramTest, TheBoxesFollowTheBindType) {
  struct Row {
    const char* Why;
    int Item;
    // Bind component, field, property, columns, columns sub; then the sub rows and + and -.
    const char* Boxes;
    const char* Rows;
  } const rows[] = {
      {"a single value: the property box right of the field box", 0, "20,10,218,33 60,50,194,73 214,50,372,73 - -",
       "- -"},
      {"a list: property rows right of the widest field row, + and - right of the last", 1,
       "20,10,218,33 60,50,250,73 270,50,468,73 - -",
       "270,123,404,146 270,156,404,179 424,123,606,146 424,156,598,179 618,156 658,156"},
      {"a column list: the property box under the columns sub box", 2,
       "20,10,226,33 - 60,83,266,106 60,50,306,73 326,50,580,73", "60,156,266,179 286,156 326,156"},
      {"a grid: the bind component box alone", 3, "20,10,218,33 - - - -", "- -"},
  };
  ConnectAll();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    Run(nullptr, [&](TEditorWindow& w) {
      w.ClickRow(row.Item);
      w.Click(*w.Edit());
      EXPECT_EQ(Bounds(w.BindComponent()) + " " + Bounds(w.Name(0)) + " " + Bounds(w.Name(1)) + " " +
                    Bounds(w.Name(2)) + " " + Bounds(w.Name(3)),
                row.Boxes);
      std::string subs;
      for (int i = 0; w.Sub(i); ++i) subs += Bounds(w.Sub(i)) + " ";
      const auto corner = [](const fmx::TControl* AControl) {
        return AControl->Parent()
                   ? std::to_string(int(AControl->Position().X)) + "," + std::to_string(int(AControl->Position().Y))
                   : std::string("-");
      };
      EXPECT_EQ(subs + corner(w.SubAdd()) + " " + corner(w.SubDelete()), row.Rows);
    });
  }
}

TEST_F(BindingDiagramTest, TheDrawingShowsLabelsChipsTemplatesAndThePicture) {
  struct Row {
    const char* Why;
    std::function<void()> Connect;
    std::vector<std::string> Texts;  // DrawText: text and colour
    size_t Chips;                    // FillRect calls
    size_t Pictures;                 // DrawBitmap calls
  } const rows[] = {
      {"a label in the accent colour, its value white on a chip",
       [this] { Binder->ConnectSingle(Views[0], Source, u"Text", u"name"); },
       {"Bind component;$FF0077BE", " NameView;$FFFFFFFF", "Field name;$FF0077BE", " name;$FFFFFFFF",
        "Property name;$FF0077BE", " Text;$FFFFFFFF", "Live Preview;$FF0077BE"},
       3,
       1},
      {"a template whole, its colons and tags as written",
       [this] { Binder->ConnectSingleHTMLTemplate(Views[0], Source, u"Text", u"<b>Name: <#name></b>"); },
       {"Bind component;$FF0077BE", " NameView;$FFFFFFFF", "HTML template: <b>Name: <#name></b>;$FF0077BE",
        "Property name;$FF0077BE", " Text;$FFFFFFFF", "Live Preview;$FF0077BE"},
       2,
       1},
      {"no picture of an object that is no control",
       [this] { Binder->ConnectSingle(Form->Components(0), Source, u"Caption", u"name"); },
       {"Bind component;$FF0077BE", " TSQLiteConnection;$FFFFFFFF", "Field name;$FF0077BE", " name;$FFFFFFFF",
        "Property name;$FF0077BE", " Caption;$FFFFFFFF"},
       3,
       0},
      {"an item without bind component",
       [this] { Binder->GetItems()->Add(); },
       {"Bind component not assigned!;$FF0077BE", "Field name;$FF0077BE", " [Not bound];$FFFFFFFF",
        "Property name;$FF0077BE", " [Not bound];$FFFFFFFF"},
       2,
       0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    Binder->GetItems()->Clear();
    row.Connect();
    Run(nullptr, [&](TEditorWindow& w) {
      w.ClickRow(0);
      const std::vector<std::string> calls = DiagramCalls(*w.Preview());
      std::vector<std::string> texts;
      for (const std::string& text : Named(calls, "DrawText"))
        texts.push_back(text.substr(0, text.find(';')) + text.substr(text.rfind(';')));
      EXPECT_EQ(texts, row.Texts);
      EXPECT_EQ(Named(calls, "FillRect").size(), row.Chips);
      EXPECT_EQ(Named(calls, "DrawBitmap").size(), row.Pictures);
      // The edit mode's combo boxes cover the boxes: they are not drawn.
      w.Click(*w.Edit());
      EXPECT_TRUE(Named(DiagramCalls(*w.Preview()), "FillRect").empty());
    });
  }
}

TEST_F(BindingDiagramTest, NothingIsDrawnWithoutASelectedItem) {
  ConnectAll();
  Run(nullptr, [&](TEditorWindow& w) { EXPECT_TRUE(DiagramCalls(*w.Preview()).empty()); });
}

// The edit mode's lists: the form's components, the bound object's properties (a
// collection's item class for the sub properties), the dataset's fields.
TEST_F(BindingDiagramTest, TheEditorsOfferTheNamesThereAre) {
  using Lines = std::vector<std::string>;
  ConnectAll();
  Run(nullptr, [&](TEditorWindow& w) {
    w.ClickRow(1);
    w.Click(*w.Edit());
    EXPECT_EQ(bindingeditortest::Lines(*w.BindComponent()),
              (Lines{"", "TSQLiteConnection", "TSQLiteDataSet", "People", "Binder", "NameView", "ListView", "TableView",
                     "GridView"}));
    EXPECT_EQ(w.BindComponent()->ItemIndex(), 6);
    const Lines properties = bindingeditortest::Lines(*w.Name(1));
    ASSERT_FALSE(properties.empty());
    EXPECT_EQ(properties.front(), "");
    EXPECT_NE(std::find(properties.begin(), properties.end(), "Rows"), properties.end());
    EXPECT_EQ(bindingeditortest::Lines(*w.Name(0)), (Lines{"", "name", "age", "city"}));
    EXPECT_EQ(bindingeditortest::Lines(*w.Sub(0)), (Lines{"name", "age", "city"}));
    EXPECT_EQ(bindingeditortest::Lines(*w.Sub(2)), (Lines{"", "Caption", "Detail"}));
    EXPECT_EQ(w.Sub(0)->Text(), u"name");
    EXPECT_EQ(w.Sub(3)->Text(), u"Detail");

    // Another entry: the selection moves and the window returns to view mode.
    w.ClickRow(2);
    EXPECT_FALSE(w.Edit()->Selected());
    w.Click(*w.Edit());
    EXPECT_EQ(bindingeditortest::Lines(*w.Name(3)), (Lines{"", "Text"}));
    EXPECT_EQ(w.Name(2)->Text(), u"Columns");

    // A new item: no bind component, the empty line chosen.
    w.Click(*w.Add());
    EXPECT_EQ(w.BindComponent()->ItemIndex(), 0);
  });
}

}  // namespace
}  // namespace vkozrl::bindingeditortest
