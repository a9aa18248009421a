#pragma once
// The filer seen by TPersistent::DefineProperties: an object declares stored data that is
// not a published property (for example a bitmap's SVG text) as a named property with a
// reader, a writer and a has-data flag. A reader or writer of a stored format derives from
// TFiler and collects the definitions with DefinePropertiesOf.
#include <functional>

#include "rtl/BaseTypes.h"
#include "rtl/Object.h"
#include "rtl/Streams.h"

namespace rtl {

class TFiler {
 public:
  using TTextReader = std::function<void(const String& Value)>;
  using TTextWriter = std::function<String()>;
  using TStreamProc = std::function<void(TStream& Stream)>;

  virtual ~TFiler() = default;

  // A property stored as text. A writing filer calls WriteData only when HasData is true;
  // a reading filer calls ReadData when the stored form holds the property.
  virtual void DefineProperty(const String& Name, TTextReader ReadData, TTextWriter WriteData, bool HasData) = 0;
  // The same for binary data, read from and written to a stream.
  virtual void DefineBinaryProperty(const String& Name, TStreamProc ReadData, TStreamProc WriteData, bool HasData) = 0;

 protected:
  // Asks Instance to define its properties on this filer.
  void DefinePropertiesOf(TPersistent& Instance) { Instance.DefineProperties(this); }
};

}  // namespace rtl
