#pragma once
// The style colours of the current platform style that the library's controls take over,
// and styles of the library's own: JSON documents that give each control class its
// appearance and the form its background colour, read, applied, combined and written by
// the styles manager.
//
//   {"FormColor":"#F0F0F0", "Styles": [
//   {"$type":"TVKOZRLScrollBar","Color":"#E0E0E0","Fill":{"$type":"TVKOZRLGraphicsFill",...}}
//   ,{"$type":"TVKOZRLEditorButton",...}
//   ]}
//
// Entries go through the persistence unit (FMX.VKOZRLPersistence.h) with its "$type" and
// value rules, and two of their own: an image property (a bitmap) is a string of
// hexadecimal digits, the bytes of a PNG file or an SVG document ("" for no image), and an
// entry sets only the appearance of a control: its colours and the non-component objects
// it holds (fills, strokes, fonts, appearances), never its name, place, text or links.
#include <memory>
#include <vector>

#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "rtl/Exceptions.h"
#include "rtl/Json.h"

namespace fmx {
class TCustomForm;
}

namespace vkozrl {

using rtl::String;

class TVKOZRLStyles {
 public:
  TVKOZRLStyles() = delete;

  // Each returns True, with AColor set, when the current platform style provides that
  // colour; else False with AColor 0.
  static bool GetStyleBackgroundFillColor(TAlphaColor& AColor);
  static bool GetStyleLineFillColor(TAlphaColor& AColor);
  static bool GetStyleSelectionFillColor(TAlphaColor& AColor);
};

// A style document that cannot be read, or a style entry that does not fit its control.
class EVKOZRLStyleError : public rtl::Exception {
 public:
  using Exception::Exception;
};

// One style document: the form colour (0, "gcNull": the form keeps its own) and the
// entries, each a JSON object whose "$type" names the control class it styles.
class TVKOZRLStyleDocument {
 public:
  TVKOZRLStyleDocument();
  ~TVKOZRLStyleDocument();
  TVKOZRLStyleDocument(TVKOZRLStyleDocument&&) noexcept;
  TVKOZRLStyleDocument& operator=(TVKOZRLStyleDocument&&) noexcept;

  // Reads a style text (a leading byte-order mark is skipped). Raises EVKOZRLStyleError
  // for text that is no JSON object, a "FormColor" that is no colour, a "Styles" member
  // that is absent or no array, and an entry that is no object with a class name in
  // "$type" (the message names the entry's place).
  static TVKOZRLStyleDocument Parse(const String& AText);
  // The text: the form colour, then every entry on a line of its own, CR LF line ends.
  String Text() const;

  TAlphaColor FormColor() const { return FFormColor; }
  void SetFormColor(TAlphaColor Value) { FFormColor = Value; }
  rtl::Integer Count() const { return rtl::Integer(FEntries.size()); }
  const rtl::TJSONObject& Entries(rtl::Integer Index) const { return *FEntries.at(size_t(Index)); }
  // The "$type" of an entry.
  String EntryClassName(rtl::Integer Index) const;
  // Adds AEntry (a JSON object with "$type"), replacing an entry of the same class
  // (compared ignoring case) in its place.
  void Put(std::unique_ptr<rtl::TJSONObject> AEntry);

 private:
  TAlphaColor FFormColor = 0;
  std::vector<std::unique_ptr<rtl::TJSONObject>> FEntries;
};

using TVKOZRLStylesManagerFileArray = std::vector<String>;

// Reads styles from files and from the program's built-in style resources, applies them to
// its target form, combines several into one and writes the style of a form.
class TVKOZRLStylesManager {
 public:
  // The form that styles are applied to and taken from; nil: Apply does nothing. Not owned.
  fmx::TCustomForm* StyleForm() const { return FStyleForm; }
  void SetStyleForm(fmx::TCustomForm* Value) { FStyleForm = Value; }

  // Apply a style to the target form: its fill becomes the form colour (unless 0), and
  // each entry is read into every component the form owns (also through owned
  // components) whose class has the entry's "$type" as its name, ignoring case. Entries
  // of classes the form does not hold are passed over. Without a target form nothing is
  // read. Raise EVKOZRLStyleError for a text Parse refuses or an entry that does not fit
  // (the message names the entry, the class and the property; the entries before it stay
  // applied, the failed one is applied to no control), rtl::EResNotFound for an unknown resource and the file errors of
  // GetStyleFromFile.
  void LoadStyleFromText(const String& AText);
  void LoadStyleFromResource(const String& AResourceName);
  void LoadStyleFromFile(const String& AFileName);
  // The style text of a raw-data resource of the program (any letter case) or of a file,
  // read as UTF-8. Raise rtl::EResNotFound, rtl::EFOpenError for a file that cannot be
  // opened, and EVKOZRLStyleError for one longer than TVKOZRLPersistence::MaxDocumentSize.
  String GetStyleFromResource(const String& AResourceName);
  String GetStyleFromFile(const String& AFileName);
  // One style of the given texts, in their order: each class keeps the entry of the last
  // text that has one (as applying them one after the other would leave it), in the place
  // of its first entry; the form colour is the last one that is not 0. Raises as Parse.
  String CombineStyles(const TVKOZRLStylesManagerFileArray& AStyles);
  // The style of the target form: its fill colour and, for each class of the library's
  // controls and components it owns, the appearance of the first one met. Raises
  // EVKOZRLStyleError without a target form.
  String GetStyleFromForm();
  // Writes GetStyleFromForm as UTF-8 without byte-order mark; the file is replaced only
  // once the whole text was written.
  void SaveStyleToFile(const String& AFileName);

 private:
  fmx::TCustomForm* FStyleForm = nullptr;
};

}  // namespace vkozrl
