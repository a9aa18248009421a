// The SVG reader: the importer's life cycle, load and save, and the walk that turns the XML
// tree into elements (geometry, declarations, point lists, pictures, text, style sheets).
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "foundation/FMX.VKOZRLUtils.h"
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.Numbers.h"
#include "graphics/svg/FMX.VKOZRLGraphicsSVGEngine.h"
#include "rtl/FilePaths.h"
#include "rtl/StringFunctions.h"
#include "rtl/Utf8.h"
#include "rtl/ValueScope.h"

namespace vkozrl {

namespace {

// Picture files larger than this are not read.
constexpr rtl::Int64 kMaxImageFileBytes = rtl::Int64(32) << 20;

// Every edge holds its sentinel. Clear puts FViewRect back to this, and LoadFromText tests for it
// to tell a view rectangle that was never grown.
constexpr TRectF kUnsetRect(TVKOZRLGraphicsSVGImport::kUnsetLow, TVKOZRLGraphicsSVGImport::kUnsetLow,
                            TVKOZRLGraphicsSVGImport::kUnsetHigh, TVKOZRLGraphicsSVGImport::kUnsetHigh);

// A number that converts, or nothing.
std::optional<rtl::Single> Number(const String& AText) {
  rtl::Single value = 0;
  if (!svgnumbers::TryReadNumber(AText, value)) return std::nullopt;
  return value;
}

// min-x, min-y, width, height; unset unless exactly four finite numbers.
TRectF ParseViewRect(const String& AText) {
  // Commas or spaces may separate the numbers: "10 20 100 50" and "10,20,100,50" both give (10,
  // 20, 110, 70). Any count but four, or a number that does not convert, gives the unset
  // rectangle. A negative width passes here and makes FitViewRect refuse to draw.
  const std::vector<String> items = svgnumbers::SplitNumbers(AText);
  if (items.size() != 4) return kUnsetRect;
  rtl::Single v[4];
  for (int i = 0; i < 4; ++i) {
    const std::optional<rtl::Single> number = Number(items[i]);
    if (!number) return kUnsetRect;
    v[i] = *number;
  }
  return TRectF(v[0], v[1], v[0] + v[2], v[1] + v[3]);
}

// All four edges unset; a rectangle with only some edges unset is neither this nor IsNoneUnset.
bool IsAllUnset(const TRectF& R) {
  return R.Left == kUnsetRect.Left && R.Top == kUnsetRect.Top && R.Right == kUnsetRect.Right &&
         R.Bottom == kUnsetRect.Bottom;
}

bool IsNoneUnset(const TRectF& R) {
  return R.Left != kUnsetRect.Left && R.Top != kUnsetRect.Top && R.Right != kUnsetRect.Right &&
         R.Bottom != kUnsetRect.Bottom;
}

const rtl::TXMLAttribute* FindNode(const rtl::TXMLNode* ANode, const String& AName) {
  return ANode->FindAttribute(AName);
}

bool StartsWithText(const String& AText, const String& AUpperPrefix) {
  return rtl::UpperCase(AText.substr(0, AUpperPrefix.size())) == AUpperPrefix;
}

// "scheme:..." with a scheme of letters, digits, "+", "-" and "." (a letter first).
bool HasURIScheme(const String& AText) {
  // The scan stops at the first colon or at the first character a scheme cannot hold: "file:x" and
  // "C:\x" count as schemes, ":x" and "a/b:c" do not, and text with no colon never does.
  for (std::size_t i = 0; i < AText.size(); ++i) {
    const rtl::Char c = AText[i];
    const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (c == u':') return i > 0;
    if (!letter && (i == 0 || !((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.'))) return false;
  }
  return false;
}

// AReference resolved inside AFolder, symbolic links and ".." followed; nothing when it
// leads out of the folder or names the folder itself.
std::optional<String> FileInsideFolder(const String& AFolder, const String& AReference) {
  namespace fs = std::filesystem;
  std::error_code error;
  // canonical needs the folder to exist and resolves its links, so the comparison below sees its
  // real location; any error gives nothing.
  const fs::path folder = fs::canonical(fs::path(rtl::StringToUtf8(AFolder)), error);
  if (error) return std::nullopt;
  // weakly_canonical resolves as much of the path as exists, so a missing picture still yields a
  // path. An absolute reference replaces the folder in the join and passes only if it still lies
  // inside it.
  const fs::path target = fs::weakly_canonical(folder / fs::path(rtl::StringToUtf8(AReference)), error);
  if (error) return std::nullopt;
  // The paths are compared component by component. With folder /a/b, "../c" becomes /a/c and fails
  // at its last component, and "." becomes /a/b itself and fails for having nothing beyond it.
  const auto [inFolder, inTarget] = std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
  if (inFolder != folder.end() || inTarget == target.end()) return std::nullopt;
  return rtl::Utf8ToString(target.string());
}

// Raster pictures from regular files only (a pipe or device could block or never end).
void LoadImageFile(TVKOZRLBitmap& ABitmap, const String& AFile) {
  std::error_code error;
  // is_regular_file follows symbolic links and gives false on an error, so a missing file loads
  // nothing.
  if (!std::filesystem::is_regular_file(std::filesystem::path(rtl::StringToUtf8(AFile)), error)) return;
  rtl::TFileStream file(AFile, rtl::fmOpenRead);
  // The size is checked after opening; 32 << 20 is 33,554,432 bytes.
  if (file.Size() > kMaxImageFileBytes) return;
  LoadRasterIntoBitmap(ABitmap, file);
}

}  // namespace

// ---- Life cycle ----

TVKOZRLGraphicsSVGImport::~TVKOZRLGraphicsSVGImport() = default;

// The element and definition lists are made with true and own their elements; the class, pattern
// and clip-path lists only point into them. Clear then sets the matrices and the unset view
// rectangle.
void TVKOZRLGraphicsSVGImport::Create() {
  inherited::Create();
  FElementList = std::make_unique<TVKOZRLGraphicsSVGElementList>(true);
  FElementClassList = std::make_unique<TVKOZRLGraphicsSVGElementClassList>();
  FElementPatternList = std::make_unique<TVKOZRLGraphicsSVGElementClassList>();
  FElementClipPathList = std::make_unique<TVKOZRLGraphicsSVGElementClassList>();
  FDefsList = std::make_unique<TVKOZRLGraphicsSVGElementList>(true);
  Clear();
}

// Only top-level drawn elements count. A document whose content sits wholly in definitions has
// none, and Draw and GenerateBitmap then draw nothing.
bool TVKOZRLGraphicsSVGImport::HasElements() { return ElementCount() > 0; }

rtl::Integer TVKOZRLGraphicsSVGImport::ElementCount() { return FElementList->Count(); }

void TVKOZRLGraphicsSVGImport::Clear() {
  // The lookup lists first: they point into the owning ones.
  FElementClassList->Clear();
  FElementPatternList->Clear();
  FElementClipPathList->Clear();
  FElementList->Clear();
  FDefsList->Clear();
  FXML.reset();
  FMatrix = MatrixIdentity();
  FTextMatrix = MatrixIdentity();
  FViewRect = kUnsetRect;
}

// ---- Load and save ----

void TVKOZRLGraphicsSVGImport::LoadFromText(const String& AText) {
  // Clear comes first, so a text whose root is missing or not "svg" leaves the importer empty with
  // the view rectangle unset. FXML still holds that document, so saving writes it back.
  Clear();
  FXML = rtl::TXMLDocument::Parse(AText);
  const rtl::TXMLNode* root = FXML->DocumentElement();
  if (!root || root->NodeName() != u"svg") return;

  TRectF declared = kUnsetRect;
  String width, height;
  ParseString(root, u"width", width);
  ParseString(root, u"height", height);
  // A viewBox wins over width and height; width "200" and height "100" alone give (0, 0, 200,
  // 100). A viewBox that is present but malformed leaves the rectangle unset, with no fall-back to
  // width and height.
  if (const String viewBox = NodeToString(FindNode(root, u"viewBox")); !viewBox.empty())
    declared = ParseViewRect(viewBox);
  else if (!width.empty() && !height.empty())
    declared = TRectF(0, 0, GetRealValue(width), GetRealValue(height));

  // The root's children are read with view-rectangle growth on. Definitions, clip paths and paint
  // servers fill the lookup lists along the way.
  ReadNode(FElementList.get(), root, true, nullptr);

  // Linking waits until the whole tree is read, so a reference may name something defined further
  // down. The LinkClasses passes search FDefsList, which holds both definitions and style-sheet
  // class rules.
  LinkClasses(*FElementPatternList, *FDefsList);
  LinkClasses(*FElementClipPathList, *FDefsList);
  LinkClasses(*FElementClassList, *FDefsList);
  // Every drawn element, at any depth, takes the last gradient or pattern with the id its URL
  // names. Templates are then chained by href within that same list, with loops cut.
  LinkPatterns(*FElementPatternList, *FElementList);
  LinkPatternHRef(*FElementPatternList, *FElementPatternList);

  // A declared rectangle wins; otherwise the one grown from the shapes is kept. When nothing grew
  // it, (0, 0, 0, 0) has no width, so FitViewRect refuses and nothing is drawn.
  if (IsNoneUnset(declared))
    FViewRect = declared;
  else if (IsAllUnset(FViewRect))
    FViewRect = TRectF(0, 0, 0, 0);
}

void TVKOZRLGraphicsSVGImport::LoadFromStream(rtl::TStream& AStream) {
  // Refused by its size before it is read and converted, leaving the importer empty as a
  // refused text does.
  try {
    // CheckInputSize throws for a stream too large; the importer is cleared before the exception
    // goes on.
    rtl::TXMLDocument::CheckInputSize(AStream.Size());
  } catch (...) {
    Clear();
    throw;
  }
  // The whole stream is read from its start, whatever its position, and decoded as UTF-8.
  AStream.SetPosition(0);
  rtl::TBytesStream bytes;
  bytes.CopyFrom(AStream, 0);
  LoadFromText(rtl::Utf8ToString(bytes.Bytes()));
}

// FBaseFolder gets the file's folder, or "./" for a bare name so that pictures resolve against the
// working directory. Through LoadFromText or LoadFromStream, FBaseFolder stays as it is, and while
// it is empty, relative pictures load nothing.
void TVKOZRLGraphicsSVGImport::LoadFromFile(const String& AFile) {
  // Read straight from the file, so that its size is checked before anything is read.
  rtl::TFileStream file(AFile, rtl::fmOpenRead);
  // Relative picture references may point into this folder during this load only.
  const rtl::TValueScope<String> baseFolder(
      FBaseFolder, rtl::ExtractFilePath(AFile).empty() ? String(u"./") : rtl::ExtractFilePath(AFile));
  LoadFromStream(file);
}

// Writes the XML text of the parsed document, not the elements.
void TVKOZRLGraphicsSVGImport::SaveToStream(rtl::TStream& AStream) {
  if (!FXML) return;
  const std::string& xml = FXML->Xml();
  AStream.WriteBuffer(xml.data(), rtl::Int64(xml.size()));
}

// The stream is built in memory first, and the file is saved even when SaveToStream wrote nothing.
void TVKOZRLGraphicsSVGImport::SaveToFile(const String& AFile) {
  rtl::TMemoryStream stream;
  SaveToStream(stream);
  stream.SaveToFile(AFile);
}

// ---- The element walk ----

void TVKOZRLGraphicsSVGImport::ReadNode(TVKOZRLGraphicsSVGElementList* AList, const rtl::TXMLNode* ANode,
                                        bool AUpdateViewRect, TVKOZRLGraphicsSVGElement* AParent) {
  for (rtl::Integer i = 0; i < ANode->ChildCount(); ++i) {
    const rtl::TXMLNode* node = &ANode->Child(i);
    const TVKOZRLGraphicsSVGElementType type = NameToElementType(node->NodeName());
    switch (type) {
      case etUnknown:
      case etSwitch:
      // Unknown names, switch and use are skipped together with everything inside them.
      case etUse: continue;
      // Definitions go to FDefsList with no parent and without growing the view rectangle, also
      // when the defs element sits inside a group.
      case etDefs: ReadNode(FDefsList.get(), node, false, nullptr); continue;
      case etStyle: ReadStyleSheet(node); continue;
      case etTextSpanChild:
        // Text nodes of white space only make no element.
        if (rtl::Trim(node->NodeValue()).empty()) continue;
        break;
      default: break;
    }

    auto* e = rtl::New<TVKOZRLGraphicsSVGElement>();
    e->FParent = AParent;
    AList->Add(e);
    e->FType = type;
    ParseTransform(node, u"transform", e->FMatrix);
    ParseTransform(node, u"gradientTransform", e->FGradientMatrix);
    switch (type) {
      case etCircle:
        ParseLength(node, u"cx", e->FXV);
        ParseLength(node, u"cy", e->FYV);
        ParseLength(node, u"r", e->FRx);
        e->FRy = e->FRx;
        break;
      case etEllipse:
        ParseLength(node, u"cx", e->FXV);
        ParseLength(node, u"cy", e->FYV);
        ParseLength(node, u"rx", e->FRx);
        ParseLength(node, u"ry", e->FRy);
        break;
      case etLine:
      case etLinearGradient:
        // A line or linear gradient keeps its second end point in FWidth and FHeight, not a size;
        // the line case below passes them as the right and bottom edges unchanged.
        ParseLength(node, u"x1", e->FXV);
        ParseLength(node, u"y1", e->FYV);
        ParseLength(node, u"x2", e->FWidth);
        ParseLength(node, u"y2", e->FHeight);
        break;
      case etRadialGradient:
        // ParseLength leaves a field unchanged when its attribute is missing, so presence is
        // recorded separately.
        e->FHasCX = FindNode(node, u"cx") != nullptr;
        e->FHasCY = FindNode(node, u"cy") != nullptr;
        ParseLength(node, u"cx", e->FCX);
        ParseLength(node, u"cy", e->FCY);
        break;
      default:
        ParseLength(node, u"x", e->FXV);
        ParseLength(node, u"y", e->FYV);
        ParseLength(node, u"width", e->FWidth);
        ParseLength(node, u"height", e->FHeight);
        ParseLength(node, u"rx", e->FRx);
        ParseLength(node, u"ry", e->FRy);
        break;
    }
    // This runs after the lengths, so box-unit percentages divide values that have already been
    // read.
    if (type == etLinearGradient || type == etRadialGradient) ReadGradientUnits(e, node);
    // Plain attributes and the style attribute both feed the style values, the style last.
    ParseStyleValues(e, DeclarationsOf(node));

    switch (type) {
      case etContainer:
        // What a group inside definitions, clip paths, gradients or patterns holds is not
        // drawn where it stands, so it does not grow the view rectangle either.
        ReadNode(e->GetElements(), node, AUpdateViewRect, e);
        break;
      case etClipPath:
        ReadNode(e->GetElements(), node, false, e);
        FElementClipPathList->Add(e);
        break;
      case etLinearGradient:
      case etRadialGradient:
      case etPattern:
        ReadNode(e->GetElements(), node, false, e);
        FElementPatternList->Add(e);
        break;
      case etRect:
      case etImage:
        if (type == etImage) ReadImage(e, node);
        // Grows the view from x, y to x + width, y + height: x 10 and width 30 cover 10 to 40.
        if (AUpdateViewRect) UpdateViewRect(e, TRectF(e->FXV, e->FYV, e->FXV + e->FWidth, e->FYV + e->FHeight));
        break;
      case etLine:
        if (AUpdateViewRect) UpdateViewRect(e, TRectF(e->FXV, e->FYV, e->FWidth, e->FHeight));
        break;
      case etCircle:
      case etEllipse:
        if (AUpdateViewRect)
          UpdateViewRect(e, TRectF(e->FXV - e->FRx, e->FYV - e->FRy, e->FXV + e->FRx, e->FYV + e->FRy));
        break;
      case etPolyline:
      case etPolygon: ReadPoints(e, node, AUpdateViewRect); break;
      case etPath:
        ReadPathData(e, NodeToString(FindNode(node, u"d")));
        if (AUpdateViewRect) UpdatePathViewRect(e);
        break;
      case etText:
      case etTextSpan:
      case etTextSpanChild:
      case etTextPath: ReadText(e, node); break;
      default:  // a stop: its style values only
        break;
    }
  }
}

// Names compare exactly and case-sensitively: "G" or "Rect" is unknown and is skipped with its
// content.
TVKOZRLGraphicsSVGElementType TVKOZRLGraphicsSVGImport::NameToElementType(const String& AName) {
  static const std::pair<const char16_t*, TVKOZRLGraphicsSVGElementType> kNames[] = {
      {u"g", etContainer},
      {u"switch", etSwitch},
      {u"defs", etDefs},
      {u"stop", etStop},
      {u"style", etStyle},
      {u"pattern", etPattern},
      {u"use", etUse},
      {u"rect", etRect},
      {u"line", etLine},
      {u"polyline", etPolyline},
      {u"polygon", etPolygon},
      {u"circle", etCircle},
      {u"ellipse", etEllipse},
      {u"path", etPath},
      {u"image", etImage},
      {u"text", etText},
      {u"tspan", etTextSpan},
      {u"#text", etTextSpanChild},
      {u"textPath", etTextPath},
      {u"clipPath", etClipPath},
      {u"linearGradient", etLinearGradient},
      {u"radialGradient", etRadialGradient}};
  for (const auto& [name, type] : kNames)
    if (AName == name) return type;
  return etUnknown;
}

String TVKOZRLGraphicsSVGImport::NodeToString(const rtl::TXMLNode* ANode) {
  return ANode ? ANode->NodeValue() : String();
}

String TVKOZRLGraphicsSVGImport::NodeToString(const rtl::TXMLAttribute* AAttribute) {
  return AAttribute ? AAttribute->Value : String();
}

// A missing attribute leaves AValue as it was; this is why href overrides xlink:href in ReadImage.
void TVKOZRLGraphicsSVGImport::ParseString(const rtl::TXMLNode* ANode, const String& AName, String& AValue) {
  if (const rtl::TXMLAttribute* attribute = FindNode(ANode, AName)) AValue = attribute->Value;
}

void TVKOZRLGraphicsSVGImport::ParseLength(const rtl::TXMLNode* ANode, const String& AName, rtl::Single& AValue) {
  if (const rtl::TXMLAttribute* attribute = FindNode(ANode, AName)) AValue = GetRealValue(attribute->Value);
}

// Traced: "data:image/png;base64,AAAA" loses its first five characters, then everything up to
// ";base64,", leaving "AAAA" and true. Without ";base64," at the first semicolon the result is
// false, and AValue keeps what was cut so far.
bool TVKOZRLGraphicsSVGImport::ParseImage(const rtl::TXMLNode* ANode, const String& AName, String& AValue) {
  ParseString(ANode, AName, AValue);
  if (AValue.find(u"data:") != String::npos) AValue.erase(0, 5);
  const std::size_t semicolon = AValue.find(u';');
  if (semicolon == String::npos || AValue.compare(semicolon, 8, u";base64,") != 0) return false;
  AValue.erase(0, semicolon + 8);
  return true;
}

void TVKOZRLGraphicsSVGImport::ReadGradientUnits(TVKOZRLGraphicsSVGElement* AElement, const rtl::TXMLNode* ANode) {
  ParseString(ANode, u"gradientUnits", AElement->FGradientUnits);
  // Only box units, given or left out, turn percentages into fractions; userSpaceOnUse or any
  // other value keeps them as read.
  if (!AElement->FGradientUnits.empty() && AElement->FGradientUnits != u"objectBoundingBox") return;
  // In box units a percentage is a fraction of the box: 50% is 0.5.
  const auto fraction = [&](const char16_t* AName, rtl::Single& AValue) {
    if (GetUnit(NodeToString(FindNode(ANode, AName))) == u"%") AValue /= 100;
  };
  if (AElement->FType == etLinearGradient) {
    fraction(u"x1", AElement->FXV);
    fraction(u"y1", AElement->FYV);
    fraction(u"x2", AElement->FWidth);
    fraction(u"y2", AElement->FHeight);
  } else {
    fraction(u"cx", AElement->FCX);
    fraction(u"cy", AElement->FCY);
  }
}

void TVKOZRLGraphicsSVGImport::ReadImage(TVKOZRLGraphicsSVGElement* AElement, const rtl::TXMLNode* ANode) {
  String reference;
  // A Base64 data URI in either attribute is decoded straight into the element's bitmap.
  if (ParseImage(ANode, u"xlink:href", reference) || ParseImage(ANode, u"href", reference)) {
    rtl::TBytesStream stream(TVKOZRLUtils::Decode64ToBytes(reference, false));
    AElement->GetBitmap()->LoadFromStream(stream);
    return;
  }
  // The reference as written: a data URI that is not Base64 loads nothing rather than
  // being taken for a file name.
  reference.clear();
  ParseString(ANode, u"xlink:href", reference);
  ParseString(ANode, u"href", reference);
  if (reference.empty() || reference.find(u"data:") != String::npos || reference.find(u'\0') != String::npos) return;
  TVKOZRLBitmap& bitmap = *AElement->GetBitmap();
  // Web addresses load only when FAllowExternalImages is set, and any other scheme never does.
  // Absolute paths also need that flag, and relative references load only from inside FBaseFolder.
  if (StartsWithText(reference, u"HTTP://") || StartsWithText(reference, u"HTTPS://")) {
    if (FAllowExternalImages) TVKOZRLBitmapHelper::LoadFromURL(bitmap, reference);
  } else if (HasURIScheme(reference)) {
    return;  // no other scheme is fetched
  } else if (reference.starts_with(rtl::PathDelim)) {
    if (FAllowExternalImages) LoadImageFile(bitmap, reference);
  } else if (!FBaseFolder.empty()) {
    if (const std::optional<String> file = FileInsideFolder(FBaseFolder, reference)) LoadImageFile(bitmap, *file);
  }
}

void TVKOZRLGraphicsSVGImport::ReadPoints(TVKOZRLGraphicsSVGElement* AElement, const rtl::TXMLNode* ANode,
                                          bool AUpdateViewRect) {
  const std::vector<String> items = svgnumbers::SplitNumbers(NodeToString(FindNode(ANode, u"points")));
  // An empty list or an odd count of numbers gives no path at all: "1 2 3" draws nothing. A number
  // that does not convert becomes 0.
  if (items.empty() || items.size() % 2 != 0) return;
  std::vector<TPointF> points;
  for (std::size_t k = 0; k < items.size(); k += 2)
    points.emplace_back(Number(items[k]).value_or(0), Number(items[k + 1]).value_or(0));
  auto* path = new TVKOZRLGraphicsPath();
  AElement->GetPaths()->Add(path);
  // One figure, so that the shape fills and a polygon closes back to its first point.
  path->MoveTo(points[0]);
  for (std::size_t k = 1; k < points.size(); ++k) path->LineTo(points[k]);
  if (AElement->FType == etPolygon) path->ClosePath();
  // The stored points stay untransformed, as for paths: the renderer applies the transform.
  if (AUpdateViewRect) UpdatePathViewRect(AElement);
}

// Each sub-path is copied so that the stored one stays untransformed. The element's own transform
// is applied here, and its ancestors' by UpdateViewRect.
void TVKOZRLGraphicsSVGImport::UpdatePathViewRect(TVKOZRLGraphicsSVGElement* AElement) {
  if (!AElement->HasPaths()) return;
  for (const TVKOZRLGraphicsPath* path : *AElement->GetPaths()) {
    TVKOZRLGraphicsPath copy;
    copy.AddPath(path);
    if (!IsMatrixEmpty(AElement->FMatrix)) copy.ApplyMatrix(AElement->FMatrix);
    UpdateViewRect(AElement, copy.GetBounds());
  }
}

void TVKOZRLGraphicsSVGImport::ReadText(TVKOZRLGraphicsSVGElement* AElement, const rtl::TXMLNode* ANode) {
  // A text node keeps its text. A text element with a single text child takes that text itself,
  // with no child element made; anything else reads its children as elements, with view growth on.
  if (ANode->NodeType() == rtl::TXMLNodeType::ntText) {
    AElement->FText = ANode->NodeValue();
  } else if (ANode->NodeName() == u"text" && ANode->ChildCount() == 1 &&
             ANode->Child(0).NodeType() == rtl::TXMLNodeType::ntText) {
    AElement->FText = ANode->Child(0).NodeValue();
  } else {
    ReadNode(AElement->GetElements(), ANode, true, AElement);
  }
}

void TVKOZRLGraphicsSVGImport::ReadStyleSheet(const rtl::TXMLNode* ANode) {
  // Rule by rule: ".name { declarations }"; only class rules are kept.
  // All of the element's text, also when it is split around a CDATA section.
  String sheet;
  for (rtl::Integer i = 0; i < ANode->ChildCount(); ++i)
    if (ANode->Child(i).NodeType() != rtl::TXMLNodeType::ntElement) sheet += ANode->Child(i).NodeValue();
  std::size_t at = 0;
  while (at < sheet.size()) {
    const std::size_t open = sheet.find(u'{', at);
    if (open == String::npos) break;
    const std::size_t close = sheet.find(u'}', open);
    if (close == String::npos) break;
    const String selector = rtl::Trim(sheet.substr(at, open - at));
    at = close + 1;
    // A selector must be "." plus at least one character; a lone "." or any other selector is
    // passed over, e.g. in ".a{fill:red} rect{stroke:blue}" only rule a is kept.
    if (selector.size() < 2 || selector[0] != u'.') continue;
    auto* rule = rtl::New<TVKOZRLGraphicsSVGElement>();
    FDefsList->Add(rule);
    rule->FType = etStyle;
    rule->FClassRefID = selector.substr(1);
    ParseStyleValues(rule, sheet.substr(open + 1, close - open - 1));
  }
}

// Every attribute becomes "name:value", joined by ";", with the style attribute put last: id="r"
// fill="red" style="fill:blue" gives "id:r;fill:red;fill:blue". With only a style attribute, the
// text starts with ";".
String TVKOZRLGraphicsSVGImport::DeclarationsOf(const rtl::TXMLNode* ANode) {
  String declarations;
  String style;
  for (const rtl::TXMLAttribute& attribute : ANode->Attributes()) {
    if (attribute.Name == u"style") {
      style = attribute.Value;
      continue;
    }
    if (!declarations.empty()) declarations += u';';
    declarations += attribute.Name + u':' + attribute.Value;
  }
  if (!style.empty()) declarations += u';' + style;
  return declarations;
}

}  // namespace vkozrl
