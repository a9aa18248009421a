// The filter-expression evaluator of TVKOZRLUtils and the character-set helpers. One
// operand against one value is decided by TFilterOperand (FMX.VKOZRLUtils.FilterOperand.cpp).
#include <algorithm>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/FMX.VKOZRLUtils.Filter.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "rtl/Exceptions.h"
#include "rtl/StringFunctions.h"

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

// A filter read once: its terms, each an operand or a group, joined strictly left to right.
// Without case sensitivity the operands are upper-cased here and the value must be too.
class TFilterExpression {
 public:
  TFilterExpression(const String& AFilter, bool ACaseSensitive, int ADepth) {
    String text = TVKOZRLUtils::StripLogicSpaces(rtl::Trim(AFilter));
    if (!text.empty() && text.front() == u'=') text.erase(0, 1);
    FEmpty = text.empty();
    FStar = text == u"*";
    static const TVKOZRLUtilsCharSet kSeparators = TVKOZRLUtils::CreateCharSet(u"(;^&|");
    const auto operand = [&](std::u16string_view AText) {
      const String operandText(AText);
      return TFilterOperand(ACaseSensitive ? operandText : rtl::AnsiUpperCase(operandText));
    };
    Char lastOp = 0;
    std::u16string_view rest = text;
    for (size_t at; (at = FindUnquoted(rest, kSeparators)) != kNotFound;) {
      const Char op = rest[at];
      if (rest.front() == u'(') {
        // A "(" without its ")" groups everything after it.
        const size_t close = FindClosingParenthesis(rest);
        const size_t end = close == 0 ? rest.size() : close - 1;
        // Too deep a group is reported only when it is reached, as every term is.
        if (ADepth >= kMaxGroupDepth) {
          FTerms.push_back({lastOp, TTooDeep{}});
        } else {
          FTerms.push_back({lastOp, std::make_unique<TFilterExpression>(String(rest.substr(1, end - 1)), ACaseSensitive,
                                                                        ADepth + 1)});
        }
        rest.remove_prefix(std::min(rest.size(), end + 1));
      } else {
        FTerms.push_back({lastOp, operand(rest.substr(0, at))});
        rest.remove_prefix(at + 1);
      }
      lastOp = op;
    }
    FTerms.push_back({lastOp, operand(rest)});
  }

  bool Evaluate(const String& AValue) const {
    if (FEmpty) return AValue.empty();
    if (!FStar && AValue.empty()) return false;
    bool result = true;
    // No short cut: every term is evaluated, so a bad date in a filter is reported whatever
    // the value.
    for (const TTerm& term : FTerms) {
      const bool matched = std::visit([&](const auto& AMatcher) { return Matches(AMatcher, AValue); }, term.Matcher);
      switch (term.Op) {
        case 0: result = matched; break;
        case u'&': result = result && matched; break;
        case u'(': break;  // the empty operand between a group and its operator
        default: result = result || matched; break;
      }
    }
    return result;
  }

 private:
  struct TTooDeep {};
  struct TTerm {
    Char Op;  // the operator before the term; 0 for the first
    std::variant<TFilterOperand, std::unique_ptr<TFilterExpression>, TTooDeep> Matcher;
  };

  static bool Matches(const TFilterOperand& AOperand, const String& AValue) { return AOperand.Matches(AValue); }
  static bool Matches(const std::unique_ptr<TFilterExpression>& AGroup, const String& AValue) {
    return AGroup->Evaluate(AValue);
  }
  static bool Matches(TTooDeep, const String&) {
    throw rtl::EConvertError(u"Filter expression: groups nested deeper than " + rtl::IntToStr(kMaxGroupDepth) +
                             u" levels");
  }

  bool FEmpty = false;  // matches only the empty value
  bool FStar = false;   // "*" alone also matches the empty value
  std::vector<TTerm> FTerms;
};

// The filter last read on this thread: matching one filter against many values reads it once.
const TFilterExpression& ReadFilter(const String& AFilter, bool ACaseSensitive) {
  struct TLastFilter {
    String Filter;
    bool CaseSensitive = false;
    std::unique_ptr<TFilterExpression> Expression;
  };
  thread_local TLastFilter last;
  if (!last.Expression || last.CaseSensitive != ACaseSensitive || last.Filter != AFilter) {
    // Read aside and then swapped in: a failure leaves the last filter as it was.
    auto expression = std::make_unique<TFilterExpression>(AFilter, ACaseSensitive, 0);
    String filter = AFilter;
    last.Filter.swap(filter);
    last.Expression.swap(expression);
    last.CaseSensitive = ACaseSensitive;
  }
  return *last.Expression;
}

}  // namespace

bool TVKOZRLUtils::MatchStrEx(const String& AValue1, const String& AValue2, bool ACaseSensitive) {
  const TFilterExpression& filter = ReadFilter(AValue1, ACaseSensitive);
  if (ACaseSensitive) return filter.Evaluate(AValue2);
  return filter.Evaluate(rtl::AnsiUpperCase(AValue2));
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
