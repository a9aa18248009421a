#pragma once
// The library's static utility class.
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/native/Foundation.h"
#include "platform/ui/DialogTypes.h"
#include "platform/ui/Pixels.h"
#include "rtl/BaseTypes.h"
#include "rtl/DateTime.h"
#include "rtl/Geometry.h"
#include "rtl/Json.h"
#include "rtl/Resources.h"
#include "rtl/Streams.h"
#include "rtl/StringList.h"

namespace fmx {
class TBitmap;
class TControl;
class TCustomForm;
class TFmxObject;
class TFont;
}  // namespace fmx
namespace rtl {
class TComponent;
}

namespace vkozrl {

using rtl::String;
class TVKOZRLBitmap;

// The markup entity table, index-aligned: HTMLSpecialChar()[i] is an entity text (rows 0-3
// without the leading "&") and HTMLEncodedChar()[i] the character it stands for.
inline constexpr int kHTMLEntityCount = 92;
using THTMLEntityTable = std::array<String, kHTMLEntityCount>;
const THTMLEntityTable& HTMLSpecialChar();
const THTMLEntityTable& HTMLEncodedChar();

// 16-bit characters used as a set: order matters, duplicates are allowed.
using TVKOZRLUtilsCharSet = std::vector<rtl::Char>;

// The document picker operation that is pending.
enum TVKOZRLUtilsFileMode { ufmOpen, ufmSave };
// Called once when a picker operation ends: the file and whether one was picked.
using TVKOZRLUtilsFileCallBackEvent = std::function<void(const String& AFileName, bool ASuccess)>;
using TVKOZRLUtilsLoadFileCompleteEvent = std::function<void(const String& AFile)>;

class TVKOZRLUtils {
 public:
  TVKOZRLUtils() = delete;

  // Each topic's members are defined in FMX.VKOZRLUtils.<Topic>.cpp.

  // --- Hexadecimal, Base64 and URL encodings, character scrambler ------------------
  // Hexadecimal text has two upper-case digits per byte, no separators. Base64 uses the
  // standard alphabet without line breaks; with AURL its URL-safe form ("-" and "_" for
  // "+" and "/", no "=" padding). Texts are encoded as UTF-8; decoded bytes are read as
  // UTF-8 (invalid sequences become U+FFFD).

  // The bytes of hexadecimal text (digits in either case). Raises rtl::EConvertError
  // "'$<pair>' is not a valid integer value" for a pair that is no hexadecimal number,
  // then rtl::ERangeError for an unpaired last digit.
  static rtl::TBytes HexStrToBytes(const String& AValue);
  // All of AStream, from its start, as hexadecimal text; "" for an empty stream.
  static String SaveStreamToHexStr(rtl::TStream& AStream);
  // Writes the bytes of AHexStr's digit pairs at AStream's position; an odd last digit
  // is ignored. Raises rtl::EConvertError like HexStrToBytes for a bad pair.
  static void LoadStreamFromHexStr(const String& AHexStr, rtl::TStream& AStream);

  // Base64 of AValue's UTF-8 bytes, or of the bytes; "" for empty input.
  static String Encode64(const String& AValue, bool AURL);
  static String Encode64(const rtl::TBytes& AValue, bool AURL);
  // Blanks (space, tab, CR, LF) are skipped and "=" padding is optional, of any length;
  // with AURL "+" and "/" are read as well as "-" and "_". Raises rtl::EConvertError
  // naming the position for any other character or for text after the padding, and for
  // a last group of a single character.
  static rtl::TBytes Decode64ToBytes(const String& AValue, bool AURL);
  static String Decode64(const String& AValue, bool AURL);
  // All of AStream, from its start, as Base64.
  static String SaveStreamToBase64(rtl::TStream& AStream, bool AURL);
  // Writes the decoded bytes at AStream's position; raises like Decode64ToBytes.
  static void LoadStreamFromBase64(const String& ABase64, rtl::TStream& AStream, bool AURL);
  // The whole file as standard Base64; raises rtl::EFOpenError when it cannot be opened.
  static String FileToBase64(const String& AFile);

  // Every UTF-8 byte of AURL except A-Z, a-z, 0-9, "-", "." and "_" becomes "%XX"
  // (upper-case digits).
  static String URLEncode(const String& AURL);
  // "%XX" (digits in either case) gives byte XX and any other character its UTF-8
  // bytes; the bytes are read as UTF-8. A "%" without two hexadecimal digits is dropped
  // together with the (up to two) characters after it. With ATrim, characters up to
  // code 32 are cut from both ends. Never raises.
  static String URLDecode(const String& AURL, bool ATrim);

  // Reversibly obscures text for display-level hiding only, NOT protection: flips the
  // low five bits of every character with EnDeCryptKey, so applying it twice restores
  // the text.
  static String EnDeCrypt(const String& AValue);
  static constexpr rtl::Byte kDefaultEnDeCryptKey = 0x15;
  // The 5-bit value EnDeCrypt flips with; SetEnDeCryptKey raises
  // rtl::EArgumentOutOfRangeException for a value above 31.
  static rtl::Byte GetEnDeCryptKey();
  static void SetEnDeCryptKey(rtl::Byte AKey);

  // --- Bitmaps as text and JPEG ------------------------------------------------------
  // Pixels travel through the platform bitmap's raster codecs (saved as PNG); SVG
  // content of a TVKOZRLBitmap is not part of these texts, and a TVKOZRLBitmap that
  // receives pixels this way drops its SVG content.

  // The PNG of the pixels as hexadecimal text / Base64; "" for an empty bitmap.
  static String SaveBitmapToHexStr(fmx::TBitmap& ABitmap);
  static String SaveBitmapToBase64(fmx::TBitmap& ABitmap, bool AURL);
  // Loads the raster image in the decoded bytes. Hexadecimal bytes that read as a data
  // URI text (";base64,") load nothing; Base64 may come as a data URI (everything up to
  // ";base64," is dropped). Raises like LoadStreamFromHexStr / Decode64ToBytes, and
  // fmx::EBitmapLoadingFailed for bytes that are no known raster image.
  static void LoadBitmapFromHexStr(const String& AHexStr, fmx::TBitmap& ABitmap);
  static void LoadBitmapFromBase64(const String& ABase64, fmx::TBitmap& ABitmap, bool AURL);
  // New bitmaps, owned by the caller, loaded as above.
  static std::unique_ptr<TVKOZRLBitmap> CreateBitmapFromHexStr(const String& AHexStr);
  static std::unique_ptr<TVKOZRLBitmap> CreateBitmapFromBase64(const String& ABase64, bool AURL);
  // ABitmap drawn over ABackgroundColor (opaque white for 0) as JPEG of quality
  // Round(AQuality * 100), positioned at its end; nil when the encoder fails (also for
  // an empty bitmap).
  static std::unique_ptr<rtl::TMemoryStream> ConvertBitmapToJPEGStream(fmx::TBitmap& ABitmap, rtl::Single AQuality,
                                                                       fmx::TAlphaColor ABackgroundColor);
  // GetImageType of what ABitmap's own SaveToStream writes ("" for SVG content);
  // AResetPosition is not used.
  static String GetImageType(TVKOZRLBitmap& ABitmap, bool AResetPosition);

  // --- Platform services, files and document picker ----------------------------------
  // Main thread only. Folder names from the system come without a trailing "/".

  // Hands AURL to the desktop's opener (fmx::OpenWithDesktop; the text is one argument,
  // never shell input). Nothing is reported.
  static void OpenURL(const String& AURL);
  // Hands AFile, made absolute, to the desktop's opener; nothing when the application has
  // no main form. AControlReference is not used: the opener has no menu to anchor.
  static void OpenFile(const String& AFile, fmx::TControl* AControlReference);
  // FontList (inside BeginUpdate/EndUpdate) becomes the installed font families, sorted by
  // the list's own Sort.
  static void GetFonts(rtl::TStringList& FontList);
  // AFont's size := ASize * AScaleFactor, computed in double precision.
  static void SetFontSize(fmx::TFont& AFont, rtl::Single ASize, rtl::Single AScaleFactor);
  // Do nothing here: forms and controls are not scaled by DPI.
  static void ScaleForCurrentDPI(fmx::TCustomForm* AForm);
  static void ScaleForDPI(fmx::TControl* AControl, rtl::Integer ADPI);
  // The running program's module, where its embedded resources are found.
  static rtl::HMODULE GetHInstance();
  // The user's documents folder (rtl::GetDocumentsPath).
  static String GetDocumentsPath();
  // The folder of the program's file, with a trailing "/".
  static String GetAppPath();
  // The temporary folder (rtl::GetTempPath).
  static String GetTempPath();
  // The mouse service's position; (-1, -1) without one.
  static rtl::TPointF GetMousePos();
  // The screen service's scale; 1 without one. Both arguments are ignored.
  static rtl::Single GetDPIScale(rtl::TComponent* AOwner, rtl::Integer ADefaultDPI);
  // GetDPIScale > 1.
  static bool IsHighDPIScale(rtl::TComponent* AOwner, rtl::Integer ADefaultDPI);
  // AValue with a "/" appended unless it is empty or ends in "/" (both the same).
  static String AddBackslash(const String& AValue);
  static String AddForwardslash(const String& AValue);
  // A new stream over the raw-data resource of that name (any case) in the program's
  // module or AInstance; nil when there is none.
  static std::unique_ptr<rtl::TResourceStream> GetResourceStream(const String& AResourceName);
  static std::unique_ptr<rtl::TResourceStream> GetResourceStream(const String& AResourceName, rtl::HMODULE AInstance);
  // A new component of AComponent's class with its stored properties and children (see
  // rtl/ComponentStreams.h), an empty Name and no owner; the caller owns it. AComponent's
  // Name is emptied while it is written and restored afterwards, also when writing fails.
  // The class must be registered; streaming errors propagate.
  static rtl::TComponent* Clone(rtl::TComponent* AComponent);
  // The first form up AControl's Parent chain, AControl itself not included; nil for nil or
  // when no parent is a form.
  static fmx::TCustomForm* GetParentForm(fmx::TFmxObject* AControl);
  // The same walk up the Owner chain.
  static fmx::TCustomForm* GetOwnerForm(rtl::TComponent* AComponent);
  // Shows nothing and returns 1 (the modal result of OK).
  static rtl::Integer Message(const String& AMessage);
  static rtl::Integer Message(const String& AMessage, fmx::TMsgDlgType ADialogType, fmx::TMsgDlgButtons AButtons,
                              rtl::Integer AHelpContext);
  // Presents the system's document picker for opening any document and returns false at
  // once; ACallBack hears (path of the first picked document, true) or ("", false) when the
  // user cancels. AFileName, ADefaultFolder and AFilter are not used.
  static bool SelectFile(String& AFileName, const String& ADefaultFolder, const String& AFilter,
                         TVKOZRLUtilsFileCallBackEvent ACallBack);
  // Presents the picker for exporting AFileName (a bare name is taken in the documents
  // folder, and an empty file is made there when none exists) and returns false at once;
  // ACallBack hears the picked path, or the picked folder + "/" + AFileName's name when the
  // pick has no extension, with true; ("", false) when the user cancels. AFilter is not used.
  // A new SelectFile or SaveFile replaces a pending one, whose callback is never called.
  static bool SaveFile(String& AFileName, const String& AFilter, TVKOZRLUtilsFileCallBackEvent ACallBack);
  // ALoadFileComplete(AFile) when it is assigned.
  static void LoadFile(const String& AFile, const TVKOZRLUtilsLoadFileCompleteEvent& ALoadFileComplete);
  // AMessage as one entry of the system log, verbatim (rtl::WriteSystemLog).
  static void Log(const String& AMessage);
  // The system's string object for AString: its UTF-16 code units, all of them (NUL and
  // surrogate pairs included); an empty text gives an empty string, never nil.
  static ios::NSRef<ios::NSString> NSStrEx(const String& AString);
  // Plays the sound in the Base64 text (Decode64ToBytes, not URL-safe) on a new system
  // audio player, which is released when its playback ends. Raises like Decode64ToBytes.
  static void PlayAudio(const String& AAudioBase64);

  // --- Downloads ------------------------------------------------------------------
  // A GET of an http or https AURL (60 s, TLS verified): the body when the answer's
  // "Content-Type" starts with "image/", else an empty stream (also for other schemes,
  // network errors and time-outs). Never nil, never raises for network trouble; the
  // caller owns the stream and rewinds it before reading.
  static std::unique_ptr<rtl::TMemoryStream> DownloadImage(const String& AURL);

  // --- Markup and text search ------------------------------------------------------
  // Positions are one-based, 0 when absent. "ASCII case" folds only a-z and A-Z.

  // True when AValue contains "</" or "/>", or "<BR>" in any ASCII case.
  static bool IsHTML(const String& AValue);
  static bool IsHTMLUnicode(const String& AValue);
  // The text without tags: "<BR>" and "<HR>" (any ASCII case) become CR LF, every "<...>"
  // is dropped, a "<" with no ">" after it is kept with the rest. Entities stay as they are.
  static String HTMLStrip(const String& AHTML);
  // AResult := the position of ASubValue in AValue; returns it. VarPosNoCase and IPos
  // ignore ASCII case.
  static rtl::Integer VarPos(const String& ASubValue, const String& AValue, rtl::Integer& AResult);
  static rtl::Integer VarPosNoCase(const String& ASubValue, const String& AValue, rtl::Integer& AResult);
  static rtl::Integer IPos(const String& su, const String& s);
  // s[Index]; #0 when Index is outside 1..Length(s).
  static rtl::Char CharInStr(const String& s, rtl::Integer Index);
  // Replaces the first Srch in Dest (ASCII case ignored) by Repl; false, Dest unchanged,
  // when there is none.
  static bool TagReplaceString(const String& Srch, const String& Repl, String& Dest);
  // Escapes "&", the double quote, "<" and ">". With SpecialChars also every character of
  // the entity table (by its first row; the space becomes "&nbsp;") and every other
  // character above code 256 as "&#<decimal code>;" (one per UTF-16 unit).
  static String FixMarkup(const String& su, bool SpecialChars);
  // Reads escapes in one pass, each exactly once: "&lt;", "&gt;", "&amp;" and "&quot;"
  // unless SpecialCharsOnly, the entity table's texts (exact case) with SpecialChars.
  // Everything else, other entities included, stays as it is.
  static String UnFixMarkup(const String& su, bool SpecialChars, bool SpecialCharsOnly);
  // The zero-based table row of an entity text (see IndexOfTextInArray); -1 when absent.
  static rtl::Integer GetMarkupIndex(const String& Markup);
  // The character of table row Value (1..92); raises rtl::ERangeError outside that range.
  static String GetSpecialChar(rtl::Integer Value);
  // The first i in 0..High (cut to the array) where AText equals AValues[i] in ASCII case;
  // a text containing "cute", "grave", "uml", "circ", "tilde", "ring" or "cedil" must match
  // exactly. -1 when none does.
  static rtl::Integer IndexOfTextInArray(const String& AText, std::span<const String> AValues, rtl::Integer High);

  // --- Filter-expression matcher and character sets -----------------------------------
  // A filter joins operands with "&" (and) and "|", ";" or "^" (or), strictly left to
  // right, and groups them in parentheses; double quotes protect operator characters and
  // spaces, other spaces are ignored. An operand is a comparison (">", ">=", "<", "<=")
  // made numerically, as dates or as ordinal text, in that order of preference, or else a
  // wildcard pattern ("*" any run, "?" one character, a "!" anywhere negates the pattern,
  // double quotes are ignored). Dates follow the locale's short date order and separators;
  // numbers use "." as decimal separator and may carry the locale's thousand separator.
  // Matching time grows with pattern length times value length, never exponentially.

  // True when AValue2 matches the filter AValue1 (a leading "=" is ignored). An empty
  // filter matches only the empty value; an empty value matches only the filter "*". A
  // "(" without its ")" groups up to the end. Raises rtl::EConvertError when a comparison
  // names no real date (see IsDate) or groups nest deeper than 200 levels.
  static bool MatchStrEx(const String& AValue1, const String& AValue2, bool ACaseSensitive);
  // One operand against one value; without ACaseSensitive both are upper-cased first.
  static bool MatchStr(const String& AValue1, const String& AValue2, bool ACaseSensitive);
  // One operand s0a against the value s1a, case-sensitively. An empty operand or an empty
  // value gives true. A value that looks like a date but names no real one compares as
  // text; an operand that does raises like IsDate. Null pointers count as empty texts.
  static bool Matches(const String& s0a, const String& s1a);
  static bool Matches(const rtl::Char* s0a, const rtl::Char* s1a);
  // AValue without the spaces that are not between double quotes.
  static String StripLogicSpaces(const String& AValue);
  // The first character of AValue that is in ACharset and not between double quotes, with
  // spos its position; #0 and spos = -1 when there is none.
  static rtl::Char FirstChar(const TVKOZRLUtilsCharSet& ACharset, const String& AValue, rtl::Integer& spos);
  // Position of the ")" that closes the "(" counting from the first character (quotes are
  // not considered); 0 when there is none.
  static rtl::Integer ClosingParenthesis(const String& s1);
  // ps without the locale's thousand separators.
  static String StripThousandSep(const String& ps);
  // Reads "<field><sep><field><sep><field>[ <h><tsep><m>[<tsep><s>]]" with the locale's
  // separators and the field order of its short date format (years are taken as written).
  // False for any other text, a day above 31, a month above 12 or a time out of range.
  // Raises rtl::EConvertError when the fields name no real date (day, month or year 0, a
  // day past its month's end, seconds of 60).
  static bool IsDate(const String& AValue, rtl::TDateTime& ADate);
  static bool CharInSet(rtl::Char ch, const TVKOZRLUtilsCharSet& ACharSet);
  // The characters of AValue in order, duplicates kept.
  static TVKOZRLUtilsCharSet CreateCharSet(const String& AValue);
  // ACharSet1 followed by ACharSet2.
  static TVKOZRLUtilsCharSet AddCharSet(const TVKOZRLUtilsCharSet& ACharSet1, const TVKOZRLUtilsCharSet& ACharSet2);
  // The elements of ACharSet1, in order, that are not in ACharSet2.
  static TVKOZRLUtilsCharSet SubCharSet(const TVKOZRLUtilsCharSet& ACharSet1, const TVKOZRLUtilsCharSet& ACharSet2);
  // "a".."z" then "A".."Z"; "0".."9".
  static TVKOZRLUtilsCharSet AlphaCharSet();
  static TVKOZRLUtilsCharSet NumericCharSet();
  // ASCII letters and digits only.
  static bool IsLetterOrDigit(rtl::Char AChar);

  // --- Dates, numbers and text functions ---------------------------------------------
  // Local times are those of rtl::LocalTimeZone(); its offsets are used at the instant
  // in question, not at the current time.

  // "yyyy-mm-ddThh:nn:ss" ("yyyymmddThhnnss" without AAddDelimiters); AAddMilliSeconds
  // appends ".zzzZ". Nothing is converted: the fields are ADateTime's own.
  static String DateTimeToISO(rtl::TDateTime ADateTime, bool AAddDelimiters, bool AAddMilliSeconds);
  // "yyyy-mm-dd" ("yyyymmdd" without AAddDelimiters).
  static String DateToISO(rtl::TDateTime ADate, bool AAddDelimiters);
  // Reads "yyyy-mm-ddThh:nn:ss" at fixed positions (separators not checked; a year, month
  // or day of 0 reads as 1), then an optional fraction of any length (ignored) and an
  // optional offset "+hh:mm" / "-hh:mm"; "Z" or no offset means UTC. AIsUTC gives the UTC
  // instant, otherwise the local time at that instant. 0.0 for a field that is no integer
  // or an impossible date or time; raises rtl::EConvertError for offset hours of 24 or
  // more or offset minutes of 60 or more.
  static rtl::TDateTime ISOToDateTime(const String& AISOString, bool AIsUTC);
  // The date "yyyy-mm-dd" at 00:00 (0 in a field reads as 1); raises rtl::EConvertError
  // for a field that is no integer or an impossible date.
  static rtl::TDateTime ISOToDate(const String& AISOString);
  // The local ADateTime as "y-mm-ddThh:nn:ss+hh:mm" (year not padded) with the local
  // zone's offset at that time ("+00:00" for UTC).
  static String DateTimeToUTC(rtl::TDateTime ADateTime);
  // Milliseconds from 1970-01-01 00:00 UTC to the local ADateTime; negative before it.
  static rtl::Int64 DateTimeToMilliSeconds(rtl::TDateTime ADateTime);
  // The local zone now: its offset east of UTC and the daylight-saving share of it, each
  // in whole hours (halves to even), and whether daylight saving is in effect.
  static void GetTimeZoneInfo(rtl::Integer& AUtcOffsetHours, rtl::Integer& ADaylightOffsetHours, bool& AIsDaylight);
  // AEpoch (decimal, 64-bit) seconds after 1970-01-01 00:00 as a UTC date-time; raises
  // rtl::EConvertError for other text or a result outside the years 1 to 9999.
  static rtl::TDateTime EpochToDateTime(const String& AEpoch);

  // nNumber * nNumerator / nDenominator without intermediate overflow, rounded half away
  // from zero, then cut to 32 bits; -1 when nDenominator is 0.
  static rtl::Integer MulDivInt(rtl::Integer nNumber, rtl::Integer nNumerator, rtl::Integer nDenominator);
  // The same in double precision, stored as Single; -1 when nDenominator is 0.
  static rtl::Single MulDivSingle(rtl::Single nNumber, rtl::Single nNumerator, rtl::Single nDenominator);
  // "512 Bytes", "1.50 KB" ... "TB" (the locale's decimal separator; two decimals from KB
  // on, TB also for 1024 TB and more); "" for sizes of -1 and less.
  static String FormatBytesAsString(double ASize);
  // Float conversions with "." as decimal separator whatever rtl::FormatSettings() says;
  // the process-wide settings are not touched. StrToFloatDot raises rtl::EConvertError
  // for text that is no number.
  static double StrToFloatDot(const String& AValue);
  static bool TryStrToFloatDot(const String& AValue, double& AResult);
  static String FloatToStrDot(double AValue);

  // Replaces AStrings by the items of AInput, split at ADelimiter only (AStrings keeps
  // ADelimiter and strict delimiting; its quote character groups items). With
  // AClearEmptyStrings the empty items are dropped.
  static void Split(rtl::Char ADelimiter, const String& AInput, rtl::TStrings& AStrings, bool AClearEmptyStrings);
  // "https://h:8080/a/b?x=1" gives AHost "https://h" (scheme kept; "https://" is put in
  // front when the text has no "http"), APath "/a/b", AQuery "x=1" and APort 8080 (0 when
  // absent or no integer).
  static void SplitURL(const String& AURL, String& AHost, String& APath, String& AQuery, rtl::Integer& APort);
  // The likely delimiter of a delimited line among , ; # tab | @ * - + & (never the
  // locale's decimal separator): first one that splits both lines into the same number of
  // items, most items first; else the one giving ALine1 the most items; "," by default.
  // An empty ALine2 is not compared.
  static rtl::Char GetBestDelimiter(const String& ALine1, const String& ALine2);

  // --- MIME types and content sniffing ---------------------------------------------
  // The extension/type table is built by InitializeVKOZRLUtils or, without it, by the
  // first lookup (on any thread); the finalization that frees it makes the next lookup
  // build it again.

  // The type of AFile's extension (names compared without case, the first row wins);
  // "application/octet-stream" when the name has no extension or an unknown one.
  static String GetMimeType(const String& AFile);
  // The extension (without dot) of the first row whose type equals the lower-cased
  // AMime; "" when none does.
  static String GetFileExtension(const String& AMime);
  // The type of the file kind that AData's first four bytes announce (read from the
  // start with AResetPosition, else from the position; the position is restored
  // either way); "" for fewer than four bytes or an unknown signature.
  static String GetMimeType(rtl::TStream& AData, bool AResetPosition);
  // The same sniffing for images only: the kind as an extension with dot (".png",
  // ".jpg", ".tiff"...); "" for fewer than four bytes or no image signature.
  static String GetImageType(rtl::TStream& AData, bool AResetPosition);

  // --- JSON accessors ---------------------------------------------------------
  // None of them raises for missing members, wrong kinds or bad indexes, none takes
  // ownership, and returned values belong to the tree they came from.

  // AJSON's member AName (exact name) when AJSON is an object; nil otherwise.
  static rtl::TJSONValue* GetJSONValue(rtl::TJSONValue* AJSON, const String& AName);
  // Path lookup ("a.b[0]") on AJSON; nil when AJSON is nil or a step is missing.
  static rtl::TJSONValue* FindJSONValue(rtl::TJSONValue* AJSON, const String& APath);
  // The member's plain text; empty when it is missing or JSON null.
  static String GetJSONProp(rtl::TJSONValue* AJSON, const String& AName);
  // The value's JSON text (strings quoted and escaped); empty for nil.
  static String GetJSONValueAsString(const rtl::TJSONValue* AValue);
  // True only for a JSON true value.
  static bool GetJSONValueAsBoolean(const rtl::TJSONValue* AValue);
  // True when the value's plain text is exactly "true" / "false" (also for strings).
  static bool IsJSONTrue(const rtl::TJSONValue* AValue);
  static bool IsJSONFalse(const rtl::TJSONValue* AValue);
  // A JSON number's value; 0 for anything else. A number beyond the double range raises
  // EConvertError, as rtl::TJSONNumber::AsDouble does; the integer forms clamp it.
  static double GetJSONValueAsDouble(const rtl::TJSONValue* AValue);
  static double GetJSONDoubleValue(rtl::TJSONValue* AJSON, const String& AName);
  static rtl::Integer GetJSONValueAsInteger(const rtl::TJSONValue* AValue);
  static rtl::Integer GetJSONIntegerValue(rtl::TJSONValue* AJSON, const String& AName);
  // Element and member counts; 0 for nil.
  static rtl::Integer GetJSONArraySize(const rtl::TJSONArray* AArray);
  static rtl::Integer GetJSONObjectSize(const rtl::TJSONObject* AObject);
  // Element, member value and member name at AIndex; nil or empty when out of range.
  static rtl::TJSONValue* GetJSONArrayItem(const rtl::TJSONArray* AArray, rtl::Integer AIndex);
  static rtl::TJSONValue* GetJSONObjectItem(const rtl::TJSONObject* AObject, rtl::Integer AIndex);
  static String GetJSONObjectName(const rtl::TJSONObject* AObject, rtl::Integer AIndex);
  // The parsed text, owned by the caller; nil when it is not valid JSON.
  static std::unique_ptr<rtl::TJSONValue> ParseJSON(const String& AJSON);
  static bool IsJSON(const String& AJSON);

  // --- JSON string content escapes --------------------------------------------
  // Escapes quotation mark, reverse solidus and every control character as \u00XX,
  // and every character above 127 as \uXXXX; adds no surrounding quotes.
  static String EscapeString(const String& AValue);
  // Reads the JSON escapes; raises rtl::Exception "Unexpected end of string" or
  // "Invalid code at position N" (N: 1-based position of the reverse solidus).
  static String UnescapeString(const String& AValue);
};

// Gives path lookup to any JSON value.
class TJSONValueOpen {
 public:
  explicit TJSONValueOpen(rtl::TJSONValue* AValue) : FValue(AValue) {}
  rtl::TJSONValue* Find(const String& APath) const { return TVKOZRLUtils::FindJSONValue(FValue, APath); }

 private:
  rtl::TJSONValue* FValue;
};

// Start-up and shut-down of the module, called by the application's start-up code. The
// first InitializeVKOZRLUtils builds the module's tables (the MIME table) unless a lookup
// already did; later calls only count, and the FinalizeVKOZRLUtils that brings the count
// back to zero frees them and drops a pending document picker operation (its callback is
// never called). A FinalizeVKOZRLUtils without an initialization does nothing.
// Without any start-up the tables are built on first use and live until the process ends.
void InitializeVKOZRLUtils();
void FinalizeVKOZRLUtils();

// TVKOZRLUtils::GetMimeType(AFile) as a plain function.
String GetMimeTypeEx(const String& AFile);

// The part of a path after its last "/".
String ExtractFileNameEx(const String& AFileName);

// The module's word functions; other modules have their own with the same names.
namespace utils {
constexpr rtl::Word Hiword(rtl::Cardinal AValue) { return static_cast<rtl::Word>(AValue >> 16); }
constexpr rtl::Word LoWord(rtl::Cardinal AValue) { return static_cast<rtl::Word>(AValue & 0xFFFF); }
// Neither argument is masked: bits of A above the low byte (word) stay.
constexpr rtl::Integer MakeWord(rtl::Integer A, rtl::Integer B) { return A | (B << 8); }
constexpr rtl::Integer MakeLong(rtl::Integer A, rtl::Integer B) { return A | (B << 16); }
}  // namespace utils

}  // namespace vkozrl
