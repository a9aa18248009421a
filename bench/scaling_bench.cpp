// How the cost of each parser and list operation grows with its input, at 1x, 10x and
// 100x; the argument is the input's size (items, text units, values or pixels).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "SampleNumbers.h"
#include "foundation/FMX.VKOZRLUtils.h"
#include "platform/ui/Bitmap.h"
#include "rtl/FloatText.h"
#include "rtl/Format.h"
#include "rtl/Guid.h"
#include "rtl/Json.h"
#include "rtl/StringFunctions.h"
#include "rtl/StringList.h"

namespace {

using rtl::String;
using vkozrl::TVKOZRLUtils;

// Base sizes that Scaled multiplies by 1, 10 and 100. For example, kLines runs at 2048, 20480 and
// 204800.
constexpr int64_t kLines = 2048;
constexpr int64_t kUnits = 1 << 16;
constexpr int64_t kValues = 4096;
constexpr int64_t kPixels = 1 << 16;

template <int64_t Base>
void Scaled(benchmark::internal::Benchmark* b) {
  // Registers the three sizes, reported in milliseconds.
  b->Arg(Base)->Arg(10 * Base)->Arg(100 * Base)->Unit(benchmark::kMillisecond);
}

size_t Size(const benchmark::State& state) { return size_t(state.range(0)); }

// Piece repeated and cut to exactly units characters.
String Repeated(const String& piece, size_t units) {
  // The loop can overshoot by less than one piece, which the reserve covers. For example, piece
  // "ab" with 5 units grows to "ababab" and is cut back to "ababa".
  String text;
  text.reserve(units + piece.size());
  while (text.size() < units) text += piece;
  text.resize(units);
  return text;
}

// Random words in mixed case and random order; about one in sixteen repeats an earlier word
// in another case, so that sorted lists meet duplicates.
std::vector<String> Words(size_t count) {
  // A fixed seed makes the words the same on every run and at every size's prefix.
  std::mt19937 random(3);
  std::vector<String> words;
  words.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    // The i > 0 guard keeps the modulo from dividing by zero on the first word.
    if (i > 0 && random() % 16 == 0) {
      words.push_back(rtl::UpperCase(words[random() % i]));
      continue;
    }
    // Four to twelve letters, each an upper-case letter with a chance of one in four.
    String word(4 + random() % 9, u'a');
    for (rtl::Char& c : word) c = rtl::Char((random() % 4 == 0 ? u'A' : u'a') + random() % 26);
    words.push_back(word);
  }
  return words;
}

// The separator goes only between items: "a", "b" with "," gives "a,b", and an empty vector gives
// an empty text.
String Joined(const std::vector<String>& items, const String& separator) {
  String text;
  for (size_t i = 0; i < items.size(); ++i) text += (i > 0 ? separator : String()) + items[i];
  return text;
}

// Times Work on the text, after checking once that Check accepts what it gives.
template <class Result>
void RunOnText(benchmark::State& state, const String& text, const std::function<Result(const String&)>& Work,
               const std::function<bool(const Result&)>& Check) {
  // Work's result is checked once, outside the timing. On failure the function returns before the
  // timed loop.
  if (!Check(Work(text))) {
    state.SkipWithError("unexpected result");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(Work(text));
}

// ---- lists ----

void BM_Split_Scale(benchmark::State& state) {
  const std::vector<String> items = Words(Size(state));
  const String text = Joined(items, u",,");  // an empty item after every word
  rtl::TStringList list;
  TVKOZRLUtils::Split(u',', text, list, true);
  // The check expects one item per word, so the call with true must leave out the empty items
  // between the double commas.
  if (list.Count() != rtl::Integer(items.size())) state.SkipWithError("items lost");
  for (auto _ : state) TVKOZRLUtils::Split(u',', text, list, true);
}
BENCHMARK(BM_Split_Scale)->Apply(Scaled<kLines>);

void BM_SplitURL_Scale(benchmark::State& state) {
  // The path and query each take about half the argument in characters, so the URL's length
  // follows the argument.
  const String url = u"https://example.com:8080/" + Repeated(u"folder/", Size(state) / 2) + u"?" +
                     Repeated(u"key=value&", Size(state) / 2);
  String host, path, query;
  rtl::Integer port = 0;
  for (auto _ : state) {
    TVKOZRLUtils::SplitURL(url, host, path, query, port);
    benchmark::DoNotOptimize(path.data());
  }
  // The port is checked after the loop, from the last call's result.
  if (port != 8080) state.SkipWithError("port lost");
}
BENCHMARK(BM_SplitURL_Scale)->Apply(Scaled<kUnits>);

using ListLoad = void (*)(rtl::TStringList&, const String&);

void LoadText(rtl::TStringList& list, const String& text) { list.SetText(text); }
void LoadCommaText(rtl::TStringList& list, const String& text) { list.SetCommaText(text); }
void LoadDelimitedText(rtl::TStringList& list, const String& text) {
  // Strict ';' splitting, so that only the semicolon separates items.
  list.SetDelimiter(u';');
  list.SetStrictDelimiter(true);
  list.SetDelimitedText(text);
}

String LinesText(size_t count) { return Joined(Words(count), u"\r\n"); }
String CommaText(size_t count) { return Joined(Words(count), u","); }
// Every fourth item quoted, holding the delimiter.
String DelimitedText(size_t count) {
  std::vector<String> items = Words(count);
  // Items 0, 4, 8 and so on become quoted and hold ";x", so the loader meets a delimiter inside
  // quotes.
  for (size_t i = 0; i < items.size(); i += 4) items[i] = u"\"" + items[i] + u";x\"";
  return Joined(items, u";");
}

// BM_<Work>Load_Scale and BM_Sorted<Work>Load_Scale for each way of loading a list.
[[maybe_unused]] const bool kListLoadsRegistered = [] {
  struct TListLoad {
    const char* Work;
    String (*Text)(size_t);
    ListLoad Load;
  };
  for (const TListLoad& l : {TListLoad{"Text", LinesText, LoadText}, TListLoad{"CommaText", CommaText, LoadCommaText},
                             TListLoad{"DelimitedText", DelimitedText, LoadDelimitedText}}) {
    for (const bool sorted : {false, true}) {
      const std::string name = std::string("BM_") + (sorted ? "Sorted" : "") + l.Work + "Load_Scale";
      benchmark::RegisterBenchmark(name.c_str(), [l, sorted](benchmark::State& state) {
        const String text = l.Text(Size(state));
        rtl::TStringList list;
        list.SetSorted(sorted);
        // The same list is reloaded each iteration, so a sorted list also pays for sorting every
        // time.
        for (auto _ : state) l.Load(list, text);
        if (list.Count() == 0) state.SkipWithError("nothing loaded");
      })->Apply(Scaled<kLines>);
    }
  }
  return true;
}();

// As many look-ups as the list has lines, half of them missing.
void BM_SortedIndexOf_Scale(benchmark::State& state) {
  const std::vector<String> words = Words(Size(state));
  rtl::TStringList list;
  list.SetSorted(true);
  list.SetText(Joined(words, u"\n"));
  std::vector<String> wanted;
  // Odd indices look up real words. Even ones get "~", which Words never produces because it emits
  // only letters, so those look-ups miss.
  for (size_t i = 0; i < words.size(); ++i) wanted.push_back(i % 2 ? words[i] : words[i] + u"~");
  for (auto _ : state)
    for (const String& word : wanted) benchmark::DoNotOptimize(list.IndexOf(word));
  // Checked after the loop: the last word must be found in the sorted list.
  if (list.IndexOf(words.back()) < 0) state.SkipWithError("line not found");
}
BENCHMARK(BM_SortedIndexOf_Scale)->Apply(Scaled<kLines>);

// ---- parsers and decoders ----

void BM_JsonParse_Scale(benchmark::State& state) {
  // One record with escapes, an exponent, a null and nested containers.
  const String record =
      u"{\"id\":12345,\"name\":\"Item \\u00e9 \\\"x\\\"\",\"price\":12.5e3,\"ok\":true,\"tags\":[\"a\",\"b\",null],"
      u"\"nested\":{\"x\":[1,2,3],\"y\":{}}}";
  // Records are appended until the text reaches the argument's length, then the final comma
  // becomes the closing bracket.
  String text = u"[";
  while (text.size() < Size(state)) text += record + u",";
  text.back() = u']';
  RunOnText<std::unique_ptr<rtl::TJSONValue>>(
      state, text, [](const String& t) { return rtl::ParseJSONValue(t); },
      [](const std::unique_ptr<rtl::TJSONValue>& value) { return value != nullptr; });
}
BENCHMARK(BM_JsonParse_Scale)->Apply(Scaled<kUnits>);

// The argument is the number of decoded bytes.
void BM_Base64Decode_Scale(benchmark::State& state) {
  // The sample bytes are encoded outside the timing, and the check compares the decoded length
  // with the argument.
  RunOnText<rtl::TBytes>(
      state, TVKOZRLUtils::Encode64(bench::SampleBytes(Size(state)), false),
      [](const String& t) { return TVKOZRLUtils::Decode64ToBytes(t, false); },
      [&](const rtl::TBytes& bytes) { return bytes.size() == Size(state); });
}
BENCHMARK(BM_Base64Decode_Scale)->Apply(Scaled<kUnits>);

void BM_HexDecode_Scale(benchmark::State& state) {
  rtl::TBytesStream bytes(bench::SampleBytes(Size(state)));
  // A round trip: the decoded bytes must equal the stream's original bytes.
  RunOnText<rtl::TBytes>(
      state, TVKOZRLUtils::SaveStreamToHexStr(bytes), [](const String& t) { return TVKOZRLUtils::HexStrToBytes(t); },
      [&](const rtl::TBytes& decoded) { return decoded == bytes.Bytes(); });
}
BENCHMARK(BM_HexDecode_Scale)->Apply(Scaled<kUnits>);

void BM_URLDecode_Scale(benchmark::State& state) {
  // Non-ASCII letters, a space, '+', '/' and '?' give the encoder and decoder characters to
  // escape. The check requires the decoded text to equal the original.
  const String text = Repeated(u"name=J\u00fcrgen&city=\u6771\u4eac&q=a+b/c?d ", Size(state));
  RunOnText<String>(
      state, TVKOZRLUtils::URLEncode(text), [](const String& t) { return TVKOZRLUtils::URLDecode(t, false); },
      [&](const String& decoded) { return decoded == text; });
}
BENCHMARK(BM_URLDecode_Scale)->Apply(Scaled<kUnits>);

String MarkupText(size_t units) {
  // Entities, non-ASCII letters and an upper-case tag, repeated to the argument's length.
  return Repeated(u"<p class=\"x\">Caf\u00e9 &amp; cr\u00e8me <b>br\u00fbl\u00e9e</b> \u20ac5 &lt;3 &eacute;<BR></p> ",
                  units);
}

bool NotEmpty(const String& text) { return !text.empty(); }

void BM_FixMarkup_Scale(benchmark::State& state) {
  RunOnText<String>(
      state, MarkupText(Size(state)), [](const String& t) { return TVKOZRLUtils::FixMarkup(t, true); }, NotEmpty);
}
BENCHMARK(BM_FixMarkup_Scale)->Apply(Scaled<kUnits>);

void BM_UnFixMarkup_Scale(benchmark::State& state) {
  // UnFixMarkup is timed on FixMarkup's output, not on the raw markup.
  RunOnText<String>(
      state, TVKOZRLUtils::FixMarkup(MarkupText(Size(state)), true),
      [](const String& t) { return TVKOZRLUtils::UnFixMarkup(t, true, false); }, NotEmpty);
}
BENCHMARK(BM_UnFixMarkup_Scale)->Apply(Scaled<kUnits>);

void BM_HTMLStrip_Scale(benchmark::State& state) {
  RunOnText<String>(
      state, MarkupText(Size(state)), [](const String& t) { return TVKOZRLUtils::HTMLStrip(t); }, NotEmpty);
}
BENCHMARK(BM_HTMLStrip_Scale)->Apply(Scaled<kUnits>);

// One filter against one long value that it does not match.
void BM_MatchStrEx_Scale(benchmark::State& state) {
  // The text never contains "dog", so the filter cannot match, and the check requires a result of
  // false.
  RunOnText<bool>(
      state, Repeated(u"the quick brown fox jumps over the lazy cat ", Size(state)),
      [](const String& t) { return TVKOZRLUtils::MatchStrEx(u"*quick*fox*dog", t, false); },
      [](bool matched) { return !matched; });
}
BENCHMARK(BM_MatchStrEx_Scale)->Apply(Scaled<kUnits>);

// ---- many small texts and values ----

// Times Work over all the items, after checking once that Check accepts what it gives.
template <class Item, class Result>
void RunOverItems(benchmark::State& state, const std::vector<Item>& items,
                  const std::function<Result(const Item&)>& Work, const std::function<bool(const Result&)>& Check) {
  // Every item is checked once before timing, and the first failure skips the benchmark.
  for (const Item& item : items) {
    if (Check(Work(item))) continue;
    state.SkipWithError("unexpected result");
    return;
  }
  for (auto _ : state)
    for (const Item& item : items) benchmark::DoNotOptimize(Work(item));
}

void BM_ISOToDateTime_Scale(benchmark::State& state) {
  std::vector<String> texts;
  for (size_t i = 0; i < Size(state); ++i) {
    // Fields cycle with i. For example, i = 5 gives "1905-06-06T05:05:35.005+02:30", and every
    // multiple of 3 ends in "Z".
    texts.push_back(rtl::Format(u"%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%.3d%s",
                                {1900 + int(i % 200), 1 + int(i % 12), 1 + int(i % 28), int(i % 24), int(i % 60),
                                 int(i * 7 % 60), int(i % 1000), i % 3 ? u"+02:30" : u"Z"}));
  }
  RunOverItems<String, rtl::TDateTime>(
      state, texts, [](const String& t) { return TVKOZRLUtils::ISOToDateTime(t, true); },
      [](const rtl::TDateTime& date) { return date != 0; });
}
BENCHMARK(BM_ISOToDateTime_Scale)->Apply(Scaled<kValues>);

void BM_FormatFloat_Scale(benchmark::State& state) {
  RunOverItems<double, String>(
      state, bench::SampleDoubles(Size(state)),
      [](const double& v) { return rtl::FormatFloat(u"#,##0.00;(#,##0.00)", v); }, NotEmpty);
}
BENCHMARK(BM_FormatFloat_Scale)->Apply(Scaled<kValues>);

// One Format call with a directive for every value.
void BM_Format_Scale(benchmark::State& state) {
  const std::vector<double> values = bench::SampleDoubles(Size(state));
  const String name = u"name";
  std::vector<rtl::TVarRec> args;
  String format;
  // Directives cycle through %d, %.3f and %-8s, with arguments pushed in the same order. Three
  // values give "%d;%.3f;%-8s|".
  for (size_t i = 0; i < values.size(); ++i) {
    if (i % 3 == 0) {
      format += u"%d;";
      args.emplace_back(int(i));
    } else if (i % 3 == 1) {
      format += u"%.3f;";
      args.emplace_back(values[i]);
    } else {
      format += u"%-8s|";
      args.emplace_back(name);
    }
  }
  RunOnText<String>(
      state, format, [&](const String& f) { return rtl::Format(f, std::span<const rtl::TVarRec>(args)); }, NotEmpty);
}
BENCHMARK(BM_Format_Scale)->Apply(Scaled<kValues>);

void BM_StringToGUID_Scale(benchmark::State& state) {
  std::vector<String> texts;
  for (size_t i = 0; i < Size(state); ++i) {
    const String text = rtl::GUIDToString(rtl::CreateGUID());
    // Every other text is lower-cased, so the parser meets both cases.
    texts.push_back(i % 2 ? rtl::LowerCase(text) : text);
  }
  RunOverItems<String, rtl::TGUID>(
      state, texts, [](const String& t) { return rtl::StringToGUID(t); },
      [](const rtl::TGUID& guid) { return guid != rtl::TGUID{}; });
}
BENCHMARK(BM_StringToGUID_Scale)->Apply(Scaled<kValues>);

// ---- images; the argument is the area in pixels ----

// A gradient with noise, so that neither codec finds it trivial.
rtl::TBytes EncodedPicture(size_t area, fmx::TRasterFormat format) {
  // The width is the rounded square root, and the height is the whole quotient. For example,
  // 655360 gives 810 x 809, which is 655290 pixels.
  const int width = int(std::lround(std::sqrt(double(area))));
  fmx::TBitmap bitmap(width, int(area / size_t(width)));
  fmx::TBitmapData data;
  // If Map fails, the encoded bytes come back empty.
  if (!bitmap.Map(fmx::TMapAccess::Write, data)) return {};
  // A fixed seed gives the same noise on each run. Red and green follow x and y, and blue adds
  // noise below 64.
  std::mt19937 random(5);
  for (int y = 0; y < data.Height; ++y)
    for (int x = 0; x < data.Width; ++x)
      data.SetPixel(
          x, y,
          fmx::MakeColor(rtl::Byte(x * 255 / data.Width), rtl::Byte(y * 255 / data.Height), rtl::Byte(random() % 64)));
  bitmap.Unmap(data);
  rtl::TBytesStream stream;
  bitmap.SaveRasterToStream(stream, format);
  return stream.Bytes();
}

void RunDecode(benchmark::State& state, fmx::TRasterFormat format) {
  rtl::TBytesStream stream(EncodedPicture(Size(state), format));
  fmx::TBitmap bitmap;
  for (auto _ : state) {
    // The stream is rewound each iteration so that every load reads the whole picture.
    stream.SetPosition(0);
    bitmap.LoadFromStream(stream);
  }
  // Checked after the loop, from the last load.
  if (bitmap.Width() == 0) state.SkipWithError("picture lost");
}

void BM_PngDecode_Scale(benchmark::State& state) { RunDecode(state, fmx::TRasterFormat::Png); }
BENCHMARK(BM_PngDecode_Scale)->Apply(Scaled<kPixels>);
void BM_JpegDecode_Scale(benchmark::State& state) { RunDecode(state, fmx::TRasterFormat::Jpeg); }
BENCHMARK(BM_JpegDecode_Scale)->Apply(Scaled<kPixels>);

}  // namespace
