/*
 * Declares test components whose published, defined and binary properties cover each kind of
 * stored value. TStreamPart owns a font and a collection of TStreamItem, and publishes numbers, an
 * enumeration, a string, a reference and nested objects. Parts form a tree: AddPart creates a part
 * owned by the root and links it as a child, GetChildren hands those children to the caller, and
 * SetParentComponent rebuilds the link. LiveCount and LoadLog are function-local statics, so every
 * part in the process shares them.
 */
#pragma once
// Components with every kind of stored value, for the component streaming tests and fuzz
// target.
#include <memory>
#include <vector>

#include "rtl/ClassRegistry.h"
#include "rtl/Collection.h"
#include "rtl/Component.h"
#include "rtl/Filer.h"

namespace rtl::streamtest {

enum TShade { shLight, shDark, shNone };
// The names follow the enumerators' order; the static table is built once, on first call.
inline const TTypeInfo* RttiTypeOf(std::type_identity<TShade>) {
  static const TTypeInfo info = TTypeInfo::Enumeration(u"TShade", {u"shLight", u"shDark", u"shNone"});
  return &info;
}

class TStreamFont : public TPersistent {
  RTL_CLASS(TStreamFont, TPersistent)

 public:
  static void PublishProperties(TPublisher<TStreamFont>& P) {
    P.Property(u"Family", &TStreamFont::FFamily, &TStreamFont::FFamily);
    // The default matches FSize's initializer, so the two must change together.
    P.Property(u"Size", &TStreamFont::FSize, &TStreamFont::FSize).Default(12.0);
  }

  String FFamily;
  double FSize = 12;
};

class TStreamItem : public TCollectionItem {
  RTL_CLASS(TStreamItem, TCollectionItem)

 public:
  static void PublishProperties(TPublisher<TStreamItem>& P) {
    P.Property(u"Caption", &TStreamItem::FCaption, &TStreamItem::FCaption);
    P.Property(u"Link", &TStreamItem::FLink, &TStreamItem::FLink);
  }

  String FCaption;
  // Refers to another component without owning it.
  TComponent* FLink = nullptr;

 protected:
  TStreamItem() = default;
};

// Stores its parts as children; a part read back joins the part it was stored with.
class TStreamPart : public TComponent {
  RTL_CLASS(TStreamPart, TComponent)

 public:
  // Pairs with the constructor's increment, so a count of zero means every part built has been
  // destroyed.
  ~TStreamPart() override { --LiveCount(); }

  static void PublishProperties(TPublisher<TStreamPart>& P) {
    using T = TStreamPart;
    P.Property(u"Count", &T::FCount, &T::FCount).Default(0);
    P.Property(u"Shade", &T::FShade, &T::FShade).Default(shNone);
    P.Property(u"Ratio", &T::FRatio, &T::FRatio);
    P.Property(u"Caption", &T::FCaption, &T::FCaption);
    P.Property(u"Hidden", &T::FHidden, &T::FHidden).Stored(false);
    // Locked, Font and Items get no setter.
    P.Property(u"Locked", &T::FLocked, nullptr);
    P.Property(u"Font", &T::Font, nullptr);
    P.Property(u"Items", &T::Items, nullptr);
    P.Property(u"Buddy", &T::FBuddy, &T::FBuddy);
  }

  TStreamFont* Font() const { return FFont.get(); }
  TOwnedCollection* Items() const { return FItems.get(); }
  TStreamItem* AddItem(const String& ACaption, TComponent* ALink) {
    auto* item = As<TStreamItem>(FItems->Add());
    item->FCaption = ACaption;
    item->FLink = ALink;
    return item;
  }
  TStreamPart* AddPart(const String& AName) {
    // The new part is owned by Root(), not by this: a grandchild added to child C of root R is
    // owned by R yet listed in C's FParts.
    auto* part = New<TStreamPart>(Root());
    part->SetName(AName);
    part->SetParentComponent(this);
    return part;
  }
  // Follows FParent upward to the part that has none.
  TStreamPart* Root() { return FParent ? FParent->Root() : this; }

  void GetChildren(const TGetChildProc& Proc, TComponent* /*Root*/) override {
    for (TStreamPart* part : FParts) Proc(part);
  }
  void SetParentComponent(TComponent* Value) override {
    // Value must be a TStreamPart; each call appends, so this part is listed once per call.
    FParent = As<TStreamPart>(Value);
    FParent->FParts.push_back(this);
  }
  void Loaded() override {
    inherited::Loaded();
    // Logs, for example, "b>a" for part b whose buddy is a, or "b>-" when it has none.
    LoadLog().push_back(Name() + u">" + (FBuddy ? FBuddy->Name() : u"-"));
  }

  static int& LiveCount() {
    static int count = 0;
    return count;
  }
  // Name>Buddy of each Loaded call, in order.
  static std::vector<String>& LoadLog() {
    static std::vector<String> log;
    return log;
  }

  Integer FCount = 0;
  TShade FShade = shNone;
  double FRatio = 0;
  String FCaption;
  bool FHidden = false;
  bool FLocked = false;
  TComponent* FBuddy = nullptr;
  String FNote;
  TBytes FBlob;
  TStreamPart* FParent = nullptr;
  std::vector<TStreamPart*> FParts;  // children, owned by the root

 protected:
  TStreamPart() { ++LiveCount(); }
  using inherited::Create;
  void Create(TComponent* AOwner) override {
    inherited::Create(AOwner);
    // Built here rather than in the constructor, with this part as the collection's owner.
    FItems.reset(New<TOwnedCollection>(this, TStreamItem::Class()));
  }
  void DefineProperties(TFiler* Filer) override {
    inherited::DefineProperties(Filer);
    Filer->DefineProperty(
        u"Note", [this](const String& AValue) { FNote = AValue; }, [this] { return FNote; }, !FNote.empty());
    Filer->DefineBinaryProperty(
        u"Blob",
        [this](TStream& AStream) {
          // Sizes the buffer to the whole stream, then reads all of it in one call.
          FBlob.resize(static_cast<std::size_t>(AStream.Size()));
          AStream.ReadBuffer(FBlob.data(), AStream.Size());
        },
        [this](TStream& AStream) { AStream.WriteBuffer(FBlob.data(), static_cast<Int64>(FBlob.size())); },
        !FBlob.empty());
  }

 private:
  std::unique_ptr<TStreamFont> FFont = std::make_unique<TStreamFont>();
  std::unique_ptr<TOwnedCollection> FItems;
};

// Never registered.
class TUnregisteredPart : public TStreamPart {
  RTL_CLASS(TUnregisteredPart, TStreamPart)

 protected:
  TUnregisteredPart() = default;
};

// Only TStreamPart is registered; TUnregisteredPart is left out.
inline void RegisterStreamClasses() { RegisterClass(TStreamPart::Class()); }

}  // namespace rtl::streamtest
