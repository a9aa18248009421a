// The filter-expression evaluator of TVKOZRLUtils and the character-set helpers. One
// operand against one value is decided by Matches (FMX.VKOZRLUtils.FilterOperand.cpp).
#include <algorithm>
#include <string_view>

#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringFunctions.h"

namespace vkozrl {
namespace {

using rtl::Char;
using rtl::Integer;

constexpr size_t kNotFound = std::u16string_view::npos;

// Groups nested deeper than this are refused, so a hostile filter cannot exhaust the stack.
constexpr int kMaxGroupDepth = 200;

// Index of the first character of text that is in charset while the number of double
// quotes seen so far (the current character included) is even.
size_t FindUnquoted(std::u16string_view text, const TVKOZRLUtilsCharSet& charset) {
  size_t quotes = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'"') ++quotes;
    if (quotes % 2 == 0 && TVKOZRLUtils::CharInSet(text[i], charset)) return i;
  }
  return kNotFound;
}

// One-based position of the ")" that balances the parentheses counted from the start.
Integer FindClosingParenthesis(std::u16string_view text) {
  Integer opened = 0, closed = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'(') {
      ++opened;
    } else if (text[i] == u')' && ++closed == opened) {
      return Integer(i + 1);
    }
  }
  return 0;
}

// Evaluates filters against one value. Without case sensitivity the value is upper-cased
// once here and each operand just before it is matched.
class TFilterEvaluator {
 public:
  TFilterEvaluator(const String& value, bool caseSensitive)
      : FCaseSensitive(caseSensitive), FValue(caseSensitive ? value : rtl::AnsiUpperCase(value)) {}

  bool Evaluate(const String& filter, int depth) const {
    String text = TVKOZRLUtils::StripLogicSpaces(rtl::Trim(filter));
    if (!text.empty() && text.front() == u'=') text.erase(0, 1);
    if (text.empty()) return FValue.empty();
    if (text != u"*" && FValue.empty()) return false;

    static const TVKOZRLUtilsCharSet kSeparators = TVKOZRLUtils::CreateCharSet(u"(;^&|");
    bool result = true;
    Char lastOp = 0;
    // No short cut: every term is evaluated, so a bad date in a filter is reported
    // whatever the value.
    auto combine = [&](bool term) {
      switch (lastOp) {
        case 0: result = term; break;
        case u'&': result = result && term; break;
        case u'(': break;  // the empty operand between a group and its operator
        default: result = result || term; break;
      }
    };
    std::u16string_view rest = text;
    for (size_t at; (at = FindUnquoted(rest, kSeparators)) != kNotFound;) {
      const Char op = rest[at];
      if (rest.front() == u'(') {
        if (depth >= kMaxGroupDepth) {
          throw rtl::EConvertError(u"Filter expression: groups nested deeper than " + rtl::IntToStr(kMaxGroupDepth) +
                                   u" levels");
        }
        // A "(" without its ")" groups everything after it.
        const size_t close = FindClosingParenthesis(rest);
        const size_t end = close == 0 ? rest.size() : close - 1;
        combine(Evaluate(String(rest.substr(1, end - 1)), depth + 1));
        rest.remove_prefix(std::min(rest.size(), end + 1));
      } else {
        combine(MatchOperand(rest.substr(0, at)));
        rest.remove_prefix(at + 1);
      }
      lastOp = op;
    }
    combine(MatchOperand(rest));
    return result;
  }

 private:
  bool MatchOperand(std::u16string_view operand) const {
    const String text(operand);
    return TVKOZRLUtils::Matches(FCaseSensitive ? text : rtl::AnsiUpperCase(text), FValue);
  }

  bool FCaseSensitive;
  String FValue;
};

}  // namespace

bool TVKOZRLUtils::MatchStrEx(const String& AValue1, const String& AValue2, bool ACaseSensitive) {
  return TFilterEvaluator(AValue2, ACaseSensitive).Evaluate(AValue1, 0);
}

bool TVKOZRLUtils::MatchStr(const String& AValue1, const String& AValue2, bool ACaseSensitive) {
  if (ACaseSensitive) return Matches(AValue1, AValue2);
  return Matches(rtl::AnsiUpperCase(AValue1), rtl::AnsiUpperCase(AValue2));
}

String TVKOZRLUtils::StripLogicSpaces(const String& AValue) {
  String result;
  result.reserve(AValue.size());
  size_t quotes = 0;
  for (const Char c : AValue) {
    if (c == u'"') ++quotes;
    if (c != u' ' || quotes % 2 == 1) result += c;
  }
  return result;
}

Char TVKOZRLUtils::FirstChar(const TVKOZRLUtilsCharSet& ACharset, const String& AValue, Integer& spos) {
  const size_t at = FindUnquoted(AValue, ACharset);
  if (at == kNotFound) {
    spos = -1;
    return 0;
  }
  spos = Integer(at + 1);
  return AValue[at];
}

Integer TVKOZRLUtils::ClosingParenthesis(const String& s1) { return FindClosingParenthesis(s1); }

bool TVKOZRLUtils::CharInSet(Char ch, const TVKOZRLUtilsCharSet& ACharSet) {
  return std::find(ACharSet.begin(), ACharSet.end(), ch) != ACharSet.end();
}

TVKOZRLUtilsCharSet TVKOZRLUtils::CreateCharSet(const String& AValue) {
  return TVKOZRLUtilsCharSet(AValue.begin(), AValue.end());
}

TVKOZRLUtilsCharSet TVKOZRLUtils::AddCharSet(const TVKOZRLUtilsCharSet& ACharSet1,
                                             const TVKOZRLUtilsCharSet& ACharSet2) {
  TVKOZRLUtilsCharSet result = ACharSet1;
  result.insert(result.end(), ACharSet2.begin(), ACharSet2.end());
  return result;
}

TVKOZRLUtilsCharSet TVKOZRLUtils::SubCharSet(const TVKOZRLUtilsCharSet& ACharSet1,
                                             const TVKOZRLUtilsCharSet& ACharSet2) {
  TVKOZRLUtilsCharSet result;
  std::copy_if(ACharSet1.begin(), ACharSet1.end(), std::back_inserter(result),
               [&](Char c) { return !CharInSet(c, ACharSet2); });
  return result;
}

TVKOZRLUtilsCharSet TVKOZRLUtils::AlphaCharSet() {
  return CreateCharSet(u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TVKOZRLUtilsCharSet TVKOZRLUtils::NumericCharSet() { return CreateCharSet(u"0123456789"); }

bool TVKOZRLUtils::IsLetterOrDigit(Char AChar) {
  return (AChar >= u'0' && AChar <= u'9') || (AChar >= u'a' && AChar <= u'z') || (AChar >= u'A' && AChar <= u'Z');
}

}  // namespace vkozrl
