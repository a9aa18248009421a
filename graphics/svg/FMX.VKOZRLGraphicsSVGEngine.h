#pragma once
// The SVG engine: SVG text read into a tree of elements, drawn through the drawing object.
//
// TVKOZRLGraphicsSVGImport reads a document (rtl::TXMLDocument) into TVKOZRLGraphicsSVGElement
// objects, links them by id and class, fits the view box into a target rectangle and walks
// the tree with a drawing object. Elements are plain data holders: the importer's reader
// writes their fields and its renderer reads them (the importer is their friend); everyone
// else sees read-only properties.
//
// Sources by topic: .Elements.cpp (element model), .Reader.cpp (life cycle, load and save,
// the element walk), .Links.cpp (link passes, view rectangle), .PathData.cpp (path data and
// arcs), .Transforms.cpp (transforms, angles, lengths, units), .Styles.cpp (declarations,
// colours, fonts), .Importer.cpp (drawing entry points, fit, bitmap cache, colour settings,
// start-up), .Renderer.cpp (the walk over the tree), .Writer.cpp (drawings written as SVG).
#include <array>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.Retargeted.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "platform/ui/Font.h"
#include "platform/ui/PathData.h"
#include "rtl/BaseTypes.h"
#include "rtl/Collections.h"
#include "rtl/StringList.h"
#include "rtl/Xml.h"

namespace vkozrl {

using rtl::String;

class TVKOZRLGraphicsSVGElement;
class TVKOZRLGraphicsSVGImport;

// ---- Elements (.Elements.cpp) ----

// What an element is; the reader maps the SVG element names onto these.
enum TVKOZRLGraphicsSVGElementType : rtl::Byte {
  etContainer,       // "g"
  etSwitch,          // "switch": yields no element
  etDefs,            // "defs": its children go to the definitions list
  etUse,             // "use": yields no element
  etRect,            // "rect"
  etLine,            // "line"
  etPolyline,        // "polyline"
  etPolygon,         // "polygon"
  etCircle,          // "circle"
  etEllipse,         // "ellipse"
  etPath,            // "path"
  etImage,           // "image"
  etText,            // "text"
  etTextSpan,        // "tspan"
  etTextSpanChild,   // a text node that is not blank
  etTextPath,        // "textPath"
  etClipPath,        // "clipPath"
  etLinearGradient,  // "linearGradient"
  etRadialGradient,  // "radialGradient"
  etStyle,           // one rule of a "style" element's sheet, in the definitions list
  etStop,            // "stop"
  etPattern,         // "pattern"
  etUnknown          // any other name: skipped with its content
};

// parNone only for the exact text "none".
enum TVKOZRLGraphicsSVGElementPreserveAspectRatio : rtl::Byte { parNone, parOther };

// Owns its elements: removing or clearing frees them.
using TVKOZRLGraphicsSVGElementList = rtl::TObjectList<TVKOZRLGraphicsSVGElement>;
// Does not own its elements; for lookups.
using TVKOZRLGraphicsSVGElementClassList = rtl::TList<TVKOZRLGraphicsSVGElement*>;
// Owns its paths.
using TVKOZRLGraphicsSVGElementPathList = rtl::TObjectList<TVKOZRLGraphicsPath>;

// One element of a read document. The text fields named ...Value keep a property as it was
// written; "default" in them means the document does not give it (inherited from the
// ancestors when drawing). The typed field beside each counts only while its Has... test
// holds. Geometry by type: line and linear gradient: (X, Y) start, (Width, Height) end point;
// circle and ellipse: (X, Y) centre, Rx and Ry the radii; radial gradient: CX, CY; every
// other type: x, y, width, height, rx, ry.
// Carries the eight JSON members.
class TVKOZRLGraphicsSVGElement : public rtl::TObject, public TVKOZRLJSONMembers<TVKOZRLGraphicsSVGElement> {
  RTL_CLASS(TVKOZRLGraphicsSVGElement, rtl::TObject)
  friend class TVKOZRLGraphicsSVGImport;

 public:
  ~TVKOZRLGraphicsSVGElement() override;

  // False for "none", "transparent" and "default" (exact case).
  bool HasFillColor() const;
  bool HasStrokeColor() const;
  bool HasStopColor() const;
  // False for "default".
  bool HasStrokeWidth() const;
  bool HasOpacity() const;
  bool HasFillOpacity() const;
  bool HasOffset() const;
  bool HasStopOpacity() const;
  bool HasFontSize() const;
  bool HasPreserveAspectRatio() const;
  // Whether the sub-object exists (made by its Get... on first use), not whether it holds
  // anything.
  bool HasElements() const { return FElements != nullptr; }
  bool HasPaths() const { return FPaths != nullptr; }
  bool HasBitmap() const { return FBitmap != nullptr; }
  bool HasActivePath() const { return GetActivePath() != nullptr; }

  // The child elements in document order; created empty on the first call. Never nil.
  TVKOZRLGraphicsSVGElementList* GetElements();
  // The outlines (one per subpath); created empty on the first call. Never nil.
  TVKOZRLGraphicsSVGElementPathList* GetPaths();
  // The picture of an image element; created empty on the first call. Never nil.
  TVKOZRLBitmap* GetBitmap();
  // The last path of the list, where the reader draws; nil when there is none. Creates nothing.
  TVKOZRLGraphicsPath* GetActivePath() const;
  // All paths joined, built on the first call that finds paths and cached from then on
  // (paths added later are not in it); nil while there is no path list.
  TVKOZRLGraphicsPath* GetCombinedPath();

  const String& ID() const { return FID; }
  const String& ClassRefID() const { return FClassRefID; }
  const String& URLRefID() const { return FURLRefID; }
  const String& HRefID() const { return FHRefID; }
  const String& ClipPathRefID() const { return FClipPathRefID; }
  rtl::Single Opacity() const { return FOpacity; }
  rtl::Single FillOpacity() const { return FFillOpacity; }
  rtl::Single Offset() const { return FOffset; }
  TAlphaColor StopColor() const { return FStopColor; }
  rtl::Single StopOpacity() const { return FStopOpacity; }
  rtl::Single X() const { return FXV; }
  rtl::Single Y() const { return FYV; }
  rtl::Single Width() const { return FWidth; }
  rtl::Single Height() const { return FHeight; }
  rtl::Single Rx() const { return FRx; }
  rtl::Single Ry() const { return FRy; }
  rtl::Single CX() const { return FCX; }
  rtl::Single CY() const { return FCY; }
  // MatrixEmpty when the element has no transform.
  const TVKOZRLGraphicsMatrix& Matrix() const { return FMatrix; }
  const TVKOZRLGraphicsMatrix& GradientMatrix() const { return FGradientMatrix; }
  // "gradientUnits" as written; empty or "objectBoundingBox" means the gradient's coordinates
  // are fractions of the filled element's box (the reader stores 50% as 0.5 there).
  const String& GradientUnits() const { return FGradientUnits; }
  rtl::Single StrokeWidth() const { return FStrokeWidth; }
  // Lower case.
  const String& DisplayValue() const { return FDisplayValue; }
  const String& FillColorValue() const { return FFillColorValue; }
  const String& StrokeColorValue() const { return FStrokeColorValue; }
  const String& StrokeWidthValue() const { return FStrokeWidthValue; }
  const String& OpacityValue() const { return FOpacityValue; }
  const String& FillOpacityValue() const { return FFillOpacityValue; }
  const String& OffsetValue() const { return FOffsetValue; }
  const String& StopColorValue() const { return FStopColorValue; }
  const String& StopOpacityValue() const { return FStopOpacityValue; }
  const String& FontSizeValue() const { return FFontSizeValue; }
  rtl::Single FontSize() const { return FFontSize; }
  const String& FontFamily() const { return FFontFamily; }
  fmx::TFontStyles FontStyle() const { return FFontStyle; }
  const String& Text() const { return FText; }
  TAlphaColor FillColor() const { return FFillColor; }
  TAlphaColor StrokeColor() const { return FStrokeColor; }
  // Nil for top-level elements, children of definitions and style rules.
  TVKOZRLGraphicsSVGElement* Parent() const { return FParent; }
  // The element whose style values stand in for this one's (set by the link passes).
  TVKOZRLGraphicsSVGElement* ClassRef() const { return FClassRef; }
  // The shape that clips this element (set by the link passes).
  TVKOZRLGraphicsSVGElement* ClipPathRef() const { return FClipPathRef; }
  const String& PreserveAspectRatioValue() const { return FPreserveAspectRatioValue; }
  TVKOZRLGraphicsSVGElementPreserveAspectRatio PreserveAspectRatio() const { return FPreserveAspectRatio; }

 protected:
  TVKOZRLGraphicsSVGElement() = default;

 private:
  // Owned sub-objects, made on first use.
  std::unique_ptr<TVKOZRLBitmap> FBitmap;
  std::unique_ptr<TVKOZRLGraphicsPath> FCombinedPath;
  std::unique_ptr<TVKOZRLGraphicsSVGElementPathList> FPaths;
  std::unique_ptr<TVKOZRLGraphicsSVGElementList> FElements;

  TVKOZRLGraphicsSVGElementType FType = etContainer;
  rtl::Single FWidth = 0;
  rtl::Single FXV = 0;
  rtl::Single FYV = 0;
  rtl::Single FHeight = 0;
  rtl::Single FRx = 0;
  rtl::Single FRy = 0;
  TVKOZRLGraphicsMatrix FMatrix;  // MatrixEmpty
  TAlphaColor FFillColor = 0xFF000000;
  TAlphaColor FStrokeColor = 0xFF000000;
  String FFillColorValue = u"default";
  String FStrokeColorValue = u"default";
  TVKOZRLGraphicsSVGElement* FParent = nullptr;
  rtl::Single FStrokeWidth = 1;
  String FStrokeWidthValue = u"default";
  String FOpacityValue = u"default";
  String FOffsetValue = u"default";
  rtl::Single FOffset = 0;
  String FStopColorValue = u"default";
  TAlphaColor FStopColor = 0xFF000000;
  String FStopOpacityValue = u"default";
  rtl::Single FStopOpacity = 1;
  rtl::Single FOpacity = 1;
  String FID;
  String FClassRefID;
  TVKOZRLGraphicsSVGElement* FClassRef = nullptr;
  String FHRefID;
  String FURLRefID;
  TVKOZRLGraphicsSVGElement* FHRefRef = nullptr;
  TVKOZRLGraphicsSVGElement* FPatternRef = nullptr;
  String FClipPathRefID;
  TVKOZRLGraphicsSVGElement* FClipPathRef = nullptr;
  String FFontFamily;
  String FFontSizeValue;
  rtl::Single FFontSize = 0;
  fmx::TFontStyles FFontStyle;
  String FText;
  String FDisplayValue;
  String FPreserveAspectRatioValue = u"default";
  TVKOZRLGraphicsSVGElementPreserveAspectRatio FPreserveAspectRatio = parOther;
  rtl::Single FFR = 0;
  rtl::Single FCX = 0;
  rtl::Single FCY = 0;
  rtl::Single FFX = 0;
  rtl::Single FFY = 0;
  bool FHasCX = false;
  bool FHasCY = false;
  TVKOZRLGraphicsMatrix FGradientMatrix;  // MatrixEmpty
  // Multiplies the fill's alpha when drawing.
  String FFillOpacityValue = u"default";
  rtl::Single FFillOpacity = 1;
  String FGradientUnits;
};

// ---- Transforms, angles, lengths and units (.Transforms.cpp) ----

// The unit suffix of AValue (case-sensitive: "px", "pt", "pc", "mm", "cm", "in", "em",
// "ex", "%") or empty.
String GetUnit(const String& AValue);
// The factor that turns a length in AUnit into user units (px): 1 mm is 10, and cm, in, pt
// and pc follow from it; 1 for px, em, ex, % and anything unknown.
rtl::Single GetUnitFactor(const String& AUnit);
// A length with an optional unit in user units; 0 for an empty text or one whose number does
// not convert. "%" is not divided by 100.
rtl::Single GetRealValue(const String& AValue);
// parNone for exactly "none", parOther for anything else.
TVKOZRLGraphicsSVGElementPreserveAspectRatio GetPreserveAspectRatio(const String& AValue);

// ---- Styles: fonts (.Styles.cpp) ----

// Adds bold/italic for "Bold"/"Italic" in AValue to AStyle and sets AName to the family
// without those words (an "MT" suffix and dashes at the end dropped; from a list, the second
// name). Never raises.
void ParseFont(const String& AValue, String& AName, fmx::TFontStyles& AStyle);

// ---- The importer ----

// The SVG importer behind TVKOZRLSVGImport: reads SVG text into an element tree and draws it
// fitted (stretched) into a rectangle, with the display settings of the base class.
//
// <image> references: data: URIs always load; relative file references only inside the
// folder of the SVG file loaded with LoadFromFile (none after LoadFromText/LoadFromStream);
// absolute paths and http/https only with AllowExternalImages. An image fetched that way
// loads with external images off, so it fetches nothing further.
class TVKOZRLGraphicsSVGImport : public TVKOZRLSVGImport, public TVKOZRLJSONMembers<TVKOZRLGraphicsSVGImport> {
  RTL_CLASS(TVKOZRLGraphicsSVGImport, TVKOZRLSVGImport)

 public:
  // The view rectangle before anything is read (Clear puts it there).
  static constexpr rtl::Single kUnsetLow = 2147483648.0f;
  static constexpr rtl::Single kUnsetHigh = -2147483648.0f;

  ~TVKOZRLGraphicsSVGImport() override;

  // -- Reader (.Reader.cpp) --

  // Whether ElementCount > 0.
  bool HasElements() override;
  // The number of top-level elements (not children, definitions or style rules).
  rtl::Integer ElementCount() override;
  // Empties the lists, drops the XML document, resets the matrices to identity and
  // ViewRect to the unset value; the cached bitmap stays.
  void Clear() override;
  // Clear, then reads AText. Raises rtl::EXMLParseError for malformed XML (the importer is
  // then empty) and lets errors of reading elements through (what was read stays). A root
  // not named "svg" reads nothing and raises nothing.
  void LoadFromText(const String& AText) override;
  // Reads the file; its folder is where relative image references may point. Raises the
  // stream errors for a file that cannot be read, else as LoadFromStream.
  void LoadFromFile(const String& AFile) override;
  // Reads the whole stream from position 0 as UTF-8; as LoadFromText. A stream larger than
  // rtl::TXMLDocument::kMaxInputBytes is refused by its size, before it is read.
  void LoadFromStream(rtl::TStream& AStream) override;
  // Writes the document of the last load; nothing when none is held.
  void SaveToStream(rtl::TStream& AStream) override;
  // Writes what SaveToStream writes through rtl::SaveFileAtomically; raises the stream
  // errors when the file cannot be written (the old file stays).
  void SaveToFile(const String& AFile) override;

  // -- Importer and drawing (.Importer.cpp) --

  // The rendering at AWidth x AHeight (-1, -1: the view box's size), owned by the importer
  // until the next call; nil when there are no elements, an empty bitmap when the view box
  // is unset or empty.
  fmx::TBitmap* GenerateBitmap(rtl::Single AWidth, rtl::Single AHeight) override;
  // Draws the document stretched into ARect through a new drawing object on ACanvas, offset
  // by whole view-box units. Draws nothing for no elements or an empty view box.
  void Draw(fmx::TCanvas* ACanvas, const TRectF& ARect, bool ANative) override;
  // Draws the document stretched into ARect through AGraphics, or through a new drawing
  // object on its canvas with ARecreateGraphics. False when nothing was drawn (no elements,
  // empty view box, zero scale); errors of the drawing object propagate.
  bool Draw(TVKOZRLGraphics* AGraphics, const TRectF& ARect, bool ANative, bool ARecreateGraphics) override;

  // Off by default: absolute file paths and http/https in <image> are refused.
  bool AllowExternalImages() const { return FAllowExternalImages; }
  void SetAllowExternalImages(bool Value) { FAllowExternalImages = Value; }

 protected:
  TVKOZRLGraphicsSVGImport() = default;
  // Makes the lists, then Clear.
  void Create() override;

  // The internal operations below are protected so that tests reach them through a
  // descendant; no descendant is expected to change them.

  // -- Reader: the element walk (.Reader.cpp) --

  // Reads the child nodes of ANode into AList; AUpdateViewRect lets drawn children grow
  // ViewRect. Errors of image loads and of reading values propagate.
  void ReadNode(TVKOZRLGraphicsSVGElementList* AList, const rtl::TXMLNode* ANode, bool AUpdateViewRect,
                TVKOZRLGraphicsSVGElement* AParent);
  // Exact, case-sensitive; etUnknown for any other name.
  static TVKOZRLGraphicsSVGElementType NameToElementType(const String& AName);
  // The node's value as text; empty for nil.
  static String NodeToString(const rtl::TXMLNode* ANode);
  static String NodeToString(const rtl::TXMLAttribute* AAttribute);
  // AValue := the attribute's text when it exists; unchanged otherwise.
  static void ParseString(const rtl::TXMLNode* ANode, const String& AName, String& AValue);
  // AValue := GetRealValue of the attribute when it exists; unchanged otherwise.
  static void ParseLength(const rtl::TXMLNode* ANode, const String& AName, rtl::Single& AValue);
  // True with AValue the Base64 text when the attribute is a ";base64," data URI.
  static bool ParseImage(const rtl::TXMLNode* ANode, const String& AName, String& AValue);
  // Loads the picture of an image element under the reference rules of the class comment.
  void ReadImage(TVKOZRLGraphicsSVGElement* AElement, const rtl::TXMLNode* ANode);
  // The point list of a polyline or polygon; an odd count of numbers gives no path.
  void ReadPoints(TVKOZRLGraphicsSVGElement* AElement, const rtl::TXMLNode* ANode, bool AUpdateViewRect);
  // The rules of a "style" element's sheet, appended to the definitions list.
  void ReadStyleSheet(const rtl::TXMLNode* ANode);
  // The declaration list of a node: its presentation attributes, then its style attribute,
  // so that a style declaration wins over the attribute of the same name.
  static String DeclarationsOf(const rtl::TXMLNode* ANode);
  // "gradientUnits"; in box units (absent or "objectBoundingBox") a percentage becomes a
  // fraction of the box.
  static void ReadGradientUnits(TVKOZRLGraphicsSVGElement* AElement, const rtl::TXMLNode* ANode);
  // Grows ViewRect by the bounds of AElement's paths, each moved by AElement's own transform.
  void UpdatePathViewRect(TVKOZRLGraphicsSVGElement* AElement);
  // The text of a text node or of a "text" element with one text child; else the children.
  void ReadText(TVKOZRLGraphicsSVGElement* AElement, const rtl::TXMLNode* ANode);
  // What the reader made, for descendants (the tests) to look at: the lists and the fields
  // that have no property.
  const TVKOZRLGraphicsSVGElementList& ElementList() const { return *FElementList; }
  const TVKOZRLGraphicsSVGElementList& DefsList() const { return *FDefsList; }
  static TVKOZRLGraphicsSVGElementType TypeOf(const TVKOZRLGraphicsSVGElement* AElement) { return AElement->FType; }
  static TVKOZRLGraphicsSVGElement* PatternRefOf(const TVKOZRLGraphicsSVGElement* AElement) {
    return AElement->FPatternRef;
  }
  static TVKOZRLGraphicsSVGElement* HRefRefOf(const TVKOZRLGraphicsSVGElement* AElement) { return AElement->FHRefRef; }

  // -- Reader: element links and view rectangle (.Links.cpp) --

  // Grows ViewRect by ARect moved by the transforms of AElement's group and text ancestors.
  void UpdateViewRect(TVKOZRLGraphicsSVGElement* AElement, const TRectF& ARect);
  // Class rules, clip paths and gradients of AList (the definitions) linked into AClassList.
  // Raises the list's index error for a referenced definition with an empty child list.
  void LinkClasses(const TVKOZRLGraphicsSVGElementClassList& AClassList, TVKOZRLGraphicsSVGElementList& AList);
  // Every element of the drawing tree under AList whose paint url names a pattern or
  // gradient gets it as pattern reference.
  void LinkPatterns(const TVKOZRLGraphicsSVGElementClassList& APatternList, TVKOZRLGraphicsSVGElementList& AList);
  // Gradients of AList2 that name one of AList1 by href get it as template.
  static void LinkPatternHRef(const TVKOZRLGraphicsSVGElementClassList& AList1,
                              const TVKOZRLGraphicsSVGElementClassList& AList2);

  // -- Path data and elliptical arcs (.PathData.cpp) --

  // The letters that start a command.
  static constexpr std::array<rtl::Char, 20> IDs{u'M', u'm', u'L', u'l', u'H', u'h', u'V', u'v', u'C', u'c',
                                                 u'S', u's', u'Q', u'q', u'T', u't', u'A', u'a', u'Z', u'z'};
  // Draws the "d" text into AElement's paths. Malformed data draws up to the error and
  // raises nothing.
  void ReadPathData(TVKOZRLGraphicsSVGElement* AElement, const String& AData);
  // The tokens of path data: per command its letter, then its numbers. Never nil.
  static std::unique_ptr<rtl::TStringList> SplitPath(const String& AText);
  // ACommand followed by the number tokens of AValues, the letter repeated per command set.
  static std::unique_ptr<rtl::TStringList> ProcessValues(rtl::Char ACommand, const String& AValues);
  // Inserts the repeated command letters into AList.
  static void FixCurve(rtl::Char ACommand, rtl::TStrings& AList);
  // 0-based index of the first of AChars in AText[AStart, min(AStart + ACount, length)); -1
  // when there is none.
  static rtl::Integer IndexOfAny(const String& AText, std::span<const rtl::Char> AChars, rtl::Integer AStart,
                                 rtl::Integer ACount);
  // Appends the elliptical arc from (AX0, AY0) to (AX, AY) as cubic curves (at most a quarter
  // turn each); a line when a radius is 0; nothing when the ends coincide. AElement is unused.
  static void AddArc(TVKOZRLGraphicsSVGElement* AElement, TVKOZRLGraphicsPath* APath, rtl::Single AX0, rtl::Single AX,
                     rtl::Single AY0, rtl::Single AY, rtl::Single ARx, rtl::Single ARy, rtl::Single AAngle,
                     rtl::Integer ALargeArc, rtl::Integer ASweep);
  // The angle from u to v in [0, 2 pi).
  static rtl::Single CalculateVectorAngle(rtl::Single AUX, rtl::Single AUY, rtl::Single AVX, rtl::Single AVY);

  // -- Transforms (.Transforms.cpp) --

  // AMatrix := the transform list of attribute AName, the functions applied to points in
  // SVG 1.1 order (the rightmost first); MatrixEmpty when the attribute is absent, identity
  // when it is empty. Never raises: what does not read stays identity.
  static void ParseTransform(const rtl::TXMLNode* ANode, const String& AName, TVKOZRLGraphicsMatrix& AMatrix);
  // The functions of one list item, from their argument text; identity for a wrong count.
  static TVKOZRLGraphicsMatrix ParseMatrix(const String& AText);
  static TVKOZRLGraphicsMatrix ParseTranslate(const String& AText);
  static TVKOZRLGraphicsMatrix ParseScale(const String& AText);
  // About (0, 0), or about the centre given as second and third items.
  static TVKOZRLGraphicsMatrix ParseRotation(const String& AText);
  static TVKOZRLGraphicsMatrix ParseSkewX(const String& AText);
  static TVKOZRLGraphicsMatrix ParseSkewY(const String& AText);
  // Radians from "deg", "grad", "rad" or plain degrees; 0 for what does not convert.
  static rtl::Single ParseAngle(const String& AText);

  // -- Styles: declarations and colours (.Styles.cpp) --

  // Applies the ";"-separated declarations of AValue to AElement in order; unknown names
  // and declarations without ":" are ignored. A "class" adds the element to the class list.
  void ParseStyleValues(TVKOZRLGraphicsSVGElement* AElement, const String& AValue);
  // The colour of an rgb()/rgba() text, alpha applied; AAlpha gets the alpha (255 when none
  // is given). 0 for a text that does not read.
  static TAlphaColor ParseRGB(const String& AValue, rtl::Integer& AAlpha);
  // The colour of an hsl()/hsla() text, as ParseRGB.
  static TAlphaColor ParseHSL(const String& AValue, rtl::Integer& AAlpha);
  // Every character a decimal digit (an empty text counts).
  static bool IsDecimal(const String& AText);
  // Every character a hexadecimal digit.
  static bool IsHex(const String& AText);
  // One rgb() component (a trailing "%" scales 0..100 to 0..255); -1 when invalid.
  static rtl::Integer DecodeToInt(const String& AText);

  // -- Importer: fit and colour settings (.Importer.cpp) --

  // Computes FMatrix and the scales that fit ViewRect into ARect; AWholeOffsets rounds the
  // offset down to whole view-box units. False when nothing is to be drawn.
  bool FitViewRect(const TRectF& ARect, bool AWholeOffsets, rtl::Single& ASX, rtl::Single& ASY);
  // Each colour channel times the tint's over 255 (integer division); alpha kept.
  static TAlphaColor ApplyTintColor(TAlphaColor AColor, TAlphaColor ATintColor);
  // Grey 0.6 G + 0.3 R + 0.1 B, rounded half to even; alpha kept.
  static TAlphaColor ConvertColorToGray(TAlphaColor AColor);

  // -- Renderer (.Renderer.cpp) --

  // Draws AElements in order through AGraphics; ASX scales stroke widths. Text in a font size
  // that fmx::TFont refuses is left out; errors of the drawing object propagate.
  void InternalDraw(TVKOZRLGraphicsSVGElementList& AElements, TVKOZRLGraphics* AGraphics, rtl::Single ASX,
                    rtl::Single ASY);
  // AElement's transform followed by those of its group and text ancestors.
  static TVKOZRLGraphicsMatrix GetMatrix(const TVKOZRLGraphicsSVGElement* AElement);
  // The outline of AElement by its type (rect, line, circle, ellipse, or the combined path),
  // untransformed; empty for other types. Never nil.
  static std::unique_ptr<TVKOZRLGraphicsPath> ShapePath(TVKOZRLGraphicsSVGElement* AElement);
  // AGraphics' fill from AElement's paint reference, else from AStyleElement's nearest fill.
  // AMatrix is AElement's device transform (for gradient boxes).
  void ApplyFillColor(TVKOZRLGraphics* AGraphics, TVKOZRLGraphicsSVGElement* AStyleElement,
                      TVKOZRLGraphicsSVGElement* AElement, const TVKOZRLGraphicsMatrix& AMatrix);
  // AGradient's stops as fill items, bounded (BoundedGradientItems); made once per gradient
  // in a drawing pass, so that elements sharing a gradient of many stops cost little each.
  const std::vector<TVKOZRLGraphicsFillGradientItem>& GradientItemsOf(TVKOZRLGraphicsSVGElement& AGradient);
  void ApplyStrokeColor(TVKOZRLGraphics* AGraphics, TVKOZRLGraphicsSVGElement* AStyleElement);
  void ApplyStrokeWidth(TVKOZRLGraphics* AGraphics, TVKOZRLGraphicsSVGElement* AStyleElement, rtl::Single ASX);
  // Fill.Opacity additionally times the nearest fill-opacity.
  void ApplyOpacity(TVKOZRLGraphics* AGraphics, TVKOZRLGraphicsSVGElement* AStyleElement);
  // A solid document colour under the settings: grey, else tinted, else ACustomColor when
  // set, else AColor.
  TAlphaColor DisplayColor(TAlphaColor AColor, TAlphaColor ACustomColor) const;
  // Degrees in [0, 360) of P2 - P1 (y down: 90 points down).
  static double AngleOfLine(const TPointF& P1, const TPointF& P2);

 private:
  std::unique_ptr<rtl::TXMLDocument> FXML;
  std::unique_ptr<TVKOZRLGraphicsSVGElementClassList> FElementClassList;
  std::unique_ptr<TVKOZRLGraphicsSVGElementClassList> FElementPatternList;
  std::unique_ptr<TVKOZRLGraphicsSVGElementClassList> FElementClipPathList;
  std::unique_ptr<TVKOZRLGraphicsSVGElementList> FElementList;
  std::unique_ptr<TVKOZRLGraphicsSVGElementList> FDefsList;
  std::unique_ptr<TVKOZRLBitmap> FCachedBitmap;
  // GradientItemsOf's items during a drawing pass (empty outside one).
  using TGradientItemsCache =
      std::unordered_map<const TVKOZRLGraphicsSVGElement*, std::vector<TVKOZRLGraphicsFillGradientItem>>;
  TGradientItemsCache FGradientItems;
  TVKOZRLGraphicsMatrix FMatrix = MatrixIdentity();
  TVKOZRLGraphicsMatrix FTextMatrix = MatrixIdentity();
  // Where relative image references may point; empty unless loaded from a file.
  String FBaseFolder;
  bool FAllowExternalImages = false;
};

// ---- The writer (.Writer.cpp) ----

// A drawing object that writes what it is asked to draw as SVG text instead of painting it:
// lines, rectangles (rounded ones too), ellipses, polygons, polylines, paths, arcs, focus
// outlines and plain texts, one element per line, each with the fill and stroke in force.
// Clips, states, transformations, bitmaps, HTML text, opacity, gradients and dash styles are
// not written. A shape is written when it paints: a fill when its Color and Kind are not 0, a
// stroke when its Color and Kind are not 0 and its width is above 0. A shape or text with a
// number that is not finite is left out, and texts lose the characters XML does not allow.
// Make it with rtl::New<TVKOZRLGraphicsSVGEngine>(AWidth, AHeight); the general back end
// must be installed.
class TVKOZRLGraphicsSVGEngine : public TVKOZRLRetargetedGraphics {
  RTL_CLASS(TVKOZRLGraphicsSVGEngine, TVKOZRLRetargetedGraphics)

 public:
  ~TVKOZRLGraphicsSVGEngine() override;

  // The opening svg line with the view box (0 0 width height; left out when the size is not
  // finite or negative), and the closing one. The hidden canvas gets no scene.
  void BeginScene() override;
  void EndScene() override;

  // Every line written so far, each followed by a line feed; several scenes follow each other.
  String Build() const;
  // fill="#RRGGBB" of the fill's colour; stroke="#RRGGBB" stroke-width="w" of the stroke.
  String GenerateFill() const;
  String GenerateStroke() const;

 protected:
  TVKOZRLGraphicsSVGEngine() = default;
  using inherited::Create;
  // A view box of AWidth x AHeight.
  virtual void Create(rtl::Single AWidth, rtl::Single AHeight);

  // Elements: the line, the whole rectangle (the sides are ignored), the ellipse.
  void WriteLine(const TPointF& AFromPoint, const TPointF& AToPoint) override;
  void WriteRectangle(double ALeft, double ATop, double ARight, double ABottom, TVKOZRLGraphicsSides ASides) override;
  void WriteEllipse(double ALeft, double ATop, double ARight, double ABottom) override;
  // Paths: the rounded rectangle; a polygon closed; a polyline open, filled as the drawing
  // object fills it; a path in the polygon and polyline modes as its figures flattened
  // (0.25), each closed or left open, in the path mode as built, curves included; an arc's
  // fill as the pie slice, its stroke along the arc.
  void WriteRoundRectangle(double ALeft, double ATop, double ARight, double ABottom, rtl::Single ARounding,
                           TVKOZRLGraphicsCorners ACorners) override;
  void WritePolygon(const TVKOZRLGraphicsPathPolygon& APolygon) override;
  void WritePolyline(const TVKOZRLGraphicsPathPolygon& APolyline) override;
  void WritePath(const TVKOZRLGraphicsPath& APath, TVKOZRLGraphicsPathDrawMode APathMode) override;
  void WriteArc(const TPointF& ACenter, const TPointF& ARadius, rtl::Single AStartAngle,
                rtl::Single ASweepAngle) override;
  // Focus outlines: dots and gaps as long as the stroke's width (1 for 0 or below) in AColor.
  void WriteFocusRectangle(double ALeft, double ATop, double ARight, double ABottom, TAlphaColor AColor) override;
  void WriteFocusPath(const TVKOZRLGraphicsPath& APath, TAlphaColor AColor) override;
  // Plain text as one text element placed by the alignments (angle and wrapping are not
  // written); HTML is not written.
  void WriteText(const TRectF& ARect, const rtl::String& AText, bool AHTML, bool AWordWrapping,
                 TVKOZRLGraphicsTextAlign AHorizontalAlign, TVKOZRLGraphicsTextAlign AVerticalAlign,
                 rtl::Single AAngle) override;

 private:
  bool FillWritten() const;
  bool StrokeWritten() const;
  // The paint attributes, each after a blank: the fill when AFill and it is written, else
  // fill="none"; then the stroke when AStroke and it is written.
  String PaintText(bool AFill, bool AStroke) const;
  // One element line of the attributes and APaint; nothing when a number is not finite.
  void AddElement(const char16_t* AName, std::initializer_list<std::pair<const char16_t*, double>> ANumbers,
                  const String& APaint);
  // One path element of the figures; nothing when they are empty or a point is not finite.
  void AddPath(const std::vector<fmx::TPathData>& AFigures, const String& APaint);
  // The figures dotted in AColor; nothing for the colour 0 or a width that is not finite.
  void AddDottedPath(const std::vector<fmx::TPathData>& AFigures, TAlphaColor AColor);
  void AddLine(const String& ALine);

  std::unique_ptr<rtl::TStringList> FSVG;
  rtl::Single FWidth = 0, FHeight = 0;
};

// Start-up and shut-down of the module (.Importer.cpp). The module starts itself when the
// program starts (one initialization, never undone), so library bitmaps read SVG with no
// call; callers may still call the pair, which only counts. The first initialization
// registers TVKOZRLGraphicsSVGImport with SetSVGImportClass; the finalization that brings
// the count back to zero restores the class it replaced.
void InitializeVKOZRLGraphicsSVGEngine();
void FinalizeVKOZRLGraphicsSVGEngine();

}  // namespace vkozrl
