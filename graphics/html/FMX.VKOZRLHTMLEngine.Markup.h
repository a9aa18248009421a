#pragma once
// Internal to the HTML engine: the markup read into tokens, and the tokens turned into the
// styled text that the engine lays out (the language is described in FMX.VKOZRLHTMLEngine.h).
#include <functional>
#include <memory>
#include <vector>

#include "graphics/html/FMX.VKOZRLHTMLEngine.h"
#include "platform/ui/RichTextLayout.h"

namespace vkozrl::htmlengine {

struct THTMLAttribute {
  rtl::String Name;   // lower case
  rtl::String Value;  // entities decoded
};

struct THTMLTag {
  rtl::String Name;  // lower case
  bool Closing = false;
  std::vector<THTMLAttribute> Attributes;

  // The value of the first attribute named AName (lower case); empty when there is none.
  rtl::String Attribute(const rtl::String& AName) const;
};

// One piece of the markup. Start and End index the markup. A tag that does not end is its
// "<" alone (tkUnendedTag), shown as text like everything after it, where no tag is read.
struct THTMLToken {
  enum TKind { tkText, tkEntity, tkTag, tkUnendedTag };
  TKind Kind = tkText;
  size_t Start = 0;
  size_t End = 0;
  rtl::String Text;  // text as written, or the character of an entity
  THTMLTag Tag;
};

// Calls AVisit for the tokens of AMarkup in order; text tokens are as long as they can be.
// Work is linear in the length of the markup.
void ScanMarkup(const rtl::String& AMarkup, const std::function<void(const THTMLToken&)>& AVisit);

enum class THTMLSpanKind { Text, Image, Rule };

struct THTMLSpan {
  fmx::TTextSpan Layout;
  THTMLSpanKind Kind = THTMLSpanKind::Text;
  int Anchor = -1;                       // index into THTMLDocument::Anchors
  const fmx::TBitmap* Bitmap = nullptr;  // of an image
};

// The markup as styled text: images and rules are each one U+FFFC, line breaks "\n". The
// spans cover the text in order; their fonts are AFont (which must outlive the document)
// or the document's own.
struct THTMLDocument {
  rtl::String Text;
  rtl::String PlainText;  // see HTMLDrawEx's AStripVal
  std::vector<THTMLSpan> Spans;
  std::vector<rtl::String> Anchors;
  std::vector<std::unique_ptr<fmx::TFont>> Fonts;

  std::vector<fmx::TTextSpan> LayoutSpans() const;
};

THTMLDocument ReadMarkup(const rtl::String& AMarkup, const TVKOZRLGraphicsFont& AFont, const TVKOZRLHTMLLooks& ALooks);

}  // namespace vkozrl::htmlengine
