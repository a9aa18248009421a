// Style documents and the styles manager: the document form, what an entry sets on the
// controls of a form, combining, writing a form's style and reading it back, and hostile
// style texts.
#include <gtest/gtest.h>

#include <memory>

#include "components/FMX.VKOZRLStyles.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/ui/Forms.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"
#include "support/Malformed.h"
#include "support/StyledControls.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

using rtl::String;
using styletest::TOtherControl;
using styletest::TStyledControl;

// UTF-8 copies let messages and style texts be searched and printed as std::string.
std::string Utf8(const String& AText) { return rtl::StringToUtf8(AText); }

// A form with two styled controls, one of another class, and the manager aimed at it.
struct TStyledForm {
  // Members are initialised in declaration order, so the form exists before the three controls are
  // added; the constructor body then aims the manager at that form.
  std::unique_ptr<fmx::TForm> Form{fmx::TCommonCustomForm::CreateNew<fmx::TForm>(nullptr)};
  TStyledControl* First = Add<TStyledControl>();
  TStyledControl* Second = Add<TStyledControl>();
  TOtherControl* Other = Add<TOtherControl>();
  TVKOZRLStylesManager Manager;

  TStyledForm() { Manager.SetStyleForm(Form.get()); }
  template <class T>
  T* Add() {
    // The form is both owner and parent, so the control is freed with the form.
    auto* control = rtl::New<T>(Form.get());
    control->SetParent(Form.get());
    return control;
  }
};

// A PNG of a few pixels as hexadecimal digits.
String PngHex() {
  // A 3 x 2 bitmap; the icon test later expects a width of 3 after loading it back.
  TVKOZRLBitmap bitmap(3, 2);
  return TVKOZRLUtils::SaveBitmapToHexStr(bitmap);
}

// Wraps entries in a style document with CRLF breaks, the layout CombineStyles writes; the form
// colour is raw JSON, so rows can pass gcNull or an invalid value.
String Style(const String& AEntries, const String& AFormColor = u"\"#F0F0F0\"") {
  return u"{\"FormColor\":" + AFormColor + u", \"Styles\": [\r\n" + AEntries + u"\r\n]}\r\n";
}

TEST(StyleDocument, ReadsTheFormColourAndEntries) {
  struct Row {
    const char* Why;
    String FormColor;
    TAlphaColor Expected;
  } const rows[] = {
      {"#RRGGBB reads back opaque", u"\"#F0F0F0\"", 0xFFF0F0F0},
      {"#000000 is black, not the null colour", u"\"#000000\"", 0xFF000000},
      {"gcNull is colour 0", u"\"gcNull\"", 0},
      {"#AARRGGBB keeps its alpha", u"\"#80102030\"", 0x80102030},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    const TVKOZRLStyleDocument document =
        TVKOZRLStyleDocument::Parse(u"\xFEFF" + Style(u"{\"$type\":\"TStyledControl\"}", row.FormColor));
    EXPECT_EQ(document.FormColor(), row.Expected);
    ASSERT_EQ(document.Count(), 1);
    EXPECT_EQ(document.EntryClassName(0), u"TStyledControl");
  }
  EXPECT_EQ(TVKOZRLStyleDocument::Parse(uR"({"FormColor":"#FFFFFF","Styles":[]})").Count(), 0)
      << "an empty Styles array is well-formed";
}

// Each text must throw EVKOZRLStyleError whose message contains the row's text; entry numbers
// count from 0, so the number at index 1 is "entry 1".
TEST(StyleDocument, RefusesWhatIsNoStyle) {
  struct Row {
    const char* Why;
    String Text;
    std::string Message;
  } const rows[] = {
      {"no JSON", u"{\"FormColor\":", "the style is no JSON document"},
      {"an array at the top", u"[]", "the style is no JSON object"},
      {"no Styles", uR"({"FormColor":"#FFFFFF"})", "has no \"Styles\" array"},
      {"Styles is an object", uR"({"Styles":{}})", "has no \"Styles\" array"},
      {"an entry is a number", uR"({"Styles":[{"$type":"A"},1]})", "style entry 1 is no object"},
      {"an entry names no class", uR"({"Styles":[{"Color":"#FFFFFF"}]})", "style entry 0 names no class"},
      {"a colour that is none", uR"({"FormColor":"#GG0000","Styles":[]})", "FormColor: expects a colour"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    try {
      TVKOZRLStyleDocument::Parse(row.Text);
      ADD_FAILURE() << "no error";
    } catch (const EVKOZRLStyleError& e) {
      EXPECT_NE(Utf8(e.Message()).find(row.Message), std::string::npos) << Utf8(e.Message());
    }
  }
}

// One entry for TStyledControl must change the stroke, fill, colour and icon of both such
// controls, while text, links, the name and a TOtherControl stay as they were.
TEST(StylesManager, AnEntrySetsTheAppearanceOfEveryControlOfItsClass) {
  TStyledForm f;
  f.Other->FColor = 0xFF123456;
  // Members in another order than written, a fill and a stroke without Opacity, the
  // null colour, an image, and members a style must not set.
  f.Manager.LoadStyleFromText(
      Style(u"{\"$type\":\"TStyledControl\",\"Stroke\":{\"Width\":3,\"$type\":\"TVKOZRLGraphicsStroke\",\"Color\":\"#"
            u"0077BE\"},\"Caption\":\"changed\",\"Name\":\"Renamed\",\"Buddy\":\"Renamed\",\"Color\":\"gcNull\","
            u"\"Fill\":{\"$type\":\"TVKOZRLGraphicsFill\",\"Kind\":1,\"Color\":\"#FF8000\",\"ColorMirror\":\"gcNull\","
            u"\"Texture\":\"\"},\"Icon\":\"" +
            PngHex() + u"\"}"));
  // "#F0F0F0" becomes the form's opaque fill 0xFFF0F0F0.
  EXPECT_EQ(f.Form->Fill().Color, 0xFFF0F0F0u);
  for (TStyledControl* control : {f.First, f.Second}) {
    EXPECT_EQ(control->Stroke()->Color(), 0xFF0077BEu);
    EXPECT_EQ(control->Stroke()->Width(), 3);
    EXPECT_EQ(control->Stroke()->Opacity(), 1) << "an absent Opacity keeps the control's";
    EXPECT_EQ(control->Fill()->Color(), 0xFFFF8000u);
    // "gcNull" gives colour 0, here for ColorMirror and for Color alike.
    EXPECT_EQ(control->Fill()->ColorMirror(), 0u);
    EXPECT_EQ(control->FColor, 0u);
    EXPECT_EQ(control->Icon()->Width(), 3);
    EXPECT_EQ(control->FCaption, u"caption") << "a text is no appearance";
    EXPECT_EQ(control->FBuddy, nullptr) << "a link is no appearance";
  }
  EXPECT_EQ(f.First->Name(), String()) << "a name is no appearance";
  EXPECT_EQ(f.Other->FColor, 0xFF123456u) << "another class, even a derived one, keeps its look";
}

// Both shapes must give bold from Style 1 and family Sans; in the second, Height -11 sets the size
// to 11 pixels and Size 8 is not used.
TEST(StylesManager, ReadsBothFontShapes) {
  struct Row {
    const char* Why;
    String Font;
    double Size;
    bool IsFMX;
  } const rows[] = {
      {"the framework's shape",
       uR"({"$type":"TVKOZRLGraphicsFont","Color":"#333333","Family":"Sans","Name":"Sans","OnChanged":null,)"
       uR"("Size":10.6666669845581,"IsFMX":true,"Style":1})",
       10.6666669845581, true},
      {"the other widget set's: Height gives the size in pixels",
       uR"({"$type":"TVKOZRLGraphicsFont","Charset":1,"Color":"#333333","Height":-11,"Name":"Sans",)"
       uR"("Orientation":0,"Pitch":0,"Quality":0,"Size":8,"IsFMX":false,"Style":1})",
       11, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    TStyledForm f;
    f.Manager.LoadStyleFromText(Style(u"{\"$type\":\"TStyledControl\",\"Font\":" + row.Font + u"}"));
    const TVKOZRLGraphicsFont& font = *f.First->Font();
    EXPECT_FLOAT_EQ(font.Size(), float(row.Size));
    EXPECT_EQ(font.IsFMX(), row.IsFMX);
    EXPECT_EQ(font.Family(), u"Sans");
    EXPECT_EQ(font.Color(), 0xFF333333u);
    EXPECT_TRUE(font.Style().Contains(fmx::TFontStyle::fsBold));
  }
}

// A failing icon names the entry and class in the message and leaves the icon empty; once the
// manager has no form, loading a text or even a missing file raises nothing.
TEST(StylesManager, ABadEntryIsNamedAndNothingHappensWithoutAForm) {
  struct Row {
    const char* Why;
    String Icon;
    std::string Message;
  } const rows[] = {
      {"a digit that is none", u"\"89ZZ\"", "style entry 0 (TStyledControl): "},
      {"an odd digit left over", u"\"895\"", "cannot read TStyledControl.Icon"},
      {"bytes that are no image", u"\"00112233\"", "cannot read TStyledControl.Icon"},
      {"a number for an image", u"12", "cannot read TStyledControl.Icon"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Why);
    TStyledForm f;
    const String text = Style(u"{\"$type\":\"TStyledControl\",\"Icon\":" + row.Icon + u"}");
    try {
      f.Manager.LoadStyleFromText(text);
      ADD_FAILURE() << "no error";
    } catch (const EVKOZRLStyleError& e) {
      EXPECT_NE(Utf8(e.Message()).find(row.Message), std::string::npos) << Utf8(e.Message());
    }
    EXPECT_TRUE(f.First->Icon()->IsEmpty()) << "a failed image leaves the old one";
    f.Manager.SetStyleForm(nullptr);
    EXPECT_NO_THROW(f.Manager.LoadStyleFromText(text)) << "no form: nothing is read";
    EXPECT_NO_THROW(f.Manager.LoadStyleFromFile(u"/nonexistent/style.style"));
  }
}

// An entry is applied whole or not at all, on every control of its class; the entries
// before it stay applied.
TEST(StylesManager, AnEntryThatFailsChangesNoControl) {
  TStyledForm f;
  f.First->Fill()->SetColor(0xFF010203);
  f.Second->Stroke()->SetWidth(2);
  // The TOtherControl entry is valid; the TStyledControl entry fails on the stroke colour "abc"
  // after valid Color, Fill and Width members.
  const String text = Style(
      u"{\"$type\":\"TOtherControl\",\"Color\":\"#0000FF\"},\r\n"
      u"{\"$type\":\"TStyledControl\",\"Color\":\"#00FF00\",\"Fill\":{\"Color\":\"#FF8000\"},"
      u"\"Stroke\":{\"Width\":4,\"Color\":\"abc\"}}");
  EXPECT_THROW(f.Manager.LoadStyleFromText(text), EVKOZRLStyleError);
  EXPECT_EQ(f.Other->FColor, 0xFF0000FFu) << "the entry before stays applied";
  for (TStyledControl* control : {f.First, f.Second}) {
    EXPECT_EQ(control->FColor, 0xFF000000u);
    EXPECT_EQ(control->Stroke()->Color(), 0xFF808080u);
  }
  EXPECT_EQ(f.First->Fill()->Color(), 0xFF010203u);
  // Second's fill was never set, so it must still equal the fill of the untouched TOtherControl.
  EXPECT_EQ(f.Second->Fill()->Color(), f.Other->Fill()->Color());
  EXPECT_EQ(f.First->Stroke()->Width(), 1);
  EXPECT_EQ(f.Second->Stroke()->Width(), 2);
}

// gcNull does not replace a colour, so #222222 wins; "b" replaces "B" in B's place; the last A
// stays in A's first place; no documents give gcNull and no entries; "{}" has no Styles and
// throws.
TEST(StylesManager, CombiningKeepsTheLastEntryOfEachClassInTheFirstPlace) {
  TVKOZRLStylesManager manager;
  const String combined = manager.CombineStyles({
      uR"({"FormColor":"#111111","Styles":[{"$type":"A","v":1},{"$type":"B","v":1}]})",
      uR"({"FormColor":"#222222","Styles":[{"$type":"b","v":2},{"$type":"C","v":2}]})",
      uR"({"FormColor":"gcNull","Styles":[{"$type":"A","v":3}]})",
  });
  EXPECT_EQ(Utf8(combined),
            "{\"FormColor\":\"#222222\", \"Styles\": [\r\n"  // the last colour given
            "{\"$type\":\"A\",\"v\":3}\r\n"                  // the last A, where A came first
            ",{\"$type\":\"b\",\"v\":2}\r\n"                 // classes compare ignoring case
            ",{\"$type\":\"C\",\"v\":2}\r\n"
            "]}\r\n");
  EXPECT_EQ(Utf8(manager.CombineStyles({})), "{\"FormColor\":\"gcNull\", \"Styles\": [\r\n]}\r\n");
  EXPECT_THROW(manager.CombineStyles({u"{}"}), EVKOZRLStyleError);
}

// The file text must equal the style built from the form, hold one entry per class and omit
// non-appearance members; loading it into another form must yield the same text, and a manager
// without a form throws.
TEST(StylesManager, AFormsStyleWrittenReadsBackEqual) {
  TStyledForm source, target;
  source.Form->Fill().Color = 0xFF484848;
  source.First->Fill()->SetColor(0xFF202020);
  source.First->Fill()->SetTexture(std::make_unique<TVKOZRLBitmap>(4, 4).get());
  source.First->Font()->SetIsFMX(false);
  source.First->Font()->SetSize(13);
  source.First->Icon()->SetSize(2, 5);
  source.Other->Stroke()->SetColor(0xFF00FF00);
  const testsupport::TempDir dir;
  const String file = rtl::Utf8ToString(dir.File("form.style"));
  source.Manager.SaveStyleToFile(file);
  const String text = source.Manager.GetStyleFromFile(file);
  EXPECT_EQ(text, source.Manager.GetStyleFromForm());
  const TVKOZRLStyleDocument document = TVKOZRLStyleDocument::Parse(text);
  ASSERT_EQ(document.Count(), 2) << "one entry per class";
  for (const char16_t* left : {u"Caption", u"Margins", u"Padding", u"Buddy", u"Width", u"Name"})
    EXPECT_EQ(document.Entries(0).GetValue(left), nullptr) << Utf8(left) << " is no appearance";
  target.Manager.LoadStyleFromFile(file);
  EXPECT_EQ(Utf8(target.Manager.GetStyleFromForm()), Utf8(text));
  EXPECT_EQ(target.Second->Font()->Size(), 13) << "every control of the class";
  EXPECT_EQ(target.Second->Fill()->Texture()->Width(), 4);
  EXPECT_THROW(TVKOZRLStylesManager().GetStyleFromForm(), EVKOZRLStyleError);
}

TEST(StylesManager, HostileStylesEndInAStyleError) {
  const std::vector<std::u16string> samples = {
      Style(u"{\"$type\":\"TStyledControl\",\"Color\":\"#0077BE\",\"Fill\":{\"$type\":\"TVKOZRLGraphicsFill\","
            u"\"Color\":\"#FF8000\",\"Kind\":2,\"Texture\":\"\"},\"Font\":{\"Size\":9,\"IsFMX\":false},\"Icon\":\"" +
            PngHex().substr(0, 80) + u"\"}\r\n,{\"$type\":\"TOtherControl\",\"Stroke\":{\"Width\":2}}"),
  };
  TStyledForm f;
  // ForEachMalformed is given the sample, TextSpecials and 300; each text it hands on is loaded
  // into the same form, and EndsCleanly is given EVKOZRLStyleError as the exception type.
  EXPECT_TRUE(
      testsupport::ForEachMalformed(samples, testsupport::TextSpecials(), 300, [&](const std::u16string& AText) {
        return testsupport::EndsCleanly<EVKOZRLStyleError>([&] { f.Manager.LoadStyleFromText(AText); });
      }));
}

}  // namespace
}  // namespace vkozrl
