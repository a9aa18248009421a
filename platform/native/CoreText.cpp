/*
 * Maps exported constant names to the addresses of pointer variables, each of which points at a
 * static NSString. This mirrors a loaded symbol, which yields the address of a variable holding
 * the constant, so callers dereference the result twice to reach the string.
 */
#include "platform/native/CoreText.h"

namespace ios {

namespace {

// The framework's exported constants: variables holding their string objects.
NSString formatAttributeValue(u"NSCTFontFormatAttribute");
NSString fixedAdvanceAttributeValue(u"NSCTFontFixedAdvanceAttribute");
const NSString* const kCTFontFormatAttributeSymbol = &formatAttributeValue;
const NSString* const kCTFontFixedAdvanceAttributeSymbol = &fixedAdvanceAttributeValue;

}  // namespace

const void* CoreTextSymbol(std::string_view AName) {
  // Names must match exactly; any other name gives nil.
  if (AName == "kCTFontFormatAttribute") return &kCTFontFormatAttributeSymbol;
  if (AName == "kCTFontFixedAdvanceAttribute") return &kCTFontFixedAdvanceAttributeSymbol;
  return nullptr;
}

}  // namespace ios
