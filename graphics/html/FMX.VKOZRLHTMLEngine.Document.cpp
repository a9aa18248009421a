// The tokens of the HTML engine's markup turned into styled text.
#include <algorithm>
#include <string_view>

#include "graphics/html/FMX.VKOZRLHTMLEngine.Markup.h"
#include "rtl/FloatText.h"
#include "rtl/FormatSettings.h"
#include "rtl/HexDigits.h"
#include "rtl/StringFunctions.h"
#include "rtl/StringList.h"

namespace vkozrl::htmlengine {

using rtl::Single;
using rtl::String;

namespace {

// Each rule or image takes this one character in Text, so span Start and Length count an object as
// one character.
constexpr char16_t kObjectCharacter[] = u"\uFFFC";

// "#RRGGBB", "#RGB" or a CSS colour name, opaque; false for any other text.
bool ReadColor(const String& AText, TAlphaColor& AColor) {
  const String text = rtl::Trim(AText);
  if (!text.empty() && text[0] == u'#') {
    const size_t digits = text.size() - 1;
    if (digits != 3 && digits != 6) return false;
    TAlphaColor rgb = 0;
    for (size_t i = 1; i < text.size(); ++i) {
      const int value = rtl::HexDigitValue(text[i]);
      if (value < 0) return false;
      // With three digits each digit is doubled by multiplying by 0x11, so "#1A3" gives 0x11,
      // 0xAA, 0x33, which is 0x11AA33. With six digits each digit shifts in four bits.
      rgb = digits == 3 ? rgb << 8 | TAlphaColor(value) * 0x11 : rgb << 4 | TAlphaColor(value);
    }
    // The parsed digits carry no alpha, so the top byte is forced to fully opaque.
    AColor = 0xFF000000 | rgb;
    return true;
  }
  const rtl::TStrings* names = ColorLookup();
  // Names are looked up in lower case, so "Red" and "RED" find the same entry.
  const rtl::Integer index = names->IndexOf(rtl::LowerCase(text));
  if (index < 0) return false;
  AColor = static_cast<const TVKOZRLGraphicsColorObject*>(names->Objects(index))->Color;
  return true;
}

// A number with "." as decimal separator that fmx::TFont takes as its size.
bool ReadSize(const String& AText, Single& ASize) {
  rtl::Extended value = 0;
  if (!rtl::TryStrToFloat(rtl::Trim(AText), value, rtl::TFormatSettings())) return false;
  const Single size = Single(value);
  // On any rejection ASize is left as it was, and ApplyFontTag relies on this to keep the
  // inherited size.
  if (!(size > 0 && value <= fmx::TFont::MaxSize)) return false;  // NaN too
  ASize = size;
  return true;
}

// The tags that add a font style and nothing else.
struct TStyleTag {
  std::u16string_view Name;
  fmx::TFontStyle Style;
};
constexpr TStyleTag kStyleTags[] = {
    {u"b", fmx::fsBold}, {u"i", fmx::fsItalic}, {u"u", fmx::fsUnderline}, {u"s", fmx::fsStrikeOut}};

bool IsContainer(const String& AName) {
  // Only these tags push a style. Any other name is skipped in Open, so its closing tag finds no
  // match in Close and changes nothing.
  if (AName == u"font" || AName == u"a" || AName == u"hi") return true;
  return std::any_of(std::begin(kStyleTags), std::end(kStyleTags),
                     [&](const TStyleTag& ATag) { return AName == ATag.Name; });
}

class TBuilder {
 public:
  TBuilder(THTMLDocument& ADocument, const TVKOZRLGraphicsFont& AFont, const TVKOZRLHTMLLooks& ALooks)
      : FDocument(ADocument), FLooks(ALooks) {
    // The base entry has an empty tag name, so Close never matches it. Its Anchor of -1 means the
    // text is not inside a link.
    FStack.push_back({String(), &AFont, AFont.Color(), 0, -1});
  }

  void Visit(const THTMLToken& AToken) {
    if (AToken.Kind != THTMLToken::tkTag) {
      AddText(AToken.Text);
    } else if (AToken.Tag.Closing) {
      Close(AToken.Tag.Name);
    } else {
      Open(AToken.Tag);
    }
  }

 private:
  struct TStyle {
    String Tag;  // the tag that opened it
    const fmx::TFont* Font;
    TAlphaColor Color;
    TAlphaColor Background;
    int Anchor;
  };

  void Open(const THTMLTag& ATag) {
    const String& name = ATag.Name;
    if (name == u"br") return AddText(u"\n");
    if (name == u"hr") return AddRule();
    if (name == u"img") return AddImage(ATag.Attribute(u"src"));
    // Past the depth limit a tag is ignored like an unknown one.
    if (!IsContainer(name) || FStack.size() > size_t(kHTMLMaxDepth)) return;
    // Starting from a copy of the enclosing style lets a nested tag inherit font, colours and
    // anchor, and override only what it sets.
    TStyle style = FStack.back();
    style.Tag = name;
    for (const TStyleTag& tag : kStyleTags)
      if (name == tag.Name) style.Font = &WithStyle(*style.Font, {tag.Style});
    if (name == u"font") ApplyFontTag(ATag, style);
    if (name == u"a" && !ATag.Attribute(u"href").empty()) {
      // The anchor is the index of its href in Anchors, and each span inside the link carries it.
      style.Anchor = int(FDocument.Anchors.size());
      FDocument.Anchors.push_back(ATag.Attribute(u"href"));
      // A looks colour of 0 counts as unset, and the inherited colour stays.
      if (FLooks.URLColor != 0) style.Color = FLooks.URLColor;
      if (FLooks.URLUnderline) style.Font = &WithStyle(*style.Font, {fmx::fsUnderline});
    }
    if (name == u"hi") {
      if (FLooks.HighlightTextColor != 0) style.Color = FLooks.HighlightTextColor;
      if (FLooks.HighlightColor != 0) style.Background = FLooks.HighlightColor;
      if (FLooks.HighlightFontStyle != fmx::TFontStyles())
        style.Font = &WithStyle(*style.Font, FLooks.HighlightFontStyle);
    }
    FStack.push_back(style);
  }

  void ApplyFontTag(const THTMLTag& ATag, TStyle& AStyle) {
    // An unreadable colour leaves the inherited value untouched.
    ReadColor(ATag.Attribute(u"color"), AStyle.Color);
    ReadColor(ATag.Attribute(u"bgcolor"), AStyle.Background);
    Single size = AStyle.Font->Size();
    const bool sized = ReadSize(ATag.Attribute(u"size"), size);
    const String face = ATag.Attribute(u"face");
    // A new font is made only when a valid size or a face is given, so a colour-only <font> keeps
    // sharing its parent's font.
    if (!sized && face.empty()) return;
    fmx::TFont& font = NewFont(*AStyle.Font);
    font.SetSize(size);
    if (!face.empty()) font.SetFamily(face);
    AStyle.Font = &font;
  }

  // Closes the innermost open tag named AName and those opened inside it.
  void Close(const String& AName) {
    // The loop runs from the innermost entry down to index 1, so the base style is never removed.
    // Any tags left unclosed inside the match are dropped with it.
    for (size_t i = FStack.size(); i-- > 1;) {
      if (FStack[i].Tag == AName) {
        FStack.erase(FStack.begin() + std::ptrdiff_t(i), FStack.end());
        return;
      }
    }
  }

  void AddText(const String& AText) {
    Add(AText, THTMLSpanKind::Text);
    FDocument.PlainText += AText;
  }

  // A rule stands alone on its line: the text before it ends its line, the next content starts
  // a new one.
  void AddRule() {
    const String& text = FDocument.Text;
    // While FLineEndPending is set, Add emits the newline itself, so two rules in a row are
    // separated by one newline, not two.
    if (!FLineEndPending && !text.empty() && text.back() != u'\n') Add(u"\n", THTMLSpanKind::Text);
    THTMLSpan& rule = Add(kObjectCharacter, THTMLSpanKind::Rule);
    // A rule has no width of its own and takes the current font size as its height.
    rule.Layout.Object = rtl::TSizeF(0, rule.Layout.Font->Size());
    FLineEndPending = true;
    // PlainText gets a newline for the rule. The newlines that Add inserts go only into Text.
    FDocument.PlainText += u'\n';
  }

  void AddImage(const String& AName) {
    const fmx::TBitmap* bitmap = FLooks.Bitmaps ? FLooks.Bitmaps->FindBitmap(AName) : nullptr;
    // A bitmap that is not found, or is empty, adds nothing, not even the object character.
    if (!bitmap || bitmap->IsEmpty()) return;
    THTMLSpan& image = Add(kObjectCharacter, THTMLSpanKind::Image);
    image.Bitmap = bitmap;
    const Single scale = bitmap->BitmapScale();
    // The size is in logical units, so a 64x32 bitmap at scale 2 takes 32x16.
    image.Layout.Object = rtl::TSizeF(Single(bitmap->Width()) / scale, Single(bitmap->Height()) / scale);
  }

  // Appends AText in the current style; text continues the last span when it looks the same.
  THTMLSpan& Add(const String& AText, THTMLSpanKind AKind) {
    if (FLineEndPending) {
      FLineEndPending = false;
      // The recursive call runs with the flag already cleared, so it cannot loop. The newline gets
      // the current style.
      Add(u"\n", THTMLSpanKind::Text);
    }
    const TStyle& style = FStack.back();
    const int start = int(FDocument.Text.size());
    FDocument.Text += AText;
    std::vector<THTMLSpan>& spans = FDocument.Spans;
    if (AKind == THTMLSpanKind::Text && !spans.empty()) {
      THTMLSpan& last = spans.back();
      const fmx::TTextSpan& layout = last.Layout;
      // Only text spans merge, and only when font pointer, colours and anchor all match. Images
      // and rules always start their own span.
      if (last.Kind == AKind && layout.Font == style.Font && layout.Color == style.Color &&
          layout.Background == style.Background && last.Anchor == style.Anchor) {
        last.Layout.Length += int(AText.size());
        return last;
      }
    }
    THTMLSpan span;
    span.Layout.Start = start;
    span.Layout.Length = int(AText.size());
    span.Layout.Font = style.Font;
    span.Layout.Color = style.Color;
    span.Layout.Background = style.Background;
    span.Kind = AKind;
    span.Anchor = style.Anchor;
    spans.push_back(span);
    return spans.back();
  }

  fmx::TFont& WithStyle(const fmx::TFont& AFont, fmx::TFontStyles AStyle) {
    fmx::TFont& font = NewFont(AFont);
    font.SetStyle(AFont.Style() + AStyle);
    return font;
  }

  // A copy of AFont that the document owns.
  fmx::TFont& NewFont(const fmx::TFont& AFont) {
    // Only family, size and style are copied. Colour lives in TStyle, not in the font.
    std::unique_ptr<fmx::TFont> font(rtl::New<fmx::TFont>());
    font->SetFamily(AFont.Family());
    font->SetSize(AFont.Size());
    font->SetStyle(AFont.Style());
    // The document owns the font, so the span pointers to it stay valid as long as the document
    // holds its Fonts.
    FDocument.Fonts.push_back(std::move(font));
    return *FDocument.Fonts.back();
  }

  THTMLDocument& FDocument;
  const TVKOZRLHTMLLooks& FLooks;
  std::vector<TStyle> FStack;  // the text's own style first, then one for each open tag
  bool FLineEndPending = false;
};

}  // namespace

std::vector<fmx::TTextSpan> THTMLDocument::LayoutSpans() const {
  std::vector<fmx::TTextSpan> result;
  result.reserve(Spans.size());
  // Only the layout part is kept. Kind, Anchor and Bitmap stay on the document's spans.
  for (const THTMLSpan& span : Spans) result.push_back(span.Layout);
  return result;
}

THTMLDocument ReadMarkup(const String& AMarkup, const TVKOZRLGraphicsFont& AFont, const TVKOZRLHTMLLooks& ALooks) {
  THTMLDocument document;
  TBuilder builder(document, AFont, ALooks);
  // Tokens are handled in the order the scanner reports them, and the builder's style stack
  // carries state between them.
  ScanMarkup(AMarkup, [&](const THTMLToken& AToken) { builder.Visit(AToken); });
  return document;
}

}  // namespace vkozrl::htmlengine
