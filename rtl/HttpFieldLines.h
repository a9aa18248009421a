#pragma once
// Header field lines ("Name: value"), read one way wherever the library reads them: the extra
// lines a caller hands a request, where they are filtered and where they are sent, and the
// lines of a server's answer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// Whether AText is a token, as a field name and a verb are: visible ASCII without the
// separators ()<>@,;:\"/[]?={}.
bool IsHttpToken(std::string_view AText);

// Whether two names of HTTP (field names, schemes) are the same one: ASCII letters compare
// without case.
bool SameHttpName(std::string_view A, std::string_view B);

// Whether AName is a field that frames a message's body: "Content-Length" or
// "Transfer-Encoding". A layer that sends a body frames it itself, by the bytes it sends.
bool IsHttpFramingField(std::string_view AName);

// What one line of a header block is (ALine with or without its end, LF or CR LF).
struct THttpFieldLine {
  enum class TKind {
    Field,         // "Name: value": a token, a colon right after it, and the value
    Continuation,  // begins with a blank or a tab: more of the field above (a fold)
    Empty,         // nothing: the end of a block
    Unreadable,    // any other line, or one that holds a control character other than tab
  };
  TKind Kind = TKind::Empty;
  std::string_view Name;   // of a Field
  std::string_view Value;  // of a Field or a Continuation, without blanks and tabs around it
};

THttpFieldLine ReadHttpFieldLine(std::string_view ALine);

struct THttpField {
  std::string Name;
  std::string Value;

  bool operator==(const THttpField&) const = default;
};

// The fields of AHeaderLines, lines ended by CR LF or LF (the last one may have no end), in
// their order. A field that is folded (continued on a line that begins with a blank or a
// tab) is dropped with its continuations: a sender may not fold, and readers split a fold
// into fields in different ways. Unreadable lines (a bare CR too) are dropped, and so is a
// continuation of nothing.
std::vector<THttpField> ReadHttpFieldLines(std::string_view AHeaderLines);

// AFields as lines "Name: value", each ended by CR LF.
std::string HttpFieldLines(const std::vector<THttpField>& AFields);

// A field that a message may give once ("Location", "Content-Length"), read from every line
// that gives it: lines of the same value are one, and lines that disagree leave it without a
// value, as no reader can tell which one the sender meant.
class THttpSingleField {
 public:
  void Add(std::string_view AValue);
  // Whether any line gave the field.
  bool Given() const { return FGiven; }
  // nullopt when no line gave it, or lines gave different values.
  const std::optional<std::string>& Value() const { return FValue; }

 private:
  bool FGiven = false;
  std::optional<std::string> FValue;
};

// The field AName of AFields, read as a single field.
THttpSingleField HttpSingleField(const std::vector<THttpField>& AFields, std::string_view AName);

// The body length that AFields declare in "Content-Length", read as a single field: no Length
// when they declare none; not Readable for a value that is no decimal number below 2^63 (the
// largest a sender counts), and for lines that disagree.
struct THttpBodyLength {
  bool Readable = true;
  std::optional<std::uint64_t> Length;
};
THttpBodyLength DeclaredHttpBodyLength(const std::vector<THttpField>& AFields);

}  // namespace rtl
