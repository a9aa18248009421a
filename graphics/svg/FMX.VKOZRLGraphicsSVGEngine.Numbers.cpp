// The number lists of path data and transform arguments.
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.Numbers.h"

#include <cmath>
#include <limits>

#include "foundation/FMX.VKOZRLUtils.h"

namespace vkozrl::svgnumbers {

using rtl::Char;
using rtl::String;

namespace {

bool IsSeparator(Char AChar) {
  return AChar == u' ' || AChar == u'\t' || AChar == u'\n' || AChar == u'\r' || AChar == u',';
}

bool IsDigit(Char AChar) { return AChar >= u'0' && AChar <= u'9'; }

// One token in progress and what it holds so far.
class TNumberScanner {
 public:
  explicit TNumberScanner(std::span<const bool> AFlagSlots) : FFlagSlots(AFlagSlots) {}

  void Feed(Char AChar) {
    if (FToken.empty() && AtFlagSlot() && (AChar == u'0' || AChar == u'1')) {
      FTokens.emplace_back(1, AChar);
      return;
    }
    if (IsSeparator(AChar)) {
      Emit();
    } else if (AChar == u'-' || AChar == u'+') {
      const bool inExponent = FHasExponent && (FToken.back() == u'e' || FToken.back() == u'E');
      if (!inExponent) Emit();
      FToken += AChar;
    } else if (AChar == u'.') {
      if (FHasPoint || FHasExponent) Emit();
      FToken += AChar;
      FHasPoint = true;
    } else {
      if (IsDigit(AChar)) FHasDigit = true;
      // An "e" after digits starts the exponent; anywhere else it spoils the token.
      if ((AChar == u'e' || AChar == u'E') && FHasDigit && !FHasExponent) FHasExponent = true;
      FToken += AChar;
    }
  }

  std::vector<String> Finish() {
    Emit();
    return std::move(FTokens);
  }

 private:
  bool AtFlagSlot() const { return !FFlagSlots.empty() && FFlagSlots[FTokens.size() % FFlagSlots.size()]; }

  void Emit() {
    if (!FToken.empty()) FTokens.push_back(std::move(FToken));
    FToken.clear();
    FHasPoint = FHasExponent = FHasDigit = false;
  }

  std::span<const bool> FFlagSlots;
  std::vector<String> FTokens;
  String FToken;
  bool FHasPoint = false;
  bool FHasExponent = false;
  bool FHasDigit = false;
};

}  // namespace

std::vector<String> SplitNumbers(const String& AText, std::span<const bool> AFlagSlots) {
  TNumberScanner scanner(AFlagSlots);
  for (const Char c : AText) scanner.Feed(c);
  return scanner.Finish();
}

bool TryReadNumber(const String& AText, rtl::Single& AValue) {
  double value = 0;
  if (!TVKOZRLUtils::TryStrToFloatDot(AText, value)) return false;
  // NaN, infinities and values past the Single range are no SVG numbers.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<rtl::Single>::max()) return false;
  AValue = rtl::Single(value);
  return true;
}

}  // namespace vkozrl::svgnumbers
