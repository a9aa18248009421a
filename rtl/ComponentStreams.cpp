/*
 * Writes a component tree to a stream in a tagged binary form and reads it back. TWriter walks the
 * root's stored properties and then the children GetChildren names, recursing into nested objects
 * and collections. TReader::ReadRootComponent checks the signature and reads components depth
 * first. A reference is recorded as a fixup, with the path from its component, because the target
 * may not be read yet; ResolveFixups applies them once the whole tree is in, and then every
 * component read gets Loaded in read order. For custom data, the writer writes whatever
 * DefinePropertiesOf offers, while the reader sets FPendingName so that only the matching
 * definition takes the value.
 */
#include "rtl/ComponentStreams.h"

#include <cstring>

#include "rtl/ByteOrder.h"
#include "rtl/Collection.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"

namespace rtl {
namespace {

constexpr char kSignature[4] = {'T', 'P', 'F', '0'};

// One byte before each property value says how it is encoded; ReadPropertyValue switches on these
// same numbers, so they are part of the format.
enum TValueTag : Byte {
  vaInt64 = 1,
  vaDouble = 2,
  vaString = 3,
  vaBinary = 4,
  vaObject = 5,
  vaCollection = 6,
  vaReference = 7,
};

[[noreturn]] void RaiseInvalidFormat() { throw EReadError(u"Invalid stream format"); }
[[noreturn]] void RaiseInvalidValue() { throw EReadError(u"Invalid property value"); }

// Depth counts child levels and, separately, how deep objects and collections nest inside one
// component, so the recursion stays bounded whatever the stream holds.
void CheckDepth(int Depth) {
  if (Depth > TReader::MaxDepth) throw EReadError(u"Stream nested too deeply");
}

class TWriter : public TFiler {
 public:
  explicit TWriter(TStream& Stream) : FStream(Stream) {}

  void WriteRootComponent(TComponent* Root) {
    FStream.WriteBuffer(kSignature, sizeof kSignature);
    // FRoot must be set before writing, because WriteObjectProperty uses it to decide which
    // components may be stored as references.
    FRoot = Root;
    WriteComponent(Root);
  }

  // Custom text is written as an ordinary name-and-value entry tagged vaString, so the reader
  // meets it as an unknown property name and hands it to DefineProperty.
  void DefineProperty(const String& Name, TTextReader /*ReadData*/, TTextWriter WriteData, bool HasData) override {
    if (!HasData || !WriteData) return;
    WriteText(Name);
    WriteTag(vaString);
    WriteText(WriteData());
  }

  void DefineBinaryProperty(const String& Name, TStreamProc /*ReadData*/, TStreamProc WriteData,
                            bool HasData) override {
    if (!HasData || !WriteData) return;
    // The data is collected in memory first because its length has to be written before the bytes.
    TBytesStream data;
    WriteData(data);
    WriteText(Name);
    WriteTag(vaBinary);
    WriteBytes(data.Bytes());
  }

 private:
  // The reader relies on both empty texts: one ends the property list and the other ends the
  // children.
  void WriteComponent(TComponent* Instance) {
    WriteText(Instance->ClassName());
    WriteText(Instance->Name());
    WriteProperties(*Instance);
    WriteText(u"");
    Instance->GetChildren([this](TComponent* Child) { WriteComponent(Child); }, FRoot);
    WriteText(u"");
  }

  void WriteProperties(TPersistent& Instance) {
    for (const TPropInfo* property : Instance.ClassType()->Properties()) WriteProperty(Instance, *property);
    DefinePropertiesOf(Instance);
  }

  void WriteProperty(TPersistent& Instance, const TPropInfo& Property) {
    // Object-valued properties skip the read-only and default tests, because the reader fills the
    // object already in place; a read-only property can still carry its contents.
    if (Property.IsWriteOnly() || !IsStoredProp(&Instance, &Property)) return;
    const TPropValue value = GetPropValue(&Instance, &Property);
    if (const auto* object = std::get_if<TObject*>(&value)) {
      WriteObjectProperty(Property, *object);
      return;
    }
    // Read-only scalars are skipped because the reader could not set them, and defaults are
    // skipped to keep the stream short.
    if (std::holds_alternative<std::monostate>(value) || Property.IsReadOnly() ||
        IsDefaultPropValue(&Instance, &Property))
      return;
    WriteText(Property.Name);
    if (const auto* ordinal = std::get_if<Int64>(&value)) {
      WriteTag(vaInt64);
      WriteInt64(*ordinal);
    } else if (const auto* number = std::get_if<double>(&value)) {
      WriteTag(vaDouble);
      // A double travels as its raw bits in the 8-byte slot, so every value, NaN and infinities
      // included, comes back bit for bit.
      UInt64 bits;
      std::memcpy(&bits, number, sizeof bits);
      WriteInt64(static_cast<Int64>(bits));
    } else {
      WriteTag(vaString);
      WriteText(std::get<String>(value));
    }
  }

  // A component owned by the root as a reference; a collection with its items; any other
  // persistent object with its own properties.
  void WriteObjectProperty(const TPropInfo& Property, TObject* Value) {
    if (auto* component = AsOrNil<TComponent>(Value)) {
      // Only named components owned by the root are stored, because ResolveFixups looks the name
      // up with FRoot->FindComponent.
      if (Property.IsReadOnly() || component->Owner() != FRoot || component->Name().empty()) return;
      WriteText(Property.Name);
      WriteTag(vaReference);
      WriteText(component->Name());
    } else if (auto* collection = AsOrNil<TCollection>(Value)) {
      WriteText(Property.Name);
      WriteTag(vaCollection);
      // The count comes first so the reader can clear the collection and add exactly that many
      // items, each closed by an empty name.
      WriteInt32(collection->Count());
      for (Integer i = 0; i < collection->Count(); ++i) {
        WriteProperties(*collection->Items(i));
        WriteText(u"");
      }
    } else if (auto* persistent = AsOrNil<TPersistent>(Value)) {
      WriteText(Property.Name);
      WriteTag(vaObject);
      WriteProperties(*persistent);
      WriteText(u"");
    }
  }

  void WriteTag(TValueTag Tag) { FStream.WriteBuffer(&Tag, 1); }
  void WriteInt32(Integer Value) { WriteLittleEndian(static_cast<UInt64>(static_cast<Cardinal>(Value)), 4); }
  void WriteInt64(Int64 Value) { WriteLittleEndian(static_cast<UInt64>(Value), 8); }
  void WriteLittleEndian(UInt64 Value, int Count) {
    Byte bytes[8];
    // Least significant byte first: for example, 0x0102 with Count 4 writes 02 01 00 00.
    for (int i = 0; i < Count; ++i) bytes[i] = static_cast<Byte>(Value >> (8 * i));
    FStream.WriteBuffer(bytes, Count);
  }
  void WriteText(const String& Text) { WriteBytes(StringToUtf8Bytes(Text)); }
  void WriteBytes(const TBytes& Bytes) {
    // An empty text writes only four zero bytes, and that is the terminator the reader's loops
    // stop on.
    WriteInt32(static_cast<Integer>(Bytes.size()));
    FStream.WriteBuffer(Bytes.data(), static_cast<Int64>(Bytes.size()));
  }

  TStream& FStream;
  TComponent* FRoot = nullptr;
};

// Ordinals that name no element of an enumeration are refused: the property's own type
// could not hold them.
void CheckOrdinal(const TPropInfo& Property, Int64 Value) {
  // For example, an enumeration with three names accepts 0 to 2, while 3 or -1 raise "Invalid
  // property value". Other kinds pass unchecked.
  const TTypeInfo& type = *Property.PropType;
  if (type.Kind == tkEnumeration && (Value < 0 || Value >= static_cast<Int64>(type.EnumNames.size())))
    RaiseInvalidValue();
}

}  // namespace

void WriteComponent(TStream& Stream, TComponent* Instance) { TWriter(Stream).WriteRootComponent(Instance); }

TComponent* TReader::ReadRootComponent(TComponent* Root) {
  char signature[sizeof kSignature];
  FStream.ReadBuffer(signature, sizeof signature);
  if (std::memcmp(signature, kSignature, sizeof signature) != 0) RaiseInvalidFormat();
  FRoot = Root;
  // These are cleared so that one TReader can read several streams in a row.
  FLoaded.clear();
  FFixups.clear();
  FPendingName.clear();
  try {
    const String className = ReadText();
    if (className.empty()) RaiseInvalidFormat();
    ReadComponent(className, nullptr, Root, 0);
    ResolveFixups();
    // Loaded runs only after every fixup, and in the order the components were read.
    for (TComponent* component : FLoaded) component->Loaded();
  } catch (const Exception& error) {
    // Only a root created by this call is freed, along with the children it owns; a caller's Root
    // stays in place, partly read.
    if (!Root) delete FRoot;
    FRoot = nullptr;
    // Any other exception is raised again as EReadError with the same message.
    if (dynamic_cast<const EStreamError*>(&error)) throw;
    throw EReadError(error.Message());
  }
  return FRoot;
}

TComponent* TReader::ReadComponent(const String& ClassName, TComponent* Parent, TComponent* Root, int Depth) {
  CheckDepth(Depth);
  TComponent* component = Root;
  if (Root) {
    if (!SameText(Root->ClassName(), ClassName)) RaiseInvalidFormat();
  } else {
    // A new child is owned by the root rather than by its parent, so the root's FindComponent can
    // resolve references to it; the parent link comes from SetParentComponent.
    component = TComponentClass(FindClassDerivedFrom(ClassName, TComponent::Class())).Create(Parent ? FRoot : nullptr);
    if (!FRoot) FRoot = component;
  }
  // The component is listed before anything can fail, and this order is the order in which Loaded
  // is called.
  FLoaded.push_back(component);
  component->Loading();
  if (Parent) component->SetParentComponent(Parent);
  component->SetName(ReadText());
  FComponent = component;
  // The path restarts for each component, because children are read only after their parent's
  // properties.
  FPath.clear();
  ReadProperties(*component, 0);
  component->EndReading();
  for (String child = ReadText(); !child.empty(); child = ReadText())
    ReadComponent(child, component, nullptr, Depth + 1);
  return component;
}

void TReader::ReadProperties(TPersistent& Instance, int Depth) {
  for (String name = ReadText(); !name.empty(); name = ReadText()) ReadProperty(Instance, name, Depth);
}

void TReader::ReadProperty(TPersistent& Instance, const String& Name, int Depth) {
  try {
    if (const TPropInfo* property = GetPropInfo(Instance.ClassType(), Name))
      ReadPropertyValue(Instance, *property, Depth);
    else
      ReadDefinedProperty(Instance, Name);
  } catch (const Exception& error) {
    // The messages nest for nested objects, for example "Error reading TPanel.Font: Error reading
    // TFont.Size: …".
    throw EReadError(u"Error reading " + Instance.ClassName() + u"." + Name + u": " + error.Message());
  }
}

void TReader::ReadPropertyValue(TPersistent& Instance, const TPropInfo& Property, int Depth) {
  switch (ReadTag()) {
    case vaInt64: {
      Byte bytes[8];
      FStream.ReadBuffer(bytes, sizeof bytes);
      const Int64 value = static_cast<Int64>(ReadLittleEndian(bytes, 8));
      CheckOrdinal(Property, value);
      SetOrdProp(&Instance, &Property, value);
      return;
    }
    case vaDouble: {
      Byte bytes[8];
      FStream.ReadBuffer(bytes, sizeof bytes);
      const UInt64 bits = ReadLittleEndian(bytes, 8);
      double value;
      std::memcpy(&value, &bits, sizeof value);
      SetFloatProp(&Instance, &Property, value);
      return;
    }
    case vaString: SetStrProp(&Instance, &Property, ReadText()); return;
    case vaObject: {
      auto* nested = AsOrNil<TPersistent>(GetObjectProp(&Instance, &Property));
      // Nested properties are read into the object the property already holds, so a nil object or
      // a component there is refused.
      if (!nested || Is<TComponent>(nested)) RaiseInvalidValue();
      CheckDepth(Depth + 1);
      FPath.push_back({Property.Name});
      ReadProperties(*nested, Depth + 1);
      FPath.pop_back();
      return;
    }
    case vaCollection:
      FPath.push_back({Property.Name});
      ReadCollection(GetObjectProp(&Instance, &Property), Depth + 1);
      FPath.pop_back();
      return;
    case vaReference:
      if (Property.Kind() != tkClass || Property.IsReadOnly()) RaiseInvalidValue();
      // Only the name is kept for now, and the copied path lets ResolveFixups find this object
      // again.
      FFixups.push_back({FComponent, FPath, Property.Name, ReadText()});
      return;
    default: RaiseInvalidValue();
  }
}

void TReader::ReadCollection(TObject* Value, int Depth) {
  auto* collection = AsOrNil<TCollection>(Value);
  if (!collection) RaiseInvalidValue();
  CheckDepth(Depth);
  // The count is read before Clear, so a damaged count fails while the collection is still
  // unchanged.
  const Integer count = ReadCount();
  collection->Clear();
  for (Integer i = 0; i < count; ++i) {
    // The step carries the item index, so a reference inside item i is resolved on item i.
    FPath.push_back({u"", i});
    ReadProperties(*collection->Add(), Depth);
    FPath.pop_back();
  }
}

void TReader::ReadDefinedProperty(TPersistent& Instance, const String& Name) {
  FPendingName = Name;
  // The value is left in the stream for whichever definition matches; if none clears FPendingName,
  // the property is unknown.
  FPendingTag = ReadTag();
  DefinePropertiesOf(Instance);
  if (!FPendingName.empty()) {
    FPendingName.clear();
    throw EReadError(u"Property " + Name + u" does not exist");
  }
}

void TReader::DefineProperty(const String& Name, TTextReader ReadData, TTextWriter /*WriteData*/, bool /*HasData*/) {
  // Every definition of the instance arrives here, but only the one whose name matches, ignoring
  // case, takes the value; clearing the name first stops a second match.
  if (FPendingName.empty() || !SameText(Name, FPendingName)) return;
  FPendingName.clear();
  if (FPendingTag != vaString || !ReadData) RaiseInvalidValue();
  ReadData(ReadText());
}

void TReader::DefineBinaryProperty(const String& Name, TStreamProc ReadData, TStreamProc /*WriteData*/,
                                   bool /*HasData*/) {
  if (FPendingName.empty() || !SameText(Name, FPendingName)) return;
  FPendingName.clear();
  // The tag must fit the kind of definition, so text stored where binary data is defined is
  // refused, and the other way round.
  if (FPendingTag != vaBinary || !ReadData) RaiseInvalidValue();
  TBytesStream data(ReadBytes());
  ReadData(data);
}

void TReader::ResolveFixups() {
  for (const TFixup& fixup : FFixups) {
    TPersistent* instance = fixup.Component;
    // The path is walked again from its component; any step that finds no object drops the fixup.
    for (const TPathStep& step : fixup.Path) {
      if (step.Index >= 0) {
        auto* collection = AsOrNil<TCollection>(instance);
        instance = collection && step.Index < collection->Count() ? collection->Items(step.Index) : nullptr;
      } else {
        const TPropInfo* property = GetPropInfo(instance->ClassType(), step.Property);
        instance = property && property->Kind() == tkClass && !property->IsWriteOnly()
                       ? AsOrNil<TPersistent>(GetObjectProp(instance, property))
                       : nullptr;
      }
      if (!instance) break;
    }
    if (!instance) continue;
    TComponent* target = FRoot->FindComponent(fixup.Name);
    if (!target) continue;  // not part of the stored tree: the property keeps its value
    const TPropInfo* property = GetPropInfo(instance->ClassType(), fixup.Property);
    if (property) SetObjectProp(instance, property, target);
  }
}

Byte TReader::ReadTag() {
  Byte tag;
  FStream.ReadBuffer(&tag, 1);
  return tag;
}

Integer TReader::ReadCount() {
  Byte bytes[4];
  FStream.ReadBuffer(bytes, sizeof bytes);
  const UInt64 count = ReadLittleEndian(bytes, 4);
  // Every counted element takes at least one byte, so a count beyond the rest is damage.
  if (static_cast<Int64>(count) > FStream.Size() - FStream.Position()) throw EReadError(u"Stream read error");
  return static_cast<Integer>(count);
}

String TReader::ReadText() { return Utf8ToString(ReadBytes()); }

TBytes TReader::ReadBytes() {
  TBytes bytes(static_cast<std::size_t>(ReadCount()));
  FStream.ReadBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
  return bytes;
}

}  // namespace rtl
