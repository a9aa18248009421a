// Property paths and HTML templates of the data binder. Layout: an option byte (the find
// type, 0 to 2), an index byte (a signed collection index), then UTF-8 text read as a path
// on a fresh object (a text, a count, a font object and a collection of two rows) and as a
// template without dataset. Neither ever fails. A path resolves to a property of the object
// it ends on, of the kind asked for, and ends on the object, its font or one of its rows (a
// collection grows by one at most); a path of one part stays on the object; a path reads
// the same with each of its parts in quotes. A template's "<#NAME>" tags become "(NAME)".
#include <algorithm>
#include <memory>

#include "FuzzSupport.h"
#include "data/FMX.VKOZRLDataBinding.h"
#include "rtl/Collection.h"

namespace {

using rtl::String;

class TFuzzRow : public rtl::TCollectionItem {
  RTL_CLASS(TFuzzRow, rtl::TCollectionItem)

 public:
  static void PublishProperties(rtl::TPublisher<TFuzzRow>& P) {
    P.Property(u"Caption", &TFuzzRow::Caption, &TFuzzRow::Caption);
    P.Property(u"Size", &TFuzzRow::Size, &TFuzzRow::Size);
  }
  String Caption;
  rtl::Integer Size = 0;

 protected:
  TFuzzRow() = default;
};

class TFuzzFont : public rtl::TPersistent {
  RTL_CLASS(TFuzzFont, rtl::TPersistent)

 public:
  static void PublishProperties(rtl::TPublisher<TFuzzFont>& P) {
    P.Property(u"Name", &TFuzzFont::Name, &TFuzzFont::Name);
    P.Property(u"Size", &TFuzzFont::Size, &TFuzzFont::Size);
  }
  String Name;
  rtl::Integer Size = 0;
};

class TFuzzTarget : public rtl::TComponent {
  RTL_CLASS(TFuzzTarget, rtl::TComponent)

 public:
  static constexpr rtl::Integer kRows = 2;
  ~TFuzzTarget() override {
    delete Font;
    delete Rows;
  }
  static void PublishProperties(rtl::TPublisher<TFuzzTarget>& P) {
    P.Property(u"Text", &TFuzzTarget::Text, &TFuzzTarget::Text);
    P.Property(u"Count", &TFuzzTarget::Count, &TFuzzTarget::Count);
    P.Property(u"Font", &TFuzzTarget::Font, nullptr);
    P.Property(u"Rows", &TFuzzTarget::Rows, nullptr);
  }
  String Text;
  rtl::Integer Count = 0;
  TFuzzFont* Font = rtl::New<TFuzzFont>();
  rtl::TOwnedCollection* Rows = nullptr;

 protected:
  TFuzzTarget() = default;
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override {
    inherited::Create(AOwner);
    Rows = rtl::New<rtl::TOwnedCollection>(this, TFuzzRow::Class());
    for (rtl::Integer i = 0; i < kRows; ++i) Rows->Add();
  }
};

vkozrl::TVKOZRLDataBinderItem& Item() {
  static const std::unique_ptr<vkozrl::TVKOZRLDataBinder> binder(rtl::New<vkozrl::TVKOZRLDataBinder>(nullptr));
  static vkozrl::TVKOZRLDataBinderItem* item = binder->GetItems()->Add();
  return *item;
}

bool IsKind(const rtl::TPropInfo& AInfo, vkozrl::TVKOZRLDataBinderFindType AFindType) {
  static const rtl::TTypeKinds kStrings{rtl::tkChar, rtl::tkString, rtl::tkWChar, rtl::tkLString, rtl::tkUString};
  switch (AFindType) {
    case vkozrl::bftClass: return AInfo.Kind() == rtl::tkClass;
    case vkozrl::bftString: return kStrings.Contains(AInfo.Kind());
    default: return AInfo.Kind() != rtl::tkMethod && AInfo.Kind() != rtl::tkUnknown;
  }
}

// What a path resolved to on a fresh object: the property's name ("" for none) and where it
// ended (-2 the object, -1 its font, else the row's index).
struct TResolved {
  String Name;
  rtl::Integer Holder = -2;
  bool operator==(const TResolved&) const = default;
};

TResolved Resolve(const String& APath, rtl::Integer AIndex, vkozrl::TVKOZRLDataBinderFindType AFindType) {
  const std::unique_ptr<TFuzzTarget> target(rtl::New<TFuzzTarget>(nullptr));
  rtl::TObject* holder = target.get();
  const rtl::TPropInfo* found = Item().FindProperty(holder, APath, AIndex, AFindType);
  TResolved resolved;
  if (holder == target->Font) {
    resolved.Holder = -1;
  } else if (holder != target.get()) {
    const rtl::Integer rows = target->Rows->Count();
    if (rows > TFuzzTarget::kRows + 1) fuzzing::Finding();
    for (rtl::Integer i = 0; i < rows && resolved.Holder == -2; ++i)
      if (holder == target->Rows->Items(i)) resolved.Holder = i;
    if (resolved.Holder == -2) fuzzing::Finding();  // an object the path cannot reach
  }
  if (!found) return resolved;
  const rtl::TPropList& properties = holder->ClassType()->Properties();
  if (std::find(properties.begin(), properties.end(), found) == properties.end() || !IsKind(*found, AFindType))
    fuzzing::Finding();
  resolved.Name = found->Name;
  return resolved;
}

void CheckPath(const String& APath, rtl::Integer AIndex, vkozrl::TVKOZRLDataBinderFindType AFindType) {
  const TResolved resolved = Resolve(APath, AIndex, AFindType);
  if (APath.find_first_of(u"\"'") != String::npos) return;
  if (APath.find(u'.') == String::npos && resolved.Holder != -2) fuzzing::Finding();
  String quoted = u"\"";
  for (const rtl::Char c : APath) quoted += c == u'.' ? String(u"\".\"") : String(1, c);
  if (Resolve(quoted + u"\"", AIndex, AFindType) != resolved) fuzzing::Finding();
}

// Each complete tag replaced, the text from an unterminated one on kept as it is.
String ReferenceTemplate(const String& AText) {
  const std::size_t tag = AText.find(u"<#");
  const std::size_t close = tag == String::npos ? String::npos : AText.find(u'>', tag);
  if (close == String::npos) return AText;
  return AText.substr(0, tag) + u"(" + AText.substr(tag + 2, close - tag - 2) + u")" +
         ReferenceTemplate(AText.substr(close + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  fuzzing::TInputReader input(AData, ASize);
  const auto findType = static_cast<vkozrl::TVKOZRLDataBinderFindType>(input.Byte() % 3);
  const rtl::Integer index = static_cast<std::int8_t>(input.Byte());
  const String text = input.RestAsUtf8();
  CheckPath(text, index, findType);
  if (Item().HTMLDBReplace(text, nullptr) != ReferenceTemplate(text)) fuzzing::Finding();
  return 0;
}
