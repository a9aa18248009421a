// Utility functions of the PDF back ends and their bridges to the platform's objects.
#include <algorithm>
#include <cmath>

#include "foundation/FMX.VKOZRLUtils.h"
#include "pdf/FMX.VKOZRLPDFCoreLibBase.h"
#include "platform/native/CoreText.h"
#include "platform/native/ImageIO.h"
#include "rtl/Numbers.h"
#include "rtl/StringFunctions.h"
#include "rtl/TimeZone.h"

namespace vkozrl {

using rtl::Integer;
using rtl::Single;
using rtl::String;
using rtl::Word;

TVKOZRLPDFGraphicsLibTextRange MakeTextRange(Integer ALocation, Integer ALength) { return {ALocation, ALength}; }

// One past the last index: location 3 with length 4 gives 7.
Integer MaxRange(const TVKOZRLPDFGraphicsLibTextRange& ARange) { return ARange.location + ARange.length; }

void GetAspectSize(Single& W, Single& H, Single AOW, Single AOH, Single ANW, Single ANH, bool AAspectRatio,
                   bool AStretch, bool ACropping) {
  // Works in double so the ratio divisions below are not done in Single precision.
  const double ow = AOW, oh = AOH, nw = ANW, nh = ANH;
  double w = ow, h = oh;
  if (AAspectRatio) {
    if (ow <= 0 || oh <= 0 || nw <= 0 || nh <= 0) {
      w = 0;
      h = 0;
    } else if (ow < nw && oh < nh && !AStretch) {
      // A small picture keeps its size.
    } else if (ow / oh < nw / nh) {
      h = nh;
      w = ow * nh / oh;
    } else {
      w = nw;
      h = oh * nw / ow;
    }
  } else if (AStretch) {
    w = nw;
    h = nh;
  } else if (ACropping) {
    // A zero height counts as ratio 1. Example: 200x100 (r=2) into 300x300 (rn=1) takes the else
    // branch, giving 600x300, which covers the box. 100x200 (r=0.5) takes the first branch, giving
    // 300x600.
    const double r = h == 0 ? 1 : w / h;
    const double rn = nh == 0 ? 1 : nw / nh;
    if (r < 1 || rn > r) {
      w = nw;
      h = nw / r;
    } else {
      w = nh * r;
      h = nh;
    }
  }
  // With neither the aspect, stretch nor cropping flag set, w and h are still the picture's own
  // size.
  W = static_cast<Single>(w);
  H = static_cast<Single>(h);
}

String IntToZStr(Integer AValue, Integer ALength) {
  // Widened to Int64 before std::abs, so the magnitude is taken in the wider type.
  String digits = rtl::IntToStr(static_cast<rtl::Int64>(std::abs(static_cast<rtl::Int64>(AValue))));
  const String sign = AValue < 0 ? u"-" : u"";
  // The sign counts toward the length, so -7 padded to 3 is "-07".
  const auto width = static_cast<std::size_t>(std::max<Integer>(ALength, 0));
  // Only ever pads, never truncates: 5 at length 2 gives "05", 123 at length 2 stays "123", and a
  // negative length pads nothing.
  if (sign.size() + digits.size() < width) digits.insert(0, width - sign.size() - digits.size(), u'0');
  return sign + digits;
}

namespace {

struct TDateParts {
  Word year, month, day, hour, minute, second;
};

// The parts of local time ADate at UTC, since both date texts mark their time with "Z".
TDateParts UtcParts(rtl::TDateTime ADate) {
  // Converted before decoding so that the trailing "Z" in both texts is true.
  const rtl::TDateTime utc = rtl::LocalTimeZone()->ToUniversalTime(ADate);
  TDateParts parts{};
  // The milliseconds are decoded only because DecodeTime needs the out-parameter; they are then
  // discarded.
  Word msec = 0;
  rtl::DecodeDate(utc, parts.year, parts.month, parts.day);
  rtl::DecodeTime(utc, parts.hour, parts.minute, parts.second, msec);
  return parts;
}

}  // namespace

String DateTimeToIso(rtl::TDateTime ADate) {
  const TDateParts p = UtcParts(ADate);
  return IntToZStr(p.year, 4) + u"-" + IntToZStr(p.month, 2) + u"-" + IntToZStr(p.day, 2) + u"T" +
         IntToZStr(p.hour, 2) + u":" + IntToZStr(p.minute, 2) + u":" + IntToZStr(p.second, 2) + u"Z";
}

String ConvertToPDFDate(rtl::TDateTime ADate) {
  const TDateParts p = UtcParts(ADate);
  return IntToZStr(p.year, 4) + IntToZStr(p.month, 2) + IntToZStr(p.day, 2) + IntToZStr(p.hour, 2) +
         IntToZStr(p.minute, 2) + IntToZStr(p.second, 2) + u"Z";
}

// The colour is laid out as alpha, red, green, blue from the high byte down; the Byte cast keeps
// the low eight bits after the shift.
rtl::Byte GetRValue(TAlphaColor AColor) { return static_cast<rtl::Byte>(AColor >> 16); }
rtl::Byte GetGValue(TAlphaColor AColor) { return static_cast<rtl::Byte>(AColor >> 8); }
rtl::Byte GetBValue(TAlphaColor AColor) { return static_cast<rtl::Byte>(AColor); }

// --- Platform bridges

ios::NSRef<ios::NSString> NSStrEx(const String& AText) { return TVKOZRLUtils::NSStrEx(AText); }

ios::NSRef<ios::UIColor> AlphaColorToUIColor(TAlphaColor AColor) {
  // Only the value 0 maps to the clear colour; any other colour with zero alpha goes through its
  // components with alpha 0.
  if (AColor == 0) return ios::UIColor::clearColor();
  return ios::UIColor::colorWithRed(GetRValue(AColor) / 255.0, GetGValue(AColor) / 255.0, GetBValue(AColor) / 255.0,
                                    (AColor >> 24) / 255.0);
}

TAlphaColor UIColorToAlphaColor(const ios::NSRef<ios::UIColor>& AColor) {
  // Nil and the clear colour both give 0, mirroring the special case in AlphaColorToUIColor.
  if (!AColor || AColor->isEqual(*ios::UIColor::clearColor())) return 0;
  double r = 0, g = 0, b = 0, a = 0;
  AColor->getRed(r, g, b, a);
  const auto toByte = [](double AFraction) {
    // Clamping after rounding keeps components outside 0..1 inside a byte: 1.2 gives 306, which
    // becomes 255.
    return static_cast<TAlphaColor>(std::clamp<rtl::Int64>(rtl::Round(AFraction * 255), 0, 255));
  };
  // Packed in the same ARGB order that GetRValue, GetGValue and GetBValue read.
  return toByte(a) << 24 | toByte(r) << 16 | toByte(g) << 8 | toByte(b);
}

namespace {

// The bitmap's pixels as PNG data; nil for a nil or empty bitmap.
ios::NSRef<ios::NSData> EncodedBitmap(fmx::TBitmap* ABitmap) {
  if (!ABitmap || ABitmap->IsEmpty()) return nullptr;
  rtl::TBytesStream stream;
  ABitmap->SaveRasterToStream(stream);
  return std::make_shared<ios::NSData>(stream.Bytes());
}

ios::NSRef<ios::UIImage> Thumbnail(const ios::CGImageSourceRef& ASource, Single AMaxSize) {
  if (!ASource) return nullptr;
  // The capacity is 2 when a size limit is added as well, else 1.
  auto options = ios::NSMutableDictionary::dictionaryWithCapacity(AMaxSize > -1 ? 2 : 1);
  options->setObject(ios::NSNumber::numberWithBool(true), NSStrEx(ios::kCGImageSourceCreateThumbnailFromImageAlways));
  // A value of -1 or below leaves the size unlimited, so the thumbnail is full size.
  if (AMaxSize > -1)
    options->setObject(ios::NSNumber::numberWithFloat(AMaxSize), NSStrEx(ios::kCGImageSourceThumbnailMaxPixelSize));
  // CreateThumbnailFromImageAlways builds the thumbnail from the full image, even when the source
  // already carries one.
  return ios::UIImage::imageWithCGImage(ios::CGImageSourceCreateThumbnailAtIndex(ASource, 0, options));
}

}  // namespace

ios::NSRef<ios::UIImage> ImageFromBitmap(fmx::TBitmap* ABitmap) {
  return ios::UIImage::imageWithData(EncodedBitmap(ABitmap));
}

ios::NSRef<ios::UIImage> ImageFromBitmap(fmx::TBitmap* ABitmap, Single AMaxSize) {
  return Thumbnail(ios::CGImageSourceCreateWithData(EncodedBitmap(ABitmap), nullptr), AMaxSize);
}

ios::NSRef<ios::UIImage> ImageFromBitmapFile(const String& AFileName, Single AMaxSize) {
  // The source refuses a file that does not exist.
  return Thumbnail(ios::CGImageSourceCreateWithURL(ios::NSURL::fileURLWithPath(NSStrEx(AFileName)), nullptr), AMaxSize);
}

std::unique_ptr<TVKOZRLBitmap> BitmapFromImage(const ios::NSRef<ios::UIImage>& AImage) {
  // Round-trips through PNG data; when no PNG comes back, no bitmap is made.
  const ios::NSRef<ios::NSData> png = ios::UIImagePNGRepresentation(AImage);
  if (!png) return nullptr;
  auto bitmap = std::make_unique<TVKOZRLBitmap>(0, 0);
  rtl::TBytesStream stream(rtl::TBytes(png->bytes(), png->bytes() + png->length()));
  bitmap->LoadFromStream(stream);
  return bitmap;
}

const ios::NSString* GetCTAttributeObject(std::string_view AName) {
  const void* symbol = ios::CoreTextSymbol(AName);
  // The symbol is the address of the constant, so it is dereferenced once to get the NSString
  // pointer.
  return symbol ? *static_cast<const ios::NSString* const*>(symbol) : nullptr;
}

const ios::NSString* kCTFontFormatAttribute() {
  // A function-local static, so the symbol is looked up only on the first call.
  static const ios::NSString* const value = GetCTAttributeObject("kCTFontFormatAttribute");
  return value;
}

const ios::NSString* kCTFontFixedAdvanceAttribute() {
  static const ios::NSString* const value = GetCTAttributeObject("kCTFontFixedAdvanceAttribute");
  return value;
}

}  // namespace vkozrl
