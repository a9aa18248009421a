#pragma once
// Internal to the utility module: one filter operand read once, so that the filter evaluator
// matches it against many values without reading it again (TVKOZRLUtils::Matches).
#include "rtl/BaseTypes.h"

namespace vkozrl {

class TFilterOperand {
 public:
  explicit TFilterOperand(const rtl::String& AText);

  // AValue against the operand, case-sensitively; raises like TVKOZRLUtils::Matches.
  bool Matches(const rtl::String& AValue) const;

 private:
  // The operand of a ">" or "<" and whether "=" follows the sign.
  struct TComparison {
    bool OrEqual = false;
    rtl::String Operand;
  };
  static TComparison ReadComparison(const rtl::String& AText, rtl::Char AOperator);

  bool FGreaterSign, FLessSign, FBang, FCaret, FAmpersand;
  TComparison FGreater, FLess;  // read where their sign is
  bool FEmpty;                  // the empty operand matches every value
  rtl::String FGlob;            // the wildcard pattern without "!" and double quotes
};

}  // namespace vkozrl
