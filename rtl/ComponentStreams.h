#pragma once
// Component streaming: a component with its stored properties and children written to a
// stream, and read back as new components of the same registered classes.
//
//   TMemoryStream stream;
//   WriteComponent(stream, Panel);
//   stream.SetPosition(0);
//   TComponent* copy = TReader(stream).ReadRootComponent(nullptr);   // the caller owns it
//
// What is stored of an object: every published property that has a reader, passes its
// stored test and differs from its default; ordinals, floats and texts need a writer too.
// An object-valued property stores the object's own properties (a collection its items), or,
// for a component owned by the root, a reference by name that is resolved once the whole
// tree is read. Then the data the object declares in DefineProperties. A component's
// children are the ones its GetChildren names; they are read back owned by the root and
// placed with SetParentComponent.
//
// The format: "TPF0", then one component: its class name, its name, its properties (name,
// tagged value) up to an empty name, its children up to an empty class name. Texts are
// UTF-8 with a 32-bit length, numbers little-endian.
#include "rtl/ClassRegistry.h"
#include "rtl/Component.h"
#include "rtl/Filer.h"
#include "rtl/Streams.h"

namespace rtl {

// Writes Instance and its children at Stream's position.
void WriteComponent(TStream& Stream, TComponent* Instance);

class TReader : public TFiler {
 public:
  // Children below children, and values nested in one component's values, deeper than this
  // are refused.
  static constexpr int MaxDepth = 256;

  explicit TReader(TStream& Stream) : FStream(Stream) {}

  // Reads a stored component from the stream's position into Root, or, for a nil Root, into
  // a new component of the stored class without an owner, which the caller owns. Each
  // component read is Loading while it is read and Loaded once every reference is resolved.
  // Raises EClassNotFound for a class that is not registered, and EReadError for anything
  // else: a stream in another format, a property that does not exist or does not take the
  // value ("Error reading <class>.<property>: <cause>"), a Root of another class. A new root
  // is freed again when reading fails.
  TComponent* ReadRootComponent(TComponent* Root);

  void DefineProperty(const String& Name, TTextReader ReadData, TTextWriter WriteData, bool HasData) override;
  void DefineBinaryProperty(const String& Name, TStreamProc ReadData, TStreamProc WriteData, bool HasData) override;

 private:
  // One step from a component down to a nested object: an object-valued property, or
  // (Index >= 0) a collection's item.
  struct TPathStep {
    String Property;
    Integer Index = -1;
  };
  // A reference to resolve at the end. It names its object by the path from a component,
  // walked again then, so objects a later property replaced are never touched.
  struct TFixup {
    TComponent* Component;
    std::vector<TPathStep> Path;
    String Property;
    String Name;
  };

  TComponent* ReadComponent(const String& ClassName, TComponent* Parent, TComponent* Root, int Depth);
  void ReadProperties(TPersistent& Instance, int Depth);
  void ReadProperty(TPersistent& Instance, const String& Name, int Depth);
  void ReadPropertyValue(TPersistent& Instance, const TPropInfo& Property, int Depth);
  void ReadDefinedProperty(TPersistent& Instance, const String& Name);
  void ReadCollection(TObject* Value, int Depth);
  void ResolveFixups();
  Byte ReadTag();
  Integer ReadCount();
  String ReadText();
  TBytes ReadBytes();

  TStream& FStream;
  TComponent* FRoot = nullptr;
  TComponent* FComponent = nullptr;  // the component whose properties are read
  std::vector<TPathStep> FPath;      // from FComponent to the object being read
  std::vector<TComponent*> FLoaded;
  std::vector<TFixup> FFixups;
  // The defined property DefineProperties is asked for, and its value's tag; cleared once
  // read.
  String FPendingName;
  Byte FPendingTag = 0;
};

}  // namespace rtl
