// Property paths, value conversion between fields and properties, and HTML templates.
#include <algorithm>

#include "data/FMX.VKOZRLDataBinding.Internal.h"
#include "data/FMX.VKOZRLDataBinding.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "rtl/StringFunctions.h"
#include "rtl/StringList.h"

namespace vkozrl {

namespace {

using rtl::TTypeKind;

// The property kinds a lookup may return: every kind except unknown and method kinds.
// InternalFindProperty gives nil for a name match outside this set.
constexpr rtl::TTypeKinds kListedKinds = rtl::tkAny - rtl::TTypeKinds{rtl::tkUnknown, rtl::tkMethod};
// String-valued kinds. They drive the bftString filter, and the default branch of each conversion
// reads or writes them with the string property calls.
const rtl::TTypeKinds kStringKinds{rtl::tkChar, rtl::tkString, rtl::tkWChar, rtl::tkLString, rtl::tkUString};

// The text a null colour travels as; read back as colour 0, never as opaque black.
constexpr const char16_t* kNullColorText = u"gcNull";

// Exact, case-sensitive comparison with each listed name; an empty list gives false.
bool IsOneOf(const String& AName, std::initializer_list<const char16_t*> ANames) {
  return std::any_of(ANames.begin(), ANames.end(), [&](const char16_t* name) { return AName == name; });
}

// Colour properties are integer properties whose type name is one of these colour types. They
// travel through fields as HTML colour text rather than as numbers.
bool IsColorProperty(const rtl::TPropInfo* AInfo) {
  return TVKOZRLPersistence::GetPropInfoType(AInfo) == rtl::tkInteger &&
         IsOneOf(AInfo->TypeName(), {u"TAlphaColor", u"TColor", u"TGraphicsColor", u"TVKOZRLGraphicsColor"});
}

// Picture properties are class properties of one of these bitmap types; only they take a blob
// field's content.
bool IsPictureProperty(const rtl::TPropInfo* AInfo) {
  return TVKOZRLPersistence::GetPropInfoType(AInfo) == rtl::tkClass &&
         IsOneOf(AInfo->TypeName(), {u"TBitmap", u"TPicture", u"TVKOZRLBitmap"});
}

// Booleans are enumeration properties, so the data type info is compared with that of bool to tell
// them apart from other enumerations.
bool IsBooleanProperty(const rtl::TPropInfo* AInfo) {
  return TVKOZRLPersistence::GetPropInfoDataTypeInfo(AInfo) == rtl::TypeInfo<bool>();
}

// Kept for the process by Of; looked up once, since Of takes a lock.
const TVKOZRLGraphics& ColorFunctions() {
  // A function-local static is initialised on the first call only, and C++ runs that
  // initialisation once even with concurrent callers.
  static const TVKOZRLGraphics& functions = TVKOZRLGraphics::Of(TVKOZRLGraphics::Class());
  return functions;
}

// Equal after upper-casing a to z only, as property names are matched.
bool SameAsciiText(const String& A, const String& B) {
  // Only a to z are shifted by 32 to A to Z. Any other character is compared as it is, so "font"
  // matches "Font" but an accented lower-case letter never matches its upper-case form.
  const auto upper = [](rtl::Char c) { return c >= u'a' && c <= u'z' ? rtl::Char(c - 32) : c; };
  // The sizes are compared first because this form of std::equal reads B only as far as A is long.
  return A.size() == B.size() &&
         std::equal(A.begin(), A.end(), B.begin(), [&](rtl::Char a, rtl::Char b) { return upper(a) == upper(b); });
}

// A name with no dot and no quote needs no split: "Caption" is one part, while "Font.Size" has
// two.
bool IsOnePartPath(const String& AName) { return AName.find_first_of(u".\"'") == String::npos; }

// The parts of a property path ("Font.Size"); the string list's quote rules apply when a
// part may be quoted.
std::vector<String> PathParts(const String& AName) {
  if (IsOnePartPath(AName)) return {AName};
  rtl::TStringList parts;
  TVKOZRLUtils::Split(u'.', AName, parts, false);
  std::vector<String> result;
  // The parts are kept in list order, so parts[0] is the object to step into and parts[1] the
  // property on it.
  for (rtl::Integer i = 0; i < parts.Count(); ++i) result.push_back(parts.Strings(i));
  return result;
}

// bftDontCare, and any other value, accepts every kind.
bool MatchesFindType(TTypeKind AKind, TVKOZRLDataBinderFindType AFindType) {
  switch (AFindType) {
    case bftClass: return AKind == rtl::tkClass;
    case bftString: return kStringKinds.Contains(AKind);
    default: return true;
  }
}

// The characters the markup engine reads as tags or entities.
String EscapeHTML(const String& AText) {
  String result;
  result.reserve(AText.size());
  // Only &, <, > and " change, so "a<b" becomes "a&lt;b"; single quotes pass unchanged.
  for (const rtl::Char c : AText) {
    switch (c) {
      case u'&': result += u"&amp;"; break;
      case u'<': result += u"&lt;"; break;
      case u'>': result += u"&gt;"; break;
      case u'"': result += u"&quot;"; break;
      default: result += c;
    }
  }
  return result;
}

String FieldTextForTemplate(db::TField* AField) {
  // A blob field without an OnGetText handler gives its raw content as a string. Every other field
  // gives its display text.
  if (AField->IsBlob() && !AField->OnGetText()) return AField->AsString();
  return AField->DisplayText();
}

}  // namespace

bool IsBlobField(const db::TField* AField) {
  const auto type = static_cast<int>(AField->DataType());
  return type == 15 || type == 17 || type == 21;  // blob, graphic, typed binary
}

// Only the first name match counts. When that match fails the kind filter, the result is nil
// rather than a later property.
const rtl::TPropInfo* TVKOZRLDataBinderItem::InternalFindProperty(rtl::TObject* AObject, const String& AName,
                                                                  TVKOZRLDataBinderFindType AFindType) {
  if (!AObject) return nullptr;
  // Published names are unique ignoring case, so the first match in declaration order is the
  // one a walk of the list sorted by name would find, without building that list.
  for (const rtl::TPropInfo* info : AObject->ClassType()->Properties())
    if (SameAsciiText(info->Name, AName))
      return kListedKinds.Contains(info->Kind()) && MatchesFindType(info->Kind(), AFindType) ? info : nullptr;
  return nullptr;
}

// For "Font.Size" on a label, part 0 "Font" is class-kind with a second part, so obj becomes the
// font object. Part 1 "Size" is then the result, and AObject ends as the font.
const rtl::TPropInfo* TVKOZRLDataBinderItem::FindProperty(rtl::TObject*& AObject, const String& AName,
                                                          rtl::Integer AIndex, TVKOZRLDataBinderFindType AFindType) {
  rtl::TObject* obj = AObject;
  if (!obj) return nullptr;
  const std::vector<String> parts = PathParts(AName);
  const rtl::TPropInfo* result = nullptr;
  for (size_t i = 0; i < parts.size(); ++i) {
    const rtl::TPropInfo* prop = InternalFindProperty(obj, parts[i], AFindType);
    if (!prop) continue;  // a part that names no property is skipped
    // A property is the result when it is past the first part, when it is the only part, or when
    // it is not class-kind. A one-part class property such as "Items" is returned itself, not
    // stepped into.
    if (i > 0 || parts.size() == 1 || prop->Kind() != rtl::tkClass) {
      result = prop;
      break;
    }
    // Only the first part steps into an object, so at most two levels resolve.
    obj = rtl::GetObjectProp(obj, prop);
    // A collection is replaced by one of its items. AIndex 2 of a five-item collection gives item
    // 2, while -1 or 5 calls Add, so a lookup can grow the collection.
    if (auto* collection = rtl::AsOrNil<rtl::TCollection>(obj))
      obj = AIndex >= 0 && AIndex < collection->Count() ? collection->Items(AIndex) : collection->Add();
  }
  // AObject gets the object the walk reached even when no property was found, so the caller sees
  // where it stopped.
  AObject = obj;
  return result;
}

const rtl::TPropInfo* TVKOZRLDataBinderItem::FindBoundProperty(rtl::TObject*& AObject) {
  // A hit needs exactly the same class, not a descendant, and an unchanged PropertyName. A cached
  // nil from a failed lookup is also returned.
  if (AObject && AObject->ClassType() == FBoundPropertyClass && FPropertyName == FBoundPropertyPath)
    return FBoundProperty;
  // A deeper path goes through the current object values, so it is looked up each time.
  if (!AObject || !IsOnePartPath(FPropertyName)) return FindProperty(AObject, FPropertyName, -1, bftDontCare);
  // The cache is refilled even when nothing is found, so a missing property is not searched for
  // again on the same class.
  FBoundProperty = InternalFindProperty(AObject, FPropertyName, bftDontCare);
  FBoundPropertyClass = AObject->ClassType();
  FBoundPropertyPath = FPropertyName;
  return FBoundProperty;
}

db::TField* TVKOZRLDataBinderItem::FindBoundField(db::TDataSet* ADataSet, const String& AName) {
  // The kept field is used only while the dataset's list still holds it at its place under
  // the same name: a freed field's address may come back as another field.
  db::TFields* fields = ADataSet->Fields();
  // All five checks must hold. A field freed and replaced at the same address under another name,
  // or moved in the list, fails them and is searched for again.
  if (FBoundField && ADataSet == FBoundFieldDataSet && AName == FBoundFieldKey && FBoundFieldIndex < fields->Count() &&
      fields->Fields(FBoundFieldIndex) == FBoundField && FBoundField->FieldName() == FBoundFieldName)
    return FBoundField;
  // On a miss FBoundField becomes nil while the old dataset and key stay, so the next call
  // searches again.
  FBoundFieldIndex = fields->IndexOf(AName);
  FBoundField = FBoundFieldIndex < 0 ? nullptr : fields->Fields(FBoundFieldIndex);
  if (FBoundField) {
    FBoundFieldDataSet = ADataSet;
    FBoundFieldKey = AName;
    FBoundFieldName = FBoundField->FieldName();
  }
  return FBoundField;
}

void TVKOZRLDataBinderItem::WriteFieldToProperty(rtl::TObject* AObject, const rtl::TPropInfo* APropInfo,
                                                 db::TField* AField) {
  if (!AField || !AObject || !APropInfo) return;
  const String& name = APropInfo->Name;
  const TTypeKind kind = TVKOZRLPersistence::GetPropInfoType(APropInfo);
  bool allow = true;
  // The hook can veto the write. When it allows it, the after-hook runs even if a read-only
  // property made the switch skip the write.
  DoBeforeWriteFieldToProperty(AObject, this, APropInfo, name, kind, AField, allow);
  if (!allow) return;
  const bool writable = !TVKOZRLPersistence::IsReadOnly(APropInfo);
  switch (kind) {
    case rtl::tkInteger:
      if (!writable) break;
      if (IsColorProperty(APropInfo)) {
        const String text = AField->AsString();
        // The null-colour text gives 0; any other text goes through HTMLToColor.
        rtl::SetOrdProp(AObject, APropInfo, text == kNullColorText ? 0 : ColorFunctions().HTMLToColor(text));
      } else {
        rtl::SetOrdProp(AObject, APropInfo, AField->AsInteger());
      }
      break;
    case rtl::tkEnumeration:
      if (!writable) break;
      if (IsBooleanProperty(APropInfo)) {
        // A non-boolean field counts as true only when its text equals FBooleanStringValue
        // exactly; with "Y" set, "y" gives false.
        const bool value =
            AField->DataType() == db::ftBoolean ? AField->AsBoolean() : AField->AsString() == FBooleanStringValue;
        rtl::SetOrdProp(AObject, APropInfo, value ? 1 : 0);
      } else {
        rtl::SetOrdProp(AObject, APropInfo, AField->AsInteger());
      }
      break;
    case rtl::tkSet:
      if (writable) rtl::SetOrdProp(AObject, APropInfo, AField->AsInteger());
      break;
    case rtl::tkInt64:
      // The whole 64-bit value: cutting it to 32 bits would change large keys and sizes.
      if (writable) rtl::SetOrdProp(AObject, APropInfo, AField->AsLargeInt());
      break;
    case rtl::tkFloat:
      if (writable) rtl::SetFloatProp(AObject, APropInfo, AField->AsFloat());
      break;
    case rtl::tkClass:
      // No writable check is needed here: the picture object is fetched through the getter and
      // filled in place. A nil or non-persistent object is skipped.
      if (IsBlobField(AField) && IsPictureProperty(APropInfo)) {
        auto* target = rtl::AsOrNil<rtl::TPersistent>(rtl::GetObjectProp(AObject, APropInfo));
        if (!target) break;
        // The temporary bitmap is freed when the branch ends, also when loading raises.
        std::unique_ptr<TVKOZRLBitmap> bitmap(rtl::New<TVKOZRLBitmap>());
        TVKOZRLDataBinder::BlobFieldToPicture(static_cast<db::TBlobField*>(AField), bitmap.get());
        target->Assign(bitmap.get());
      }
      break;
    default:
      // Kinds outside the string kinds, such as records or arrays, are left untouched.
      if (kStringKinds.Contains(kind) && writable) rtl::SetStrProp(AObject, APropInfo, AField->AsString());
  }
  DoAfterWriteFieldToProperty(AObject, this, APropInfo, name, kind, AField);
}

void TVKOZRLDataBinderItem::WritePropertyToField(rtl::TObject* AObject, const rtl::TPropInfo* APropInfo,
                                                 db::TField* AField) {
  // CanModify is checked before the hook, so a field that cannot be modified never reaches either
  // hook.
  if (!AField || !AObject || !APropInfo || !AField->CanModify()) return;
  const String& name = APropInfo->Name;
  const TTypeKind kind = TVKOZRLPersistence::GetPropInfoType(APropInfo);
  bool allow = true;
  DoBeforeWritePropertyToField(AObject, this, APropInfo, name, kind, AField, allow);
  if (!allow) return;
  const bool readable = !TVKOZRLPersistence::IsWriteOnly(APropInfo);
  switch (kind) {
    case rtl::tkInteger:
      if (!readable) break;
      if (IsColorProperty(APropInfo)) {
        const auto color = static_cast<TAlphaColor>(rtl::GetOrdProp(AObject, APropInfo));
        // Colour 0 is written as the null-colour text, which WriteFieldToProperty reads back as 0.
        AField->SetAsString(color == 0 ? String(kNullColorText) : ColorFunctions().ColorToHTML(color));
      } else {
        AField->SetAsInteger(static_cast<rtl::Integer>(rtl::GetOrdProp(AObject, APropInfo)));
      }
      break;
    case rtl::tkEnumeration:
      if (!readable) break;
      if (IsBooleanProperty(APropInfo)) {
        const bool value = rtl::GetOrdProp(AObject, APropInfo) != 0;
        if (AField->DataType() == db::ftBoolean)
          AField->SetAsBoolean(value);
        else
          AField->SetAsString(value ? FBooleanStringValue : String());
      } else {
        AField->SetAsInteger(static_cast<rtl::Integer>(rtl::GetOrdProp(AObject, APropInfo)));
      }
      break;
    case rtl::tkSet:
      if (readable) AField->SetAsInteger(static_cast<rtl::Integer>(rtl::GetOrdProp(AObject, APropInfo)));
      break;
    case rtl::tkInt64:
      if (readable) AField->SetAsLargeInt(rtl::GetOrdProp(AObject, APropInfo));
      break;
    case rtl::tkFloat:
      if (readable) AField->SetAsFloat(rtl::GetFloatProp(AObject, APropInfo));
      break;
    case rtl::tkClass:
      // The throw happens after the before-hook, so the after-hook does not run for this case.
      if (IsBlobField(AField) && IsPictureProperty(APropInfo)) throw rtl::Exception(u"Write picture to blob field");
      break;
    default:
      if (kStringKinds.Contains(kind) && readable) AField->SetAsString(rtl::GetStrProp(AObject, APropInfo));
  }
  DoAfterWritePropertyToField(AObject, this, APropInfo, name, kind, AField);
}

void TVKOZRLDataBinderItem::WriteHTMLTemplateToProperty(rtl::TObject* AObject, const rtl::TPropInfo* APropInfo,
                                                        const String& AHTMLTemplate) {
  // An empty template does nothing, and neither hook is called.
  if (AHTMLTemplate.empty() || !AObject || !APropInfo) return;
  const String& name = APropInfo->Name;
  const TTypeKind kind = TVKOZRLPersistence::GetPropInfoType(APropInfo);
  bool allow = true;
  // The template is copied so the before-hook may rewrite it; the after-hook then receives the
  // rewritten text.
  String htmlTemplate = AHTMLTemplate;
  DoBeforeWriteHTMLTemplateToProperty(AObject, this, APropInfo, name, kind, htmlTemplate, allow);
  if (!allow) return;
  if (kStringKinds.Contains(kind)) {
    // The template is expanded even for a read-only property; the text is stored only when the
    // property is writable.
    const String text = HTMLDBReplace(htmlTemplate, DataSet());
    if (!TVKOZRLPersistence::IsReadOnly(APropInfo)) rtl::SetStrProp(AObject, APropInfo, text);
  }
  DoAfterWriteHTMLTemplateToProperty(AObject, this, APropInfo, name, kind, htmlTemplate);
}

// No hooks run here. Class properties and kinds outside those listed keep their values.
void TVKOZRLDataBinderItem::ClearProperty(rtl::TObject* AObject, const rtl::TPropInfo* APropInfo) {
  if (!AObject || !APropInfo || TVKOZRLPersistence::IsReadOnly(APropInfo)) return;
  const TTypeKind kind = TVKOZRLPersistence::GetPropInfoType(APropInfo);
  switch (kind) {
    case rtl::tkInteger:
    case rtl::tkEnumeration:
    case rtl::tkSet:
    case rtl::tkInt64: rtl::SetOrdProp(AObject, APropInfo, 0); break;
    case rtl::tkFloat: rtl::SetFloatProp(AObject, APropInfo, 0.0); break;
    default:
      if (kStringKinds.Contains(kind)) rtl::SetStrProp(AObject, APropInfo, String());
  }
}

// With NAME "Ann" and AGE 30 in an open dataset, "<#NAME> is <#AGE>" gives "Ann is 30"; with the
// dataset closed it gives "(NAME) is (AGE)". An unknown field's tag is dropped. Tag names are used
// verbatim, spaces included.
String TVKOZRLDataBinderItem::HTMLDBReplace(const String& AValue, db::TDataSet* ADataSet) {
  String result;
  std::size_t from = 0;
  // from marks the start of text not yet copied, and each search resumes just after the last
  // closing '>'.
  for (std::size_t tag = AValue.find(u"<#"); tag != String::npos; tag = AValue.find(u"<#", from)) {
    const std::size_t close = AValue.find(u'>', tag);
    if (close == String::npos) break;  // an unterminated tag stays as written
    // The literal text before the tag is copied unescaped.
    result.append(AValue, from, tag - from);
    const String name = AValue.substr(tag + 2, close - tag - 2);
    from = close + 1;
    if (!ADataSet || !ADataSet->Active()) {
      result += u"(" + name + u")";
    } else if (db::TField* field = ADataSet->FindField(name)) {
      // Field text is data, not markup: a "<" in a name must not open a tag.
      result += EscapeHTML(FieldTextForTemplate(field));
    }
  }
  // The rest after the last tag is appended, including any unterminated tag.
  return result + AValue.substr(from);
}

void TVKOZRLDataBinder::BlobFieldToPicture(db::TBlobField* AField, TVKOZRLBitmap* ABitmap) {
  rtl::TMemoryStream stream;
  AField->SaveToStream(stream);
  // The position is reset after the save so that the reads start at the first byte.
  stream.SetPosition(0);
  // A blob shorter than 8 bytes skips the header check and loads from position 0.
  if (stream.Size() >= 8) {
    // A picture stored with a graphic header: Count 1, HType $0100, Size of what follows.
    rtl::Byte header[8];
    stream.ReadBuffer(header, 8);
    const auto word = [&](int at) { return static_cast<unsigned>(header[at] | header[at + 1] << 8); };
    // The 32-bit size is little-endian and sign-extended, so a size with the top bit set is
    // negative and never equals the remaining length.
    const auto size = static_cast<rtl::Int64>(static_cast<std::int32_t>(
        static_cast<std::uint32_t>(header[4] | header[5] << 8 | header[6] << 16) | std::uint32_t(header[7]) << 24));
    // A 108-byte blob with count 1, type $0100 and size 100 loads from byte 8. If any check fails,
    // the position returns to 0 and the whole blob is loaded.
    if (!(word(0) == 1 && word(2) == 0x0100 && size == stream.Size() - 8)) stream.SetPosition(0);
  }
  ABitmap->LoadFromStream(stream);
}

}  // namespace vkozrl
