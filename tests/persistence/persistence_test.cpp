// Objects written to JSON and read back: the form, round trips, class variables, filters,
// list owners and hostile documents.
#include "persistence/FMX.VKOZRLPersistence.h"

#include <gtest/gtest.h>

#include <memory>

#include "rtl/Utf8.h"
#include "rtl/ValueScope.h"
#include "support/Malformed.h"
#include "support/PersistedObjects.h"
#include "support/TempDir.h"

namespace vkozrl {
namespace {

using persistencetest::MakeFilledShape;
using persistencetest::TJSONShape;
using rtl::String;
using rtl::streamtest::TStreamFont;
using rtl::streamtest::TStreamItem;
using rtl::streamtest::TStreamPart;
using P = TVKOZRLPersistence;

// An owner with the shape's sibling "Buddy1", which references resolve to.
struct TScene {
  // Owner is declared first, so it exists before the constructor body creates the shape with Owner
  // as its owner. Shape itself is never deleted here.
  std::unique_ptr<rtl::TComponent> Owner{rtl::New<rtl::TComponent>(nullptr)};
  TJSONShape* Shape;

  // The classes are registered on every scene because loading only creates registered classes
  // named in "$type". An unfilled scene creates Buddy1 before the shape, so references in loaded
  // documents resolve within this owner.
  explicit TScene(bool AFilled) {
    persistencetest::RegisterJSONClasses();
    if (AFilled) {
      Shape = MakeFilledShape(Owner.get());
    } else {
      rtl::New<TStreamPart>(Owner.get())->SetName(u"Buddy1");
      Shape = rtl::New<TJSONShape>(Owner.get());
    }
  }
};

// Converts to UTF-8 so that std::string::find and gtest messages can be used.
std::string Utf8(const String& AText) { return rtl::StringToUtf8(AText); }

// The test checks fragments rather than the whole text, and each fragment fixes the order of the
// members inside it. Colours are written as "#" plus the hex digits of the value, alpha first, so
// 0x80FF8000 becomes "#80FF8000". Singles are written in their shortest form, as "Scale":0.3. Blob
// bytes become Base64 text.
TEST(Persistence, WritesTheDocumentedForm) {
  TScene scene(true);
  const std::string json = Utf8(P::SaveToText(scene.Shape));
  for (
      const char* member : {
          R"({"$type":"TJSONShape","Name":"Shape1","Tag":0,"Count":-42,"Shade":1,"Ratio":0.1,)",
          R"("Caption":"Grüße \"quoted\"\n€","Hidden":true,"Locked":false,)",
          R"("Font":{"$type":"TStreamFont","Family":"Serif","Size":9.5})",
          R"("Items":[{"$type":"TStreamItem","Caption":"first","Link":"Buddy1"},)",
          R"({"$type":"TStreamItem","Caption":"second","Link":null}])",
          R"("Buddy":"Buddy1","Styles":9,"Scale":0.3,"Mark":"é","Big":-9007199254740993,"Color":"#80FF8000",)",
          R"("Lines":["one",""],"Numbers":[7,-2147483648],"Fonts":[{"$type":"TStreamFont","Family":"Mono","Size":12}],)",
          R"("Color":"#336699")",  // the fill's opaque colour
          R"("OnChange":null,"Note":"a note","Blob":"AAEC/w=="})",
      })
    EXPECT_NE(json.find(member), std::string::npos) << member << "\n in " << json;
}

// Loading into an unfilled scene and saving again must reproduce the source text exactly.
// References must resolve to the target owner's own Buddy1, not the source's.
TEST(Persistence, RoundTripGivesTheSameTextAndValues) {
  TScene source(true), target(false);
  const String json = P::SaveToText(source.Shape);
  P::LoadFromText(target.Shape, json);
  EXPECT_EQ(Utf8(P::SaveToText(target.Shape)), Utf8(json));
  const TJSONShape& s = *target.Shape;
  EXPECT_EQ(s.FBig, -9007199254740993);
  // An exact float comparison holds because the value is stored as a single and read back from its
  // shortest text.
  EXPECT_EQ(s.FScale, 0.3f);
  EXPECT_EQ(s.FColor, 0x80FF8000u);
  EXPECT_EQ(s.FBuddy, target.Owner->FindComponent(u"Buddy1"));
  ASSERT_EQ(s.Items()->Count(), 2);
  EXPECT_EQ(rtl::As<TStreamItem>(s.Items()->Items(0))->FLink, s.FBuddy);
  EXPECT_EQ(s.Fonts()->Items(0)->FFamily, u"Mono");
  EXPECT_EQ(s.Fill()->Kind(), gfkGradient);
  EXPECT_EQ(s.FBlob, (rtl::TBytes{0, 1, 2, 255}));
}

// A reference name is looked up among the owner's components and also matched against the owner
// itself. The owner match ignores case, so "form1" finds "Form1".
TEST(Persistence, AReferenceFindsAnOwnedComponentOrTheOwnerItself) {
  TScene scene(false);
  scene.Owner->SetName(u"Form1");
  struct Row {
    const char16_t* Name;
    rtl::TComponent* Expected;
  } const rows[] = {
      {u"Buddy1", scene.Owner->FindComponent(u"Buddy1")},  // a component of the owner
      {u"form1", scene.Owner.get()},                       // the owner, ignoring case
  };
  for (const Row& row : rows) {
    // Each document holds only Buddy, so the other members keep their values between the rows.
    P::LoadFromText(scene.Shape, u"{\"Buddy\":\"" + String(row.Name) + u"\"}");
    EXPECT_EQ(scene.Shape->FBuddy, row.Expected) << Utf8(row.Name);
  }
}

// Infinity and NaN have no JSON number form, so they are written as strings such as "-INF". NaN is
// checked with isnan because NaN never compares equal to itself.
TEST(Persistence, NonFiniteFloatsTravelAsStrings) {
  TScene source(false), target(false);
  source.Shape->FRatio = -std::numeric_limits<double>::infinity();
  source.Shape->FScale = std::numeric_limits<float>::quiet_NaN();
  const String json = P::SaveToText(source.Shape);
  EXPECT_NE(Utf8(json).find(R"("Ratio":"-INF")"), std::string::npos);
  P::LoadFromText(target.Shape, json);
  EXPECT_EQ(target.Shape->FRatio, source.Shape->FRatio);
  EXPECT_TRUE(std::isnan(target.Shape->FScale));
}

TEST(Persistence, ExclusionsAndTheCustomWriteFilterLeaveMembersOut) {
  TScene scene(false);
  {
    // The excluded names differ in case from Name and Note and still keep them out, so the
    // exclusion list is matched without regard to case.
    const rtl::TValueScope<TVKOZRLExcludePropertyListArray> exclude(P::FExcludeProperties, {u"name", u"NOTE"});
    scene.Shape->FNote = u"kept out";
    const std::string json = Utf8(P::SaveToText(scene.Shape));
    EXPECT_EQ(json.find("\"Name\""), std::string::npos);
    EXPECT_EQ(json.find("\"Note\""), std::string::npos);
  }
  std::vector<String> asked;
  // The write filter is asked about each member before it is written. Setting ACanWrite to false
  // drops the member. The filter may first write its own name and value through AWriter, which
  // replaces Caption's value.
  const rtl::TValueScope<TVKOZRLCustomWritePropertyEvent> filter(
      P::FOnCustomWriteProperty,
      [&](rtl::TObject*, const String& AName, rtl::TTypeKind, TVKOZRLJSONWriter& AWriter, bool& ACanWrite) {
        asked.push_back(AName);
        if (AName == u"Caption") {  // written by the filter itself
          AWriter.WritePropertyName(u"Caption");
          AWriter.WriteValue(String(u"custom"));
          ACanWrite = false;
        }
        if (AName == u"Count") ACanWrite = false;
      });
  const std::string json = Utf8(P::SaveToText(scene.Shape));
  EXPECT_EQ(json.find("\"Count\""), std::string::npos);
  EXPECT_NE(json.find(R"("Caption":"custom")"), std::string::npos);
  // Object-valued members such as Fill are offered to the filter too.
  EXPECT_NE(std::find(asked.begin(), asked.end(), u"Fill"), asked.end());
}

TEST(Persistence, TheCustomReadFilterSkipsOrReadsMembersItself) {
  TScene scene(false);
  std::vector<String> asked;
  const rtl::TValueScope<TVKOZRLCustomReadPropertyEvent> filter(
      P::FOnCustomReadProperty,
      [&](rtl::TObject* AObject, const rtl::TPropInfo& AProp, const rtl::TJSONValue& AValue, bool& ACanRead) {
        asked.push_back(AProp.Name);
        if (AProp.Name == u"Caption") {  // read by the filter itself
          rtl::As<TJSONShape>(AObject)->FCaption = u"custom " + AValue.Value();
          ACanRead = false;
        }
        if (AProp.Name == u"Count") ACanRead = false;
        if (AProp.Name == u"Ratio") throw rtl::EConvertError(u"refused");
      });
  // The document lists Caption, Count and Hidden in that order. Count is refused by the filter, so
  // FCount keeps its initial 0.
  P::LoadFromText(scene.Shape, uR"({"Caption":"x","Count":5,"Hidden":true})");
  EXPECT_EQ(scene.Shape->FCaption, u"custom x");
  EXPECT_EQ(scene.Shape->FCount, 0);  // left out
  EXPECT_TRUE(scene.Shape->FHidden);
  // The filter is asked only about members present in the document, and in the class's publishing
  // order rather than the document's order.
  EXPECT_EQ(asked, (std::vector<String>{u"Count", u"Caption", u"Hidden"}));  // publishing order
  // What the filter raises names the property, as any member that does not fit.
  try {
    P::LoadFromText(scene.Shape, uR"({"Ratio":1})");
    ADD_FAILURE() << "no error";
  } catch (const EVKOZRLPersistenceError& e) {
    // Anything the filter throws comes back wrapped as EVKOZRLPersistenceError. The message has
    // the form "cannot read Class.Property: original message".
    EXPECT_EQ(Utf8(e.Message()), "TVKOZRLPersistence: cannot read TJSONShape.Ratio: refused");
  }
}

// An object that keeps its Count to itself, both ways.
class TFilteredShape : public TJSONShape, public IVKOZRLPersistencePropertyFilter {
  RTL_CLASS(TFilteredShape, TJSONShape)
  RTL_INTERFACES(TJSONShape, IVKOZRLPersistencePropertyFilter)

 public:
  // Refusing Count in both directions means saving leaves it out and loading ignores it.
  bool CanSaveProperty(rtl::TObject*, const String& AName, rtl::TTypeKind) override { return AName != u"Count"; }
  bool CanLoadProperty(rtl::TObject*, const String& AName, rtl::TTypeKind) override { return AName != u"Count"; }

 protected:
  // The constructor is protected, so instances come from rtl::New.
  TFilteredShape() = default;
};

TEST(Persistence, AnObjectsOwnFilterDecidesWhatIsSavedAndLoaded) {
  std::unique_ptr<TFilteredShape> shape(rtl::New<TFilteredShape>(nullptr));
  shape->FCount = 5;
  EXPECT_EQ(Utf8(P::SaveToText(shape.get())).find("\"Count\""), std::string::npos);
  P::LoadFromText(shape.get(), uR"({"Count":9,"Caption":"read"})");
  // FCount stays 5 although the document says 9, while Caption in the same document is still read.
  EXPECT_EQ(shape->FCount, 5);
  EXPECT_EQ(shape->FCaption, u"read");
}

// Reads a document into a fresh scene's shape and returns the error text, "" for none.
String LoadError(const String& AJSON) {
  // Each call uses a fresh scene, so a partial load from one row cannot affect the next. Only the
  // persistence error is caught, so any other exception escapes and fails the test.
  TScene scene(false);
  try {
    P::LoadFromText(scene.Shape, AJSON);
  } catch (const EVKOZRLPersistenceError& e) {
    return e.Message();
  }
  return String();
}

struct THostileRow {
  const char16_t* JSON;
  const char16_t* Error;  // a part of the message
};

TEST(Persistence, HostileDocumentsGiveErrorsThatNameTheProperty) {
  // Each row pairs a document with a fragment its error message must contain. The paths in the
  // messages show how failures are located: Class.Property, [index] for list items, and dotted
  // names for nested objects such as Fill.Color. For example, 3000000000 exceeds the largest
  // Integer of 2147483647, so it is reported as out of range.
  const THostileRow rows[] = {
      // Classes: a document creates only registered classes of the family the property holds.
      {uR"({"$type":"TStreamFont"})", u"the document holds a TStreamFont, not a TJSONShape"},
      {uR"({"Items":[{"$type":"TUnregisteredPart"}]})",
       u"cannot read TJSONShape.Items[0]: Class TUnregisteredPart not found"},
      {uR"({"Items":[{"$type":"TJSONShape"}]})", u"Items[0]: Class TJSONShape does not derive from TStreamItem"},
      {uR"({"Fonts":[{"$type":"TStreamItem"}]})", u"Fonts[0]: Class TStreamItem does not derive from TStreamFont"},
      {uR"({"Font":{"$type":"TJSONShape"}})", u"TJSONShape.Font: Class TJSONShape does not derive from TStreamFont"},
      {uR"({"$type":7})", u"expects a class name in \"$type\", not 7"},
      // Values of the wrong kind or out of range.
      {uR"({"Count":"abc"})", u"TJSONShape.Count: expects a whole number, not \"abc\""},
      {uR"({"Count":1.5})", u"expects a whole number"},
      {uR"({"Count":3000000000})", u"3000000000 is out of range for Integer"},
      {uR"({"Big":99999999999999999999})", u"is out of range for Int64"},
      {uR"({"Shade":7})", u"7 is out of range for TShade"},
      {uR"({"Styles":16})", u"16 is out of range for TFontStyles"},
      {uR"({"Color":"#GG0000"})", u"expects a colour"},
      {uR"({"Mark":"ab"})", u"expects one character"},
      {uR"({"Scale":1e300})", u"1e300 is out of range for Single"},
      {uR"({"Hidden":"yes"})", u"TJSONShape.Hidden: expects a whole number"},
      {uR"({"Caption":[]})", u"expects a string, not []"},
      {uR"({"Fill":{"Color":true}})", u"TJSONShape.Fill.Color: expects a whole number, not true"},
      // Lists, objects and references in each other's places.
      {uR"({"Items":{}})", u"Items: expects an array"},
      {uR"({"Items":[1]})", u"Items[0]: expects an object, not 1"},
      {uR"({"Lines":[1]})", u"Lines: expects an array of strings"},
      {uR"({"Numbers":["1"]})", u"Numbers[0]: expects a whole number"},
      {uR"({"Font":[]})", u"TJSONShape.Font: expects an object, not []"},
      {uR"({"Buddy":"Nobody"})", u"TJSONShape.Buddy: no component named Nobody"},
      {uR"({"Buddy":{"$type":"TStreamPart","Count":1}})",
       u"Buddy: the property holds no object and TJSONShape creates none"},
      {uR"({"Note":1})", u"expects a string"},
      {uR"({"Blob":"!!"})", u"Base64"},
      // Not a document of an object.
      {uR"([1,2])", u"the document is no JSON object"},
      {uR"({"Count":)", u"the text is no JSON document"},
  };
  // A substring search is used so that each row pins only the informative part of the message.
  for (const THostileRow& row : rows) {
    const String error = LoadError(row.JSON);
    EXPECT_NE(error.find(row.Error), String::npos) << Utf8(row.JSON) << " gave: " << Utf8(error);
  }
}

TEST(Persistence, AFailedListLoadKeepsTheOldItems) {
  TScene scene(true);
  // The second item's Caption has the wrong type, so the whole Items load fails. The two items
  // loaded before stay in place.
  EXPECT_THROW(P::LoadFromText(scene.Shape, uR"({"Items":[{"Caption":"new"},{"Caption":1}],"Fonts":[{},7]})"),
               EVKOZRLPersistenceError);
  ASSERT_EQ(scene.Shape->Items()->Count(), 2);
  EXPECT_EQ(rtl::As<TStreamItem>(scene.Shape->Items()->Items(0))->FCaption, u"first");
  EXPECT_EQ(scene.Shape->Fonts()->Count(), 1);
  // A referenced component is named, never written into.
  EXPECT_THROW(P::LoadFromText(scene.Shape, uR"({"Buddy":{"$type":"TStreamPart","Count":1}})"),
               EVKOZRLPersistenceError);
  // An object written where a reference belongs is refused. The referenced component's FCount
  // stays 0.
  EXPECT_EQ(rtl::As<TStreamPart>(scene.Shape->FBuddy)->FCount, 0);
}

TEST(Persistence, IgnoreExceptionsSkipsWhatFailsAndReadsTheRest) {
  TScene scene(false);
  // With IgnoreExceptions set, a member that fails is skipped and loading carries on. Count stays
  // 0 and Caption is read.
  const rtl::TValueScope<bool> ignore(P::IgnoreExceptions, true);
  P::LoadFromText(scene.Shape, uR"({"Count":"bad","Caption":"ok","Items":[{"Caption":2},{"Caption":"kept"}]})");
  EXPECT_EQ(scene.Shape->FCount, 0);
  EXPECT_EQ(scene.Shape->FCaption, u"ok");
  // The item whose caption failed is read without it.
  ASSERT_EQ(scene.Shape->Items()->Count(), 2);
  // The first item is still created, just without its failing Caption.
  EXPECT_EQ(rtl::As<TStreamItem>(scene.Shape->Items()->Items(0))->FCaption, u"");
  EXPECT_EQ(rtl::As<TStreamItem>(scene.Shape->Items()->Items(1))->FCaption, u"kept");
}

// A chain of boxes, each holding the next.
class TBox : public rtl::TPersistent {
  RTL_CLASS(TBox, rtl::TPersistent)

 public:
  // Inner is the only published member, so each level of the document nests one box inside the
  // next.
  static void PublishProperties(rtl::TPublisher<TBox>& P) { P.Property(u"Inner", &TBox::Inner, nullptr); }
  TBox* Inner() const { return FInner.get(); }
  std::unique_ptr<TBox> FInner;
};

TEST(Persistence, DeepDocumentsAndLongStreamsAreRefused) {
  TBox root;
  TBox* box = &root;
  String json;
  // The chain and the text are both MaxDepth + 5 levels deep, so loading reaches the depth limit
  // on existing objects rather than on a type error.
  for (int i = 0; i < P::MaxDepth + 5; ++i) {
    box->FInner = std::make_unique<TBox>();
    box = box->Inner();
    json += u"{\"Inner\":";
  }
  // A null closes the innermost level, then one brace closes each opened object.
  json += u"null" + String(P::MaxDepth + 5, u'}');
  try {
    P::LoadFromText(&root, json);
    FAIL() << "no error";
  } catch (const EVKOZRLPersistenceError& e) {
    // The expected message fixes MaxDepth at 100 for this test.
    EXPECT_NE(e.Message().find(u"nested deeper than 100 levels"), String::npos) << Utf8(e.Message());
  }
  // Saving the same chain is refused as well, so the writer checks depth too.
  EXPECT_THROW(P::SaveToText(&root), EVKOZRLPersistenceError);
  // {"Inner":null} is 14 characters, more than the 10 allowed here, so the size check rejects it
  // before any depth matters.
  const rtl::TValueScope<rtl::Int64> cap(P::MaxDocumentSize, 10);
  EXPECT_THROW(P::LoadFromText(&root, u"{\"Inner\":null}"), EVKOZRLPersistenceError);
}

TEST(Persistence, MalformedDocumentsRaiseOnlyThePersistenceError) {
  TScene scene(true);
  const std::vector<String> samples{P::SaveToText(scene.Shape)};
  // Each malformed variant of the saved text is loaded into its own fresh unfilled scene, so no
  // variant inherits state from an earlier one.
  EXPECT_TRUE(testsupport::ForEachMalformed(samples, testsupport::TextSpecials(), 300, [](const String& AText) {
    return testsupport::EndsCleanly<EVKOZRLPersistenceError>([&] {
      TScene target(false);
      P::LoadFromText(target.Shape, AText);
    });
  }));
}

TEST(Persistence, FilesAreWrittenWholeAndReadBack) {
  testsupport::TempDir dir;
  TScene source(true), target(false);
  const String file = rtl::Utf8ToString(dir.File("shape.json"));
  P::SaveSettingsToFile(source.Shape, file);
  P::LoadSettingsFromFile(target.Shape, file);
  EXPECT_EQ(P::SaveToText(target.Shape), P::SaveToText(source.Shape));
  // A missing file raises the stream's EFOpenError, not the persistence error.
  EXPECT_THROW(P::LoadSettingsFromFile(target.Shape, rtl::Utf8ToString(dir.File("missing.json"))), rtl::EFOpenError);
}

// These checks cover the property-info helpers. Color reports type kind tkInteger but type name
// TAlphaColor. Locked is read-only. An ordinal outside bool's range, here 2, gives an empty name.
// IsGenericList requires both a list class and a matching element type name.
TEST(Persistence, PropertyInformation) {
  const rtl::TPropInfo* locked = rtl::GetPropInfo(TJSONShape::Class(), u"Locked");
  const rtl::TPropInfo* color = rtl::GetPropInfo(TJSONShape::Class(), u"Color");
  EXPECT_EQ(P::GetPropInfoName(locked), u"Locked");
  EXPECT_EQ(P::GetPropInfoType(color), rtl::tkInteger);
  EXPECT_EQ(P::GetPropInfoTypeName(color), u"TAlphaColor");
  EXPECT_EQ(P::GetPropInfoDataTypeInfo(locked), rtl::TypeInfo<bool>());
  EXPECT_TRUE(P::IsReadOnly(locked));
  EXPECT_FALSE(P::IsWriteOnly(locked));
  EXPECT_EQ(P::GetEnumName(rtl::TypeInfo<bool>(), 1), u"True");
  EXPECT_EQ(P::GetEnumName(rtl::TypeInfo<bool>(), 2), u"");
  EXPECT_TRUE(P::IsGenericList(rtl::TList<String>::Class(), u"String"));
  EXPECT_TRUE(P::IsGenericList(rtl::TList<rtl::Integer>::Class(), u"Integer"));
  EXPECT_FALSE(P::IsGenericList(rtl::TList<rtl::Integer>::Class(), u"String"));
  EXPECT_TRUE(P::IsGenericList(rtl::TObjectList<TStreamFont>::Class(), u"TStreamFont"));
  EXPECT_FALSE(P::IsGenericList(TJSONShape::Class(), u"String"));
}

// The writer tracks nesting. A name is allowed only inside an object, a value in an object needs a
// name first, end tokens must match the open container, and Text is refused until everything is
// closed.
TEST(PersistenceWriter, RefusesMisplacedTokens) {
  TVKOZRLJSONWriter writer;
  EXPECT_THROW(writer.WritePropertyName(u"a"), EVKOZRLPersistenceError);  // outside an object
  writer.WriteStartObject();
  EXPECT_THROW(writer.WriteValue(rtl::Int64(1)), EVKOZRLPersistenceError);  // no name
  EXPECT_THROW(writer.WriteEndArray(), EVKOZRLPersistenceError);
  EXPECT_THROW(writer.Text(), EVKOZRLPersistenceError);  // still open
  writer.WritePropertyName(u"a");
  writer.WriteStartArray();
  writer.WriteValue(1e21);
  writer.WriteSingle(0.1f);
  writer.WriteEndArray();
  writer.WriteEndObject();
  // The double 1e21 is written in exponent form as "1e+21". The single 0.1f is written at single
  // precision as "0.1".
  EXPECT_EQ(writer.Text(), u"{\"a\":[1e+21,0.1]}");
}

}  // namespace
}  // namespace vkozrl
