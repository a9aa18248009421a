// Property paths, value conversion both ways, templates, hooks and pictures from blobs.
#include "platform/data/MemoryDataSet.h"
#include "platform/ui/Bitmap.h"
#include "rtl/Streams.h"
#include "tests/data/BindingTesting.h"
#include "tests/support/PrintFields.h"

namespace vkozrl::bindingtest {
namespace {

// A parameter row for path lookup: the path, the collection index, the property name expected (nil
// if none) and which object should hold it.
struct PathCase {
  const char* Why;
  const char16_t* Path;
  rtl::Integer Index;
  const char16_t* Found;  // nil: none
  const char* Holder;     // "thing", "inner", "row0", "new row"
};
void PrintTo(const PathCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Why); }

class PropertyPath : public BindingTest, public ::testing::WithParamInterface<PathCase> {};

// FindProperty takes obj by reference. It replaces obj with the object that owns the found
// property, which is what Holder checks.
TEST_P(PropertyPath, ResolvesAtMostTwoLevels) {
  const PathCase& row = GetParam();
  // One row exists first, so index 0 hits it. Index -1 or 7 must add a second row.
  Thing->Rows->Add();
  TVKOZRLDataBinderItem* item = Binder->GetItems()->Add();
  rtl::TObject* obj = Thing;
  // bftDontCare applies no kind filter to the lookup.
  const rtl::TPropInfo* found = item->FindProperty(obj, row.Path, row.Index, bftDontCare);
  EXPECT_EQ(found ? found->Name : String(u"(none)"), row.Found ? String(row.Found) : String(u"(none)"));
  const std::string holder = row.Holder;
  if (holder == "thing") {
    EXPECT_EQ(obj, Thing);
  } else if (holder == "inner") {
    EXPECT_EQ(obj, Thing->Inner);
  } else if (holder == "row0") {
    EXPECT_EQ(obj, Thing->Rows->Items(0));
  } else {
    ASSERT_EQ(Thing->Rows->Count(), 2) << "the collection grew by one";
    EXPECT_EQ(obj, Thing->Rows->Items(1));
  }
}

// Only two parts are ever used: a third part is ignored. A first part that names nothing is
// skipped, so Text is found on Thing. A non-object first part such as Count is itself the result.
const PathCase kPathCases[] = {
    {"one part", u"Text", -1, u"Text", "thing"},
    {"names match regardless of case", u"tEXT", -1, u"Text", "thing"},
    {"an object property's property", u"Inner.Size", -1, u"Size", "inner"},
    {"a collection's item AIndex", u"Rows.Caption", 0, u"Caption", "row0"},
    {"index -1 adds an item", u"Rows.Caption", -1, u"Caption", "new row"},
    {"an index past the end adds an item", u"Rows.Caption", 7, u"Caption", "new row"},
    {"a three-part path resolves its second part", u"Inner.Size.Other", -1, u"Size", "inner"},
    {"a first part naming nothing is skipped", u"Nothing.Text", -1, u"Text", "thing"},
    {"a first part that is no object ends the path", u"Count.Size", -1, u"Count", "thing"},
    {"no such property", u"Missing", -1, nullptr, "thing"},
    {"methods are never found", u"OnChange", -1, nullptr, "thing"},
};
INSTANTIATE_TEST_SUITE_P(Rows, PropertyPath, ::testing::ValuesIn(kPathCases));

// The filter picks the kind. bftString rejects the integer Count and accepts Text, bftClass
// accepts the object Rows and rejects Text, and a null object always gives null.
TEST_F(BindingTest, TheStringFilterPassesOverOtherKinds) {
  TVKOZRLDataBinderItem* item = Binder->GetItems()->Add();
  EXPECT_EQ(item->InternalFindProperty(Thing, u"count", bftString), nullptr);
  EXPECT_NE(item->InternalFindProperty(Thing, u"text", bftString), nullptr);
  EXPECT_EQ(item->InternalFindProperty(Thing, u"text", bftClass), nullptr);
  EXPECT_NE(item->InternalFindProperty(Thing, u"rows", bftClass), nullptr);
  EXPECT_EQ(item->InternalFindProperty(nullptr, u"text", bftDontCare), nullptr);
}

// --- Field to property and back.

struct ValueCase {
  const char* Why;
  const char16_t* Property;
  const char16_t* Field;
  db::Variant FieldValue;
  const char16_t* BooleanText;
  rtl::TPropValue Expected;
};
void PrintTo(const ValueCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Why); }

class FieldToProperty : public BindingTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(FieldToProperty, ConvertsByThePropertyKind) {
  const ValueCase& row = GetParam();
  People->Append();
  Field(row.Field)->SetValue(row.FieldValue);
  TVKOZRLDataBinderItem* item = Binder->GetItems()->Add();
  item->SetBooleanStringValue(row.BooleanText);
  // Color starts non-zero, so a row that expects 0 proves a write happened.
  Thing->Color = 0x12345678;
  // Flag starts opposite to what the row expects, so each row shows a write.
  Thing->Flag = String(row.Property) == u"Flag" && std::get<rtl::Int64>(row.Expected) == 0;
  // The property info comes from Thing's class metadata, not from the item.
  const rtl::TPropInfo* info = rtl::GetPropInfo(TThing::Class(), row.Property);
  item->WriteFieldToProperty(Thing, info, Field(row.Field));
  EXPECT_EQ(rtl::GetPropValue(Thing, info), row.Expected);
}

// A colour text "#RGB" doubles each digit, so "#4ed" becomes 0xFF44EEDD. The marker text matches
// only exactly: "y" is not "Y". An enumeration takes the field's integer as its ordinal. The
// read-only Fixed keeps its empty text.
const ValueCase kFieldToPropertyCases[] = {
    {"a colour text is opaque", u"Color", u"NOTE", db::Variant(u"#FF0000"), u"", rtl::Int64(0xFFFF0000)},
    {"a three-digit colour doubles its digits", u"Color", u"NOTE", db::Variant(u"#4ed"), u"", rtl::Int64(0xFF44EEDD)},
    {"gcNull is colour 0", u"Color", u"NOTE", db::Variant(u"gcNull"), u"", rtl::Int64(0)},
    {"an empty colour text is 0", u"Color", u"NOTE", db::Variant(), u"", rtl::Int64(0)},
    {"integer", u"Count", u"AGE", db::Variant(42), u"", rtl::Int64(42)},
    {"64-bit integers keep all their bits", u"Big", u"CODE", db::Variant(rtl::Int64(1) << 40), u"",
     rtl::Int64(1) << 40},
    {"text", u"Text", u"NAME", db::Variant(u"Ann"), u"", String(u"Ann")},
    {"float", u"Ratio", u"RATIO", db::Variant(2.5), u"", 2.5},
    {"Boolean field", u"Flag", u"OK", db::Variant(true), u"", rtl::Int64(1)},
    {"the marker text means True", u"Flag", u"NOTE", db::Variant(u"Y"), u"Y", rtl::Int64(1)},
    {"the marker is case-sensitive", u"Flag", u"NOTE", db::Variant(u"y"), u"Y", rtl::Int64(0)},
    {"another text is False", u"Flag", u"NOTE", db::Variant(u"N"), u"Y", rtl::Int64(0)},
    {"an enumeration takes the ordinal", u"Shade", u"AGE", db::Variant(2), u"", rtl::Int64(2)},
    {"a read-only property is left alone", u"Fixed", u"NAME", db::Variant(u"Ann"), u"", String(u"")},
};
INSTANTIATE_TEST_SUITE_P(Rows, FieldToProperty, ::testing::ValuesIn(kFieldToPropertyCases));

struct BackCase {
  const char* Why;
  const char16_t* Property;
  rtl::TPropValue Value;
  const char16_t* Field;
  const char16_t* BooleanText;
  db::Variant Expected;
};
void PrintTo(const BackCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Why); }

class PropertyToField : public BindingTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(PropertyToField, ConvertsByThePropertyKind) {
  const BackCase& row = GetParam();
  People->Append();
  TVKOZRLDataBinderItem* item = Binder->GetItems()->Add();
  item->SetBooleanStringValue(row.BooleanText);
  const rtl::TPropInfo* info = rtl::GetPropInfo(TThing::Class(), row.Property);
  rtl::SetPropValue(Thing, info, row.Value);
  // The property value is set first. The conversion then writes it into the field of the appended
  // record.
  item->WritePropertyToField(Thing, info, Field(row.Field));
  EXPECT_EQ(Field(row.Field)->Value(), row.Expected);
}

// A colour goes out as upper-case #RRGGBB without alpha: 0x80ab12cd gives "#AB12CD". Colour 0
// becomes "gcNull". With a marker set, False becomes the empty text. Integers arrive as 64-bit
// variants.
const BackCase kPropertyToFieldCases[] = {
    {"a colour as #RRGGBB in upper case, alpha dropped", u"Color", rtl::Int64(0x80ab12cd), u"NOTE", u"",
     db::Variant(u"#AB12CD")},
    {"a null colour comes back as null, not as opaque black", u"Color", rtl::Int64(0), u"NOTE", u"",
     db::Variant(u"gcNull")},
    {"True as the marker text", u"Flag", rtl::Int64(1), u"NOTE", u"Y", db::Variant(u"Y")},
    {"False as the empty text", u"Flag", rtl::Int64(0), u"NOTE", u"Y", db::Variant(u"")},
    {"Boolean field", u"Flag", rtl::Int64(1), u"OK", u"", db::Variant(true)},
    {"64-bit integers keep all their bits", u"Big", rtl::Int64(-(rtl::Int64(1) << 40)), u"CODE", u"",
     db::Variant(-(rtl::Int64(1) << 40))},
    {"integer", u"Count", rtl::Int64(7), u"AGE", u"", db::Variant(rtl::Int64(7))},
    {"text", u"Text", String(u"Bea"), u"NAME", u"", db::Variant(u"Bea")},
    {"float", u"Ratio", 0.25, u"RATIO", u"", db::Variant(0.25)},
};
INSTANTIATE_TEST_SUITE_P(Rows, PropertyToField, ::testing::ValuesIn(kPropertyToFieldCases));

// Colour 0 goes out as "gcNull" and comes back as 0. This overwrites the opaque black 0xFF000000
// set in between.
TEST_F(BindingTest, ANullColourSurvivesTheRoundTrip) {
  People->Append();
  TVKOZRLDataBinderItem* item = Binder->GetItems()->Add();
  const rtl::TPropInfo* color = rtl::GetPropInfo(TThing::Class(), u"Color");
  Thing->Color = 0;
  item->WritePropertyToField(Thing, color, Field(u"NOTE"));
  Thing->Color = 0xFF000000;
  item->WriteFieldToProperty(Thing, color, Field(u"NOTE"));
  EXPECT_EQ(Thing->Color, 0u);
}

// Each kind resets to its empty value. The enumeration goes to shLight, while the object property
// Rows is left in place and not nil.
TEST_F(BindingTest, ClearPropertyWritesEachKindsEmptyValue) {
  TVKOZRLDataBinderItem* item = Binder->GetItems()->Add();
  Thing->Text = u"x";
  Thing->Count = 3;
  Thing->Big = 9;
  Thing->Color = 5;
  Thing->Flag = true;
  Thing->Ratio = 1.5;
  Thing->Shade = shDark;
  for (const char16_t* name : {u"Text", u"Count", u"Big", u"Color", u"Flag", u"Ratio", u"Shade", u"Rows"})
    item->ClearProperty(Thing, rtl::GetPropInfo(TThing::Class(), name));
  EXPECT_EQ(Thing->Text, u"");
  EXPECT_EQ(Thing->Count, 0);
  EXPECT_EQ(Thing->Big, 0);
  EXPECT_EQ(Thing->Color, 0u);
  EXPECT_FALSE(Thing->Flag);
  EXPECT_EQ(Thing->Ratio, 0.0);
  EXPECT_EQ(Thing->Shade, shLight);
  EXPECT_NE(Thing->Rows, nullptr);
}

// --- Templates.

struct TemplateCase {
  const char* Why;
  const char16_t* Template;
  bool Open;
  const char16_t* Expected;
};
void PrintTo(const TemplateCase& ARow, std::ostream* AOut) { testsupport::PrintFields(AOut, ARow.Why); }

class Template : public BindingTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(Template, ReplacesFieldTags) {
  const TemplateCase& row = GetParam();
  // The name contains <, > and &. The expected output shows each of them escaped.
  AddPerson(u"Ann <b>&</b>", 30);
  if (!row.Open) People->Close();
  TVKOZRLDataBinderItem* item = Binder->GetItems()->Add();
  EXPECT_EQ(item->HTMLDBReplace(row.Template, People), row.Expected);
}

// A closed dataset or a missing dataset shows each tag as "(NAME)". A stray ">" before a tag is
// plain text. A tag without its closing ">" is copied as written.
const TemplateCase kTemplateCases[] = {
    {"both tags in their places", u"<#AGE> years: <#NAME>!", true, u"30 years: Ann &lt;b&gt;&amp;&lt;/b&gt;!"},
    {"field names match as the dataset matches them", u"<#age>", true, u"30"},
    {"a closed dataset shows the names", u"<#NAME> is <#AGE>", false, u"(NAME) is (AGE)"},
    {"a tag naming no field is empty", u"[<#NOPE>]", true, u"[]"},
    {"text without tags is unchanged", u"a > b", true, u"a > b"},
    {"a > before the tag does not end it", u"> <#AGE>", true, u"> 30"},
    {"an unterminated tag stays as written", u"x <#AGE", true, u"x <#AGE"},
};
INSTANTIATE_TEST_SUITE_P(Rows, Template, ::testing::ValuesIn(kTemplateCases));

TEST_F(BindingTest, NoDatasetShowsTheTagNames) {
  EXPECT_EQ(Binder->GetItems()->Add()->HTMLDBReplace(u"<#A><#B>", nullptr), u"(A)(B)");
}

// --- Hooks.

TEST_F(BindingTest, ABeforeHookVetoesTheWriteAndTheAfterHook) {
  AddPerson(u"Ann", 30);
  std::vector<std::string> calls;
  bool allow = false;
  // The before-hook receives the binder as Sender, the target object, the property name and its
  // kind. Setting AAllow to false vetoes the write.
  Binder->SetOnBeforeWriteFieldToProperty([&](rtl::TObject* Sender, rtl::TObject* AObject, TVKOZRLDataBinderItem*,
                                              const rtl::TPropInfo*, const String& AName, rtl::TTypeKind AKind,
                                              db::TField*, bool& AAllow) {
    EXPECT_EQ(Sender, Binder);
    EXPECT_EQ(AObject, Thing);
    EXPECT_EQ(AKind, rtl::tkUString);
    calls.push_back("before " + rtl::StringToUtf8(AName));
    AAllow = allow;
  });
  Binder->SetOnAfterWriteFieldToProperty([&](rtl::TObject*, rtl::TObject*, TVKOZRLDataBinderItem*,
                                             const rtl::TPropInfo*, const String&, rtl::TTypeKind,
                                             db::TField*) { calls.push_back("after"); });
  // This hook may rewrite the template before it is expanded. Here it swaps in "<#AGE>!".
  Binder->SetOnBeforeWriteHTMLTemplateToProperty([](rtl::TObject*, rtl::TObject*, TVKOZRLDataBinderItem*,
                                                    const rtl::TPropInfo*, const String&, rtl::TTypeKind,
                                                    String& ATemplate, bool&) { ATemplate = u"<#AGE>!"; });
  TVKOZRLDataBinderItem* item = Binder->GetItems()->Add();
  // The item reads the template's fields through Source's current record.
  item->SetDataSource(Source);
  const rtl::TPropInfo* text = rtl::GetPropInfo(TThing::Class(), u"Text");
  item->WriteFieldToProperty(Thing, text, Field(u"NAME"));
  // A vetoed write leaves Text untouched and also skips the after-hook.
  EXPECT_EQ(Thing->Text, u"");
  allow = true;
  item->WriteFieldToProperty(Thing, text, Field(u"NAME"));
  EXPECT_EQ(Thing->Text, u"Ann");
  // The before-hook runs on both attempts; the after-hook runs only on the allowed one.
  EXPECT_EQ(calls, (std::vector<std::string>{"before Text", "before Text", "after"}));
  item->WriteHTMLTemplateToProperty(Thing, text, u"<#NAME>");
  EXPECT_EQ(Thing->Text, u"30!") << "the hook may change the template";
}

// --- Pictures in blobs.

rtl::TBytes PngBytes() {
  // Saves a 3 by 2 bitmap to a memory stream and copies out every byte SaveToStream wrote.
  fmx::TBitmap bitmap(3, 2);
  rtl::TMemoryStream stream;
  bitmap.SaveToStream(stream);
  const auto* data = static_cast<const rtl::Byte*>(stream.Memory());
  return rtl::TBytes(data, data + stream.Size());
}

// Builds four fixed bytes, then the low four bytes of ASize with the low byte first, then the
// image. For example, size 0x0102 is written as 02 01 00 00.
rtl::TBytes WithHeader(const rtl::TBytes& AImage, rtl::Int64 ASize) {
  rtl::TBytes result{1, 0, 0, 1};
  for (int i = 0; i < 4; ++i) result.push_back(static_cast<rtl::Byte>(ASize >> (8 * i)));
  result.insert(result.end(), AImage.begin(), AImage.end());
  return result;
}

class BlobPicture : public ::testing::TestWithParam<int> {};

TEST_P(BlobPicture, LoadsAfterAValidHeaderOrFromTheFirstByte) {
  std::unique_ptr<rtl::TComponent> owner(rtl::New<rtl::TComponent>(nullptr));
  auto* pictures = rtl::New<db::TMemoryDataSet>(owner.get());
  pictures->FieldDefs()->Add(u"IMAGE", db::ftBlob);
  pictures->CreateDataSet();
  pictures->Append();
  const rtl::TBytes png = PngBytes();
  auto* blob = static_cast<db::TBlobField*>(pictures->FieldByName(u"IMAGE"));
  // 0: plain image; 1: with a valid header; 2: a header whose size is wrong is image data.
  blob->SetAsBytes(GetParam() == 0 ? png : WithHeader(png, GetParam() == 1 ? rtl::Int64(png.size()) : 5));
  std::unique_ptr<TVKOZRLBitmap> bitmap(rtl::New<TVKOZRLBitmap>());
  // With a size that does not match, the whole buffer, header included, is read as image data from
  // its first byte, and loading throws.
  if (GetParam() == 2) {
    EXPECT_ANY_THROW(TVKOZRLDataBinder::BlobFieldToPicture(blob, bitmap.get()));
    return;
  }
  TVKOZRLDataBinder::BlobFieldToPicture(blob, bitmap.get());
  // A plain image or one with a valid header both load as the 3 by 2 bitmap.
  EXPECT_EQ(bitmap->Width(), 3);
  EXPECT_EQ(bitmap->Height(), 2);
}
INSTANTIATE_TEST_SUITE_P(Headers, BlobPicture, ::testing::Values(0, 1, 2));

TEST_F(BindingTest, APictureComesFromABlobAndCannotGoBack) {
  std::unique_ptr<rtl::TComponent> owner(rtl::New<rtl::TComponent>(nullptr));
  auto* pictures = rtl::New<db::TMemoryDataSet>(owner.get());
  pictures->FieldDefs()->Add(u"IMAGE", db::ftGraphic);
  pictures->CreateDataSet();
  pictures->Append();
  // The graphic field receives the bitmap bytes as a byte variant.
  pictures->FieldByName(u"IMAGE")->SetValue(db::Variant(PngBytes()));
  TVKOZRLDataBinderItem* item = Binder->GetItems()->Add();
  const rtl::TPropInfo* picture = rtl::GetPropInfo(TThing::Class(), u"Picture");
  // Writing the field to the Picture property loads the image into Thing's bitmap.
  item->WriteFieldToProperty(Thing, picture, pictures->FieldByName(u"IMAGE"));
  EXPECT_EQ(Thing->Picture->Width(), 3);
  try {
    // The reverse direction, picture to blob, always throws with the message checked below.
    item->WritePropertyToField(Thing, picture, pictures->FieldByName(u"IMAGE"));
    FAIL() << "expected an exception";
  } catch (const rtl::Exception& e) {
    EXPECT_STREQ(e.what(), "Write picture to blob field");
  }
}

}  // namespace
}  // namespace vkozrl::bindingtest
