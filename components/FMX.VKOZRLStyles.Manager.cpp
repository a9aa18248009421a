// Style documents and the styles manager: reading, applying, combining and writing styles.
#include <functional>

#include "components/FMX.VKOZRLCustomComponent.h"
#include "components/FMX.VKOZRLCustomControl.h"
#include "components/FMX.VKOZRLStyles.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "persistence/FMX.VKOZRLPersistence.h"
#include "platform/ui/Bounds.h"
#include "platform/ui/Forms.h"
#include "rtl/Resources.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"
#include "rtl/ValueScope.h"

namespace vkozrl {
namespace {

using rtl::TJSONObject;
using rtl::TJSONValue;
using rtl::TObject;
using rtl::TPropInfo;

// The document's form colour, read and written by the persistence unit like every colour.
class TVKOZRLStyleHead : public rtl::TPersistent {
  RTL_CLASS(TVKOZRLStyleHead, rtl::TPersistent)

 public:
  TVKOZRLStyleHead() = default;
  // FormColor is published with the colour type info, so Parse and Text convert it with the same
  // colour rules that style entries use.
  static void PublishProperties(rtl::TPublisher<TVKOZRLStyleHead>& P) {
    P.Property(u"FormColor", &TVKOZRLStyleHead::FFormColor, &TVKOZRLStyleHead::FFormColor, AlphaColorTypeInfo());
  }

  TAlphaColor FFormColor = 0;
};

constexpr char16_t kFormColor[] = u"FormColor";
constexpr char16_t kType[] = u"$type";

// Clone returns a general JSON value; the cast holds because the clone of an object is an object.
std::unique_ptr<TJSONObject> CloneObject(const TJSONObject& AObject) {
  return std::unique_ptr<TJSONObject>(static_cast<TJSONObject*>(AObject.Clone().release()));
}

// A style's appearance properties: colours and the non-component objects a control holds
// (fills, strokes, fonts, appearances, images, the library's margins). Names, places,
// texts, links and the framework's layout margins and padding are left to the control's
// owner.
bool IsStyleProperty(TObject& AObject, const TPropInfo& AProp) {
  // A colour is recognised by the declared type name alone; any other non-class property is
  // refused, whatever its kind.
  if (AProp.TypeName() == u"TAlphaColor") return true;
  if (AProp.Kind() != rtl::tkClass) return false;
  TObject* value = rtl::GetObjectProp(&AObject, &AProp);
  // Components are refused so an entry never reaches linked or owned components, and TBounds is
  // refused so the framework's margins and padding stay with the control.
  return rtl::Is<rtl::TPersistent>(value) && !rtl::Is<rtl::TComponent>(value) && !rtl::Is<fmx::TBounds>(value);
}

// An image as hexadecimal digits: the bytes of its SVG text or of its pixels as PNG; ""
// for an empty one.
String BitmapToHex(fmx::TBitmap& ABitmap) {
  // The copy into the library's bitmap gives the SVG check below; an image with SVG text but no
  // pixels is still written.
  TVKOZRLBitmap copy;
  copy.Assign(&ABitmap);
  if (copy.IsEmpty() && !copy.HasSVG()) return String();
  rtl::TMemoryStream bytes;
  copy.SaveToStream(bytes);
  return TVKOZRLUtils::SaveStreamToHexStr(bytes);
}

// Decodes on the side (PNG or SVG through the library's bitmap and its SVG reader) and
// hands the image over only once it was read.
void LoadBitmapFromHex(TObject& AHolder, const TPropInfo& AProp, fmx::TBitmap& ABitmap, const String& AHex) {
  const rtl::TBytes data = TVKOZRLUtils::HexStrToBytes(AHex);
  rtl::TMemoryStream bytes;
  bytes.Write(data.data(), rtl::Int64(data.size()));
  // Rewinds so LoadFromStream reads the bytes just written from their start.
  bytes.SetPosition(0);
  TVKOZRLBitmap image;
  // A decoding failure raises here, before the holder's bitmap is touched.
  image.LoadFromStream(bytes);
  // A read-only property has no setter, so the decoded image is assigned into the bitmap the
  // holder already has.
  if (AProp.IsReadOnly())
    ABitmap.Assign(&image);
  else
    rtl::SetObjectProp(&AHolder, &AProp, &image);  // setters copy into what they own
}

// True when the entry has a member for the property, as the reader matches them.
bool EntryNames(const TJSONObject& AEntry, const String& AName) {
  // Names are compared ignoring case, so "color" in an entry matches the property "Color".
  for (rtl::Integer i = 0; i < AEntry.Count(); ++i)
    if (rtl::SameText(AEntry.Pairs(i)->Name(), AName)) return true;
  return false;
}

// While it lives, the persistence unit reads and writes style entries of ATarget: only its
// style properties at the top (when writing with AOnly, only those AOnly has members for),
// images as hexadecimal digits at every level.
class TStyleEntryScope {
 public:
  // Each member puts its value into a static setting of TVKOZRLPersistence for the scope's
  // lifetime. Because the settings are shared, two scopes on the same hooks must not overlap,
  // which is why ApplyEntry ends one before starting the next.
  explicit TStyleEntryScope(TObject& ATarget, const TJSONObject* AOnly = nullptr)
      : FRead(TVKOZRLPersistence::FOnCustomReadProperty,
              [&ATarget](TObject* AObject, const TPropInfo& AProp, const TJSONValue& AValue, bool& ACanRead) {
                // Only properties of the target object itself are filtered. Nested objects such as
                // a fill or a font are read in full.
                if (AObject == &ATarget && !IsStyleProperty(*AObject, AProp)) {
                  ACanRead = false;
                  return;
                }
                auto* bitmap = AProp.Kind() == rtl::tkClass
                                   ? rtl::AsOrNil<fmx::TBitmap>(rtl::GetObjectProp(AObject, &AProp))
                                   : nullptr;
                const auto* hex = rtl::AsOrNil<rtl::TJSONString>(&AValue);
                // A bitmap whose value is not a JSON string, and every other property, is left to
                // the default reader.
                if (!bitmap || !hex) return;
                ACanRead = false;
                LoadBitmapFromHex(*AObject, AProp, *bitmap, hex->Value());
              }),
        FWrite(TVKOZRLPersistence::FOnCustomWriteProperty,
               [&ATarget, AOnly](TObject* AObject, const String& AName, rtl::TTypeKind AKind,
                                 TVKOZRLJSONWriter& AWriter, bool& ACanWrite) {
                 // At the top level, a name with no property info is never written.
                 const TPropInfo* prop = rtl::GetPropInfo(AObject->ClassType(), AName);
                 if (AObject == &ATarget &&
                     (!prop || !IsStyleProperty(*AObject, *prop) || (AOnly && !EntryNames(*AOnly, AName)))) {
                   ACanWrite = false;
                   return;
                 }
                 // Bitmaps are written as hexadecimal digits at every level, not only at the top;
                 // an empty image gives "".
                 auto* bitmap = prop && AKind == rtl::tkClass
                                    ? rtl::AsOrNil<fmx::TBitmap>(rtl::GetObjectProp(AObject, prop))
                                    : nullptr;
                 if (!bitmap) return;
                 ACanWrite = false;
                 AWriter.WritePropertyName(AName);
                 AWriter.WriteValue(BitmapToHex(*bitmap));
               }),
        FExclude(TVKOZRLPersistence::FExcludeProperties, {}),
        FReference(TVKOZRLPersistence::FIOReference, nullptr) {}

 private:
  rtl::TValueScope<TVKOZRLCustomReadPropertyEvent> FRead;
  rtl::TValueScope<TVKOZRLCustomWritePropertyEvent> FWrite;
  rtl::TValueScope<TVKOZRLExcludePropertyListArray> FExclude;
  rtl::TValueScope<TObject*> FReference;
};

// Every component AOwner owns, and the ones those own, depth first.
void ForEachOwned(rtl::TComponent& AOwner, const std::function<void(rtl::TComponent&)>& AVisit) {
  // Depth first in index order: for a form owning A (which owns A1) and B, the visits are A, A1,
  // B.
  for (rtl::Integer i = 0; i < AOwner.ComponentCount(); ++i) {
    rtl::TComponent& component = *AOwner.Components(i);
    AVisit(component);
    ForEachOwned(component, AVisit);
  }
}

// Reads AEntry into every component of the form whose class is AType, whole or not at
// all: when one fails, each one it was read into gets back what the entry names.
void ApplyEntry(rtl::TComponent& AForm, const TJSONObject& AEntry, const String& AType) {
  // Each component's snapshot is stored before its entry is read, so the component that fails is
  // restored too. With three matching components where the third fails, all three get back their
  // snapshots.
  std::vector<std::pair<rtl::TComponent*, std::unique_ptr<TJSONObject>>> kept;
  try {
    ForEachOwned(AForm, [&](rtl::TComponent& AComponent) {
      if (!rtl::SameText(AComponent.ClassName(), AType)) return;
      {
        // The block ends the writing scope before the reading scope starts, since both set the
        // same static hooks.
        const TStyleEntryScope keep(AComponent, &AEntry);
        kept.emplace_back(&AComponent, TVKOZRLPersistence::SaveToJSONObject(&AComponent));
      }
      const TStyleEntryScope scope(AComponent);
      TVKOZRLPersistence::LoadFromJSONObject(&AComponent, AEntry);
    });
  } catch (...) {
    for (auto& [component, style] : kept) {
      const TStyleEntryScope scope(*component);
      TVKOZRLPersistence::LoadFromJSONObject(component, *style);
    }
    // Rethrown, so LoadStyleFromText can name the entry and class in its own error.
    throw;
  }
}

// The text of a style stream from its position: UTF-8, a byte-order mark skipped.
String ReadStyleText(rtl::TStream& AStream) {
  // Counts only the bytes from the current position onward.
  const rtl::Int64 size = AStream.Size() - AStream.Position();
  // Checked before the buffer is allocated.
  if (size > TVKOZRLPersistence::MaxDocumentSize)
    throw EVKOZRLStyleError(u"TVKOZRLStylesManager: the style is longer than " +
                            rtl::IntToStr(TVKOZRLPersistence::MaxDocumentSize) + u" bytes");
  // The clamp keeps a position past the end from giving a negative length.
  std::string text(size_t(std::max<rtl::Int64>(size, 0)), '\0');
  AStream.ReadBuffer(text.data(), rtl::Int64(text.size()));
  String result = rtl::Utf8ToString(std::string_view(text));
  // The decoded byte-order mark is one U+FEFF character; only a single leading one is removed.
  if (!result.empty() && result[0] == u'\xFEFF') result.erase(0, 1);
  return result;
}

[[noreturn]] void RaiseEntry(rtl::Integer AIndex, const String& AWhat) {
  throw EVKOZRLStyleError(u"TVKOZRLStyleDocument: style entry " + rtl::IntToStr(AIndex) + u" " + AWhat);
}

}  // namespace

// ---- TVKOZRLStyleDocument ----

TVKOZRLStyleDocument::TVKOZRLStyleDocument() = default;
TVKOZRLStyleDocument::~TVKOZRLStyleDocument() = default;
TVKOZRLStyleDocument::TVKOZRLStyleDocument(TVKOZRLStyleDocument&&) noexcept = default;
TVKOZRLStyleDocument& TVKOZRLStyleDocument::operator=(TVKOZRLStyleDocument&&) noexcept = default;

TVKOZRLStyleDocument TVKOZRLStyleDocument::Parse(const String& AText) {
  std::unique_ptr<TJSONValue> json;
  try {
    json = rtl::ParseJSONValue(AText, true);
  } catch (const rtl::EJSONParseException& e) {
    throw EVKOZRLStyleError(u"TVKOZRLStyleDocument: the style is no JSON document: " + e.Message());
  }
  const auto* root = rtl::AsOrNil<TJSONObject>(json.get());
  if (!root) throw EVKOZRLStyleError(u"TVKOZRLStyleDocument: the style is no JSON object");
  TVKOZRLStyleDocument document;
  // FormColor is optional and is read alone through a one-member object, so an invalid colour
  // raises the persistence error. When it is absent, the document keeps 0.
  if (const TJSONValue* colour = root->GetValue(kFormColor)) {
    TJSONObject head;
    head.AddPair(kFormColor, colour->Clone());
    TVKOZRLStyleHead read;
    try {
      TVKOZRLPersistence::LoadFromJSONObject(&read, head);
    } catch (const EVKOZRLPersistenceError& e) {
      throw EVKOZRLStyleError(u"TVKOZRLStyleDocument: " + e.Message());
    }
    document.FFormColor = read.FFormColor;
  }
  // Styles is required even when it is empty.
  const auto* styles = rtl::AsOrNil<rtl::TJSONArray>(root->GetValue(u"Styles"));
  if (!styles) throw EVKOZRLStyleError(u"TVKOZRLStyleDocument: the style has no \"Styles\" array");
  for (rtl::Integer i = 0; i < styles->Count(); ++i) {
    const auto* entry = rtl::AsOrNil<TJSONObject>(styles->Items(i));
    if (!entry) RaiseEntry(i, u"is no object");
    const auto* type = rtl::AsOrNil<rtl::TJSONString>(entry->GetValue(kType));
    // An empty class name is refused here, though Put accepts one.
    if (!type || type->Value().empty()) RaiseEntry(i, u"names no class in \"$type\"");
    // Entries are cloned because the parsed tree dies on return. Duplicate classes are kept in
    // order, so applying the document applies both and the last wins.
    document.FEntries.push_back(CloneObject(*entry));
  }
  return document;
}

String TVKOZRLStyleDocument::Text() const {
  TVKOZRLStyleHead head;
  head.FFormColor = FFormColor;
  // The colour text comes from the persistence writer, so it has the form Parse reads back.
  String text = u"{\"FormColor\":" + TVKOZRLPersistence::SaveToJSONObject(&head)->GetValue(kFormColor)->ToString() +
                u", \"Styles\": [\r\n";
  // A comma precedes every entry but the first: two entries give "{...}\r\n,{...}\r\n".
  for (size_t i = 0; i < FEntries.size(); ++i) text += (i ? u"," : u"") + FEntries[i]->ToString() + u"\r\n";
  return text + u"]}\r\n";
}

String TVKOZRLStyleDocument::EntryClassName(rtl::Integer Index) const {
  // Parse and Put store only entries whose "$type" is a string, so the lookup finds one.
  return Entries(Index).GetValue(kType)->Value();
}

void TVKOZRLStyleDocument::Put(std::unique_ptr<TJSONObject> AEntry) {
  const auto* type = AEntry ? rtl::AsOrNil<rtl::TJSONString>(AEntry->GetValue(kType)) : nullptr;
  if (!type) throw EVKOZRLStyleError(u"TVKOZRLStyleDocument: a style entry needs a class name in \"$type\"");
  // A linear, case-insensitive search; a match keeps its place. Putting a' into [A,B] gives
  // [a',B].
  for (rtl::Integer i = 0; i < Count(); ++i)
    if (rtl::SameText(EntryClassName(i), type->Value())) {
      FEntries[size_t(i)] = std::move(AEntry);
      return;
    }
  FEntries.push_back(std::move(AEntry));
}

// ---- TVKOZRLStylesManager ----

void TVKOZRLStylesManager::LoadStyleFromText(const String& AText) {
  // Without a form the text is not even parsed, so a bad text raises nothing.
  if (!FStyleForm) return;
  const TVKOZRLStyleDocument document = TVKOZRLStyleDocument::Parse(AText);
  if (document.FormColor() != 0) {
    // The fill is made solid so the colour shows.
    FStyleForm->Fill().Kind = fmx::TBrushKind::Solid;
    FStyleForm->Fill().Color = document.FormColor();
  }
  // Entries are applied one at a time in order. A failure leaves the earlier ones applied.
  for (rtl::Integer i = 0; i < document.Count(); ++i) {
    const String type = document.EntryClassName(i);
    try {
      ApplyEntry(*FStyleForm, document.Entries(i), type);
    } catch (const EVKOZRLPersistenceError& e) {
      throw EVKOZRLStyleError(u"TVKOZRLStylesManager: style entry " + rtl::IntToStr(i) + u" (" + type + u"): " +
                              e.Message());
    }
  }
}

void TVKOZRLStylesManager::LoadStyleFromResource(const String& AResourceName) {
  // Without a form the resource is not opened, so an unknown name raises nothing.
  if (FStyleForm) LoadStyleFromText(GetStyleFromResource(AResourceName));
}

void TVKOZRLStylesManager::LoadStyleFromFile(const String& AFileName) {
  if (FStyleForm) LoadStyleFromText(GetStyleFromFile(AFileName));
}

String TVKOZRLStylesManager::GetStyleFromResource(const String& AResourceName) {
  rtl::TResourceStream resource(rtl::HInstance(), AResourceName, rtl::RT_RCDATA);
  return ReadStyleText(resource);
}

String TVKOZRLStylesManager::GetStyleFromFile(const String& AFileName) {
  rtl::TFileStream file(AFileName, rtl::fmOpenRead);
  return ReadStyleText(file);
}

String TVKOZRLStylesManager::CombineStyles(const TVKOZRLStylesManagerFileArray& AStyles) {
  // An empty list gives colour 0 and no entries. Texts [A,B] and [B',C] combine to [A,B',C].
  TVKOZRLStyleDocument combined;
  for (const String& style : AStyles) {
    const TVKOZRLStyleDocument document = TVKOZRLStyleDocument::Parse(style);
    // A text without a colour does not undo a colour set by an earlier text.
    if (document.FormColor() != 0) combined.SetFormColor(document.FormColor());
    // Cloned, because each parsed document dies at the end of its loop step.
    for (rtl::Integer i = 0; i < document.Count(); ++i) combined.Put(CloneObject(document.Entries(i)));
  }
  return combined.Text();
}

String TVKOZRLStylesManager::GetStyleFromForm() {
  if (!FStyleForm) throw EVKOZRLStyleError(u"TVKOZRLStylesManager: there is no form to take the style from");
  TVKOZRLStyleDocument document;
  // A fill that is not solid leaves the colour at 0, so applying the style keeps the target form's
  // fill.
  if (FStyleForm->Fill().Kind == fmx::TBrushKind::Solid) document.SetFormColor(FStyleForm->Fill().Color);
  std::vector<String> taken;
  ForEachOwned(*FStyleForm, [&](rtl::TComponent& AComponent) {
    if (!rtl::Is<TVKOZRLCustomControlBaseCommon>(&AComponent) && !rtl::Is<TVKOZRLCustomComponent>(&AComponent)) return;
    // Class names are compared exactly here, while Put compares them ignoring case.
    for (const String& name : taken)
      if (name == AComponent.ClassName()) return;
    taken.push_back(AComponent.ClassName());
    // With no AOnly, every style property of the component is written.
    const TStyleEntryScope scope(AComponent);
    document.Put(TVKOZRLPersistence::SaveToJSONObject(&AComponent));
  });
  return document.Text();
}

void TVKOZRLStylesManager::SaveStyleToFile(const String& AFileName) {
  // The whole text is built and converted before the file is opened, so a failure in
  // GetStyleFromForm leaves the file untouched.
  const std::string text = rtl::StringToUtf8(GetStyleFromForm());
  rtl::SaveFileAtomically(AFileName,
                          [&](rtl::TStream& AStream) { AStream.WriteBuffer(text.data(), rtl::Int64(text.size())); });
}

}  // namespace vkozrl
