#pragma once
// Malformed input for the parser tests: every prefix of short samples and mutants made by a
// fixed-seed generator, so each run feeds the same inputs and a failure names the one that
// broke. Inputs are text (std::u16string) or bytes (std::vector<std::uint8_t>).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace testsupport {

// The checks below and the tests that use them report through these.
using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

// Fragments that parsers of text treat specially: quotes, escapes, signs, separators,
// NUL, lone and paired surrogates, non-characters, very long digit runs.
inline std::vector<std::u16string> TextSpecials() {
  return {u"\"",
          u"'",
          u"\\",
          u"\\u",
          u"\\uD800",
          u"%",
          u"%G",
          u"$",
          u"&",
          u"&amp;",
          u"<",
          u">",
          u"(",
          u")",
          u"[",
          u"]",
          u"{",
          u"}",
          u":",
          u",",
          u";",
          u"*",
          u"?",
          u"!",
          u"=",
          u"-",
          u"+",
          u".",
          u"e",
          u"E999999",
          u"/",
          u" ",
          u"\t",
          u"\r\n",
          std::u16string(1, u'\0'),
          std::u16string(1, char16_t(0xD800)),
          std::u16string(1, char16_t(0xDC00)),
          u"\U0001F600",
          u"\uFFFF",
          u"\uFEFF",
          std::u16string(400, u'9'),
          u"18446744073709551616"};
}

// Bytes that image decoders treat specially: markers, chunk names, extreme lengths.
inline std::vector<std::vector<std::uint8_t>> ByteSpecials() {
  return {{0x00},
          {0xFF},
          {0xFF, 0xD8},
          {0xFF, 0xD9},
          {0xFF, 0xC0},
          {0xFF, 0xDA},
          {0xFF, 0xFF, 0xFF, 0xFF},
          {0x7F, 0xFF, 0xFF, 0xFF},
          {'I', 'D', 'A', 'T'},
          {'I', 'E', 'N', 'D'},
          {'<', 's', 'v', 'g'}};
}

template <class Sequence>
class TMutator {
 public:
  using Unit = typename Sequence::value_type;

  TMutator(std::uint32_t Seed, std::vector<Sequence> Specials) : FRandom(Seed), FSpecials(std::move(Specials)) {}

  // One to four random edits of Input.
  Sequence Mutate(Sequence Input) {
    for (std::uint32_t k = Below(4) + 1; k > 0; --k) Edit(Input);
    return Input;
  }

  // 0..N-1 (0 when N is 0); plain modulo keeps the sequence the same on every library.
  std::uint32_t Below(std::size_t N) { return N == 0 ? 0 : std::uint32_t(FRandom() % N); }

 private:
  void Edit(Sequence& S) {
    const std::size_t at = Below(S.size() + 1);
    switch (Below(6)) {
      case 0:  // flip one bit
        if (at < S.size()) S[at] = Unit(S[at] ^ (1u << Below(sizeof(Unit) * 8)));
        break;
      case 1:  // any value
        if (at < S.size()) S[at] = Unit(FRandom());
        break;
      case 2:  // cut a run
        S.erase(S.begin() + at, S.begin() + at + std::min<std::size_t>(S.size() - at, Below(8) + 1));
        break;
      case 3: {  // repeat a run
        const Sequence run(S.begin() + at, S.begin() + at + std::min<std::size_t>(S.size() - at, Below(16) + 1));
        S.insert(S.begin() + Below(S.size() + 1), run.begin(), run.end());
        break;
      }
      default: {  // insert a special fragment
        const Sequence& special = FSpecials[Below(FSpecials.size())];
        S.insert(S.begin() + at, special.begin(), special.end());
        break;
      }
    }
  }

  std::mt19937 FRandom;
  std::vector<Sequence> FSpecials;
};

inline std::string Printable(const std::u16string& Text) {
  std::ostringstream out;
  for (char16_t c : Text) {
    if (c >= 0x20 && c < 0x7F && c != u'\\')
      out << char(c);
    else
      out << "\\u" << std::hex << int(c) << std::dec;
  }
  return out.str();
}

inline std::string Printable(const std::vector<std::uint8_t>& Bytes) {
  std::ostringstream out;
  out << Bytes.size() << " bytes:" << std::hex;
  for (std::uint8_t b : Bytes) out << ' ' << int(b);
  return out.str();
}

// Success when Call returns or raises one of Allowed (or a descendant); anything else,
// including a foreign exception, is a failure naming it.
template <class... Allowed, class Call>
::testing::AssertionResult EndsCleanly(Call&& Run) {
  try {
    Run();
  } catch (const std::exception& e) {
    if ((dynamic_cast<const Allowed*>(&e) || ...)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "raised " << typeid(e).name() << ": " << e.what();
  } catch (...) {
    return ::testing::AssertionFailure() << "raised something that is no std::exception";
  }
  return ::testing::AssertionSuccess();
}

// Calls Check with every prefix of each sample of up to kAllPrefixesUpTo units and with
// Rounds mutants of each sample; stops at the first failure and names its input.
inline constexpr std::size_t kAllPrefixesUpTo = 1000;

template <class Sequence, class Checker>
::testing::AssertionResult ForEachMalformed(const std::vector<Sequence>& Samples, std::vector<Sequence> Specials,
                                            int Rounds, Checker&& Check) {
  TMutator<Sequence> mutator(20261214, std::move(Specials));
  auto run = [&](const Sequence& Input) {
    ::testing::AssertionResult result = Check(Input);
    if (!result) result << "\n  input: " << Printable(Input);
    return result;
  };
  for (const Sequence& sample : Samples) {
    if (sample.size() <= kAllPrefixesUpTo) {
      for (std::size_t n = 0; n < sample.size(); ++n)
        if (auto result = run(Sequence(sample.begin(), sample.begin() + n)); !result) return result;
    }
    for (int k = 0; k < Rounds; ++k)
      if (auto result = run(mutator.Mutate(sample)); !result) return result;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport
