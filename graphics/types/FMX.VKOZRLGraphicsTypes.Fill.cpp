// Fill and stroke: settings with an update bracket, bounded gradient items, the texture
// factory, published properties and the type descriptions of their enumerations.
#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"

#include <algorithm>
#include <optional>

namespace vkozrl {

using rtl::Single;
using rtl::TPublisher;
using rtl::TTypeInfo;

// --- Type descriptions

const TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLGraphicsFillKind>) {
  // The function-local static is built on the first call and lives to program end. Every call
  // therefore returns the same pointer.
  static const TTypeInfo info =
      TTypeInfo::Enumeration(u"TVKOZRLGraphicsFillKind", {u"gfkNone", u"gfkSolid", u"gfkGradient", u"gfkTexture"});
  return &info;
}

const TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLGraphicsTextAlign>) {
  static const TTypeInfo info =
      TTypeInfo::Enumeration(u"TVKOZRLGraphicsTextAlign", {u"gtaCenter", u"gtaLeading", u"gtaTrailing"});
  return &info;
}

const TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLGraphicsStrokeKind>) {
  static const TTypeInfo info = TTypeInfo::Enumeration(
      u"TVKOZRLGraphicsStrokeKind", {u"gskNone", u"gskSolid", u"gskDash", u"gskDot", u"gskDashDot", u"gskDashDotDot"});
  return &info;
}

const TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLGraphicsTextureMode>) {
  static const TTypeInfo info = TTypeInfo::Enumeration(
      u"TVKOZRLGraphicsTextureMode", {u"gtmOriginal", u"gtmFit", u"gtmStretch", u"gtmCenter", u"gtmTile"});
  return &info;
}

const TTypeInfo* RttiTypeOf(std::type_identity<TVKOZRLGraphicsFillOrientation>) {
  static const TTypeInfo info =
      TTypeInfo::Enumeration(u"TVKOZRLGraphicsFillOrientation", {u"gfoHorizontal", u"gfoVertical", u"gfoCustom"});
  return &info;
}

// Colour properties are described as an integer kind named TAlphaColor. No enumeration names are
// attached.
const TTypeInfo* AlphaColorTypeInfo() {
  static const TTypeInfo info(rtl::tkInteger, u"TAlphaColor");
  return &info;
}

// --- Texture factory

namespace {

// Made on first use: a module start-up may install a factory before this file's own
// globals are constructed.
rtl::TServiceSlot<TVKOZRLTextureFactory>& TextureFactory() {
  // The slot is a function-local static, so it is constructed on its first use whatever the
  // start-up order.
  static rtl::TServiceSlot<TVKOZRLTextureFactory> slot;
  return slot;
}

}  // namespace

// The caller owns the result. A missing factory, or a factory that returns null, both fall back to
// a default-constructed bitmap.
std::unique_ptr<fmx::TBitmap> CreateTexture() {
  const TVKOZRLTextureFactory factory = TextureFactory().Get();
  std::unique_ptr<fmx::TBitmap> texture(factory ? factory() : nullptr);
  if (!texture) texture = std::make_unique<fmx::TBitmap>();
  return texture;
}

// This replaces the slot's factory for later CreateTexture calls and returns the value given back
// by the slot's Exchange.
TVKOZRLTextureFactory SetTextureFactory(TVKOZRLTextureFactory AFactory) {
  return TextureFactory().Exchange(std::move(AFactory));
}

// --- Gradient items

std::vector<TVKOZRLGraphicsFillGradientItem> BoundedGradientItems(
    const std::vector<TVKOZRLGraphicsFillGradientItem>& AItems) {
  // Lists at or under the limit come back as an unchanged copy. Only longer lists are thinned
  // below.
  if (AItems.size() <= kMaxGradientItems) return AItems;
  // The range 0 to 1 is cut into kMaxGradientItems / 2 equal spans. Each span keeps at most its
  // lowest and highest item, so the result never has more than kMaxGradientItems entries.
  constexpr std::size_t kSpans = kMaxGradientItems / 2;
  struct TSpan {
    std::optional<TVKOZRLGraphicsFillGradientItem> First, Last;
  };
  std::vector<TSpan> spans(kSpans);
  for (TVKOZRLGraphicsFillGradientItem item : AItems) {
    // NaN counts as 0.
    item.Position = item.Position > 0 ? std::min(item.Position, 1.0f) : 0.0f;
    // For example, with four spans, position 0.3 gives 0.3 × 4 = 1.2, which truncates to span 1.
    // Position 1.0 gives 4, which min pulls back to the last span, 3.
    TSpan& span = spans[std::min(kSpans - 1, std::size_t(double(item.Position) * kSpans))];
    // The strict < means that among items tied for lowest position, the earliest in input order is
    // kept.
    if (!span.First || item.Position < span.First->Position) span.First = item;
    // The >= means that among items tied for highest position, the latest in input order is kept.
    if (!span.Last || item.Position >= span.Last->Position) span.Last = item;
  }
  std::vector<TVKOZRLGraphicsFillGradientItem> bounded;
  for (const TSpan& span : spans) {
    if (!span.First) continue;
    bounded.push_back(*span.First);
    // A span holding one item has First equal to Last, so that item is emitted once. Spans are
    // walked in order, so the output rises by position.
    if (*span.Last != *span.First) bounded.push_back(*span.Last);
  }
  return bounded;
}

// --- Change notification

void TVKOZRLGraphicsPersistent::Changed() {
  // While an update bracket is open, changes are held back. EndUpdate reports one change when
  // FUpdate.End() returns true.
  if (!FUpdate.Updating()) DoChange();
}

void TVKOZRLGraphicsPersistent::DoChange() {
  // An unset handler makes this a no-op. The handler gets this object as the sender.
  if (FOnChanged) FOnChanged(this);
}

// DoChange runs whenever End() returns true, even if no field changed inside the bracket.
void TVKOZRLGraphicsPersistent::EndUpdate() {
  if (FUpdate.End()) DoChange();
}

// --- Fill

TVKOZRLCustomGraphicsFill::~TVKOZRLCustomGraphicsFill() = default;

// The default fill is solid, fully opaque white.
void TVKOZRLCustomGraphicsFill::Create() { Create(gfkSolid, 0xFFFFFFFF); }

void TVKOZRLCustomGraphicsFill::Create(TVKOZRLGraphicsFillKind AKind, TAlphaColor AColor, TAlphaColor AColorTo,
                                       TAlphaColor AColorMirror, TAlphaColor AColorMirrorTo) {
  inherited::Create();
  FKind = AKind;
  FColor = AColor;
  FColorTo = AColorTo;
  FColorMirror = AColorMirror;
  FColorMirrorTo = AColorMirrorTo;
  // The texture comes from the installed factory, or is a plain bitmap if there is none.
  FTexture = CreateTexture();
  // Edits to the texture are routed into Changed, so they notify this fill's owner and obey its
  // update bracket.
  FTexture->SetOnChange([this](rtl::TObject*) { Changed(); });
}

void TVKOZRLCustomGraphicsFill::Assign(rtl::TPersistent* Source) {
  auto* fill = rtl::AsOrNil<TVKOZRLCustomGraphicsFill>(Source);
  // A non-null source that is not a fill goes to the base Assign. A null source falls through and
  // clears only the texture.
  if (Source && !fill) {
    inherited::Assign(Source);
    return;
  }
  // Copying many fields plus the texture inside one bracket keeps the texture's own change events
  // from each being reported.
  BeginUpdate();
  if (fill) {
    FKind = fill->FKind;
    FColor = fill->FColor;
    FColorTo = fill->FColorTo;
    FColorMirror = fill->FColorMirror;
    FColorMirrorTo = fill->FColorMirrorTo;
    FOpacity = fill->FOpacity;
    FOrientation = fill->FOrientation;
    FTextureMode = fill->FTextureMode;
    FGradientType = fill->FGradientType;
    FGradientMode = fill->FGradientMode;
    FGradientAngle = fill->FGradientAngle;
    FGradientCenterPoint = fill->FGradientCenterPoint;
    FGradientItems = fill->FGradientItems;
    FTexture->Assign(fill->FTexture.get());
  } else {
    // A null source leaves kind, colours and gradient settings as they were. Only the texture is
    // given nullptr.
    FTexture->Assign(nullptr);
  }
  EndUpdate();
}

void TVKOZRLCustomGraphicsFill::SetKind(TVKOZRLGraphicsFillKind Value) { Update(FKind, Value); }
void TVKOZRLCustomGraphicsFill::SetColor(TAlphaColor Value) { Update(FColor, Value); }
void TVKOZRLCustomGraphicsFill::SetColorTo(TAlphaColor Value) { Update(FColorTo, Value); }
void TVKOZRLCustomGraphicsFill::SetColorMirror(TAlphaColor Value) { Update(FColorMirror, Value); }
void TVKOZRLCustomGraphicsFill::SetColorMirrorTo(TAlphaColor Value) { Update(FColorMirrorTo, Value); }
void TVKOZRLCustomGraphicsFill::SetOpacity(Single Value) { Update(FOpacity, Value); }
void TVKOZRLCustomGraphicsFill::SetOrientation(TVKOZRLGraphicsFillOrientation Value) { Update(FOrientation, Value); }
// The fill keeps its own bitmap and hands AValue to that bitmap's Assign instead of storing the
// pointer. Any notification arrives through the texture hook set in Create.
void TVKOZRLCustomGraphicsFill::SetTexture(fmx::TBitmap* AValue) { FTexture->Assign(AValue); }
void TVKOZRLCustomGraphicsFill::SetTextureMode(TVKOZRLGraphicsTextureMode Value) { Update(FTextureMode, Value); }
void TVKOZRLCustomGraphicsFill::SetGradientType(TVKOZRLGraphicsFillGradientType Value) { Update(FGradientType, Value); }
void TVKOZRLCustomGraphicsFill::SetGradientMode(TVKOZRLGraphicsFillGradientMode Value) { Update(FGradientMode, Value); }
void TVKOZRLCustomGraphicsFill::SetGradientAngle(Single Value) { Update(FGradientAngle, Value); }
void TVKOZRLCustomGraphicsFill::SetGradientCenterPoint(const TPointF& Value) { Update(FGradientCenterPoint, Value); }

void TVKOZRLCustomGraphicsFill::ClearGradientItems() {
  // Clearing an already empty list sends no change notification.
  if (FGradientItems.empty()) return;
  FGradientItems.clear();
  Changed();
}

void TVKOZRLCustomGraphicsFill::AddGradientItem(TAlphaColor AColor, Single APosition, Single AOpacity) {
  // Items are appended as given, with no position clamping or count limit. BoundedGradientItems is
  // not applied here.
  FGradientItems.push_back({AColor, APosition, AOpacity});
  Changed();
}

// Only colours, kind, opacity, orientation, texture and OnChanged are published. The gradient
// type, mode, angle, centre point and items are not among them.
void TVKOZRLGraphicsFill::PublishProperties(TPublisher<TVKOZRLGraphicsFill>& P) {
  using T = TVKOZRLGraphicsFill;
  // The colour properties are described with AlphaColorTypeInfo, so they are seen as integers
  // named TAlphaColor.
  P.Property(u"Color", &T::Color, &T::SetColor, AlphaColorTypeInfo());
  P.Property(u"ColorMirror", &T::ColorMirror, &T::SetColorMirror, AlphaColorTypeInfo());
  P.Property(u"ColorMirrorTo", &T::ColorMirrorTo, &T::SetColorMirrorTo, AlphaColorTypeInfo());
  P.Property(u"ColorTo", &T::ColorTo, &T::SetColorTo, AlphaColorTypeInfo());
  P.Property(u"Kind", &T::Kind, &T::SetKind);
  // OnChanged is registered with its event type only, without a getter or setter.
  P.Property(u"OnChanged", rtl::TypeInfo<rtl::TNotifyEvent>());
  P.Property(u"Opacity", &T::Opacity, &T::SetOpacity).Default(1.0);
  P.Property(u"Orientation", &T::Orientation, &T::SetOrientation);
  P.Property(u"Texture", &T::Texture, &T::SetTexture);
  P.Property(u"TextureMode", &T::TextureMode, &T::SetTextureMode);
}

// --- Stroke

void TVKOZRLCustomGraphicsStroke::Create() { Create(gskSolid, 0xFF808080); }

// The base Create runs before the kind and colour are set. The other stroke fields are not set
// here.
void TVKOZRLCustomGraphicsStroke::Create(TVKOZRLGraphicsStrokeKind AKind, TAlphaColor AColor) {
  inherited::Create();
  FKind = AKind;
  FColor = AColor;
}

void TVKOZRLCustomGraphicsStroke::Assign(rtl::TPersistent* Source) {
  // A null source is ignored. By contrast, the fill's Assign resets its texture when given null.
  if (!Source) return;
  auto* stroke = rtl::AsOrNil<TVKOZRLCustomGraphicsStroke>(Source);
  if (!stroke) {
    inherited::Assign(Source);
    return;
  }
  // All four fields are copied inside one bracket, so listeners see a single change at EndUpdate.
  BeginUpdate();
  FKind = stroke->FKind;
  FColor = stroke->FColor;
  FWidth = stroke->FWidth;
  FOpacity = stroke->FOpacity;
  EndUpdate();
}

void TVKOZRLCustomGraphicsStroke::SetKind(TVKOZRLGraphicsStrokeKind Value) { Update(FKind, Value); }
void TVKOZRLCustomGraphicsStroke::SetColor(TAlphaColor Value) { Update(FColor, Value); }
void TVKOZRLCustomGraphicsStroke::SetWidth(Single Value) { Update(FWidth, Value); }
void TVKOZRLCustomGraphicsStroke::SetOpacity(Single Value) { Update(FOpacity, Value); }

// Stroke properties are registered in name order, with Opacity marked as defaulting to 1.0.
void TVKOZRLGraphicsStroke::PublishProperties(TPublisher<TVKOZRLGraphicsStroke>& P) {
  using T = TVKOZRLGraphicsStroke;
  P.Property(u"Color", &T::Color, &T::SetColor, AlphaColorTypeInfo());
  P.Property(u"Kind", &T::Kind, &T::SetKind);
  P.Property(u"OnChanged", rtl::TypeInfo<rtl::TNotifyEvent>());
  P.Property(u"Opacity", &T::Opacity, &T::SetOpacity).Default(1.0);
  P.Property(u"Width", &T::Width, &T::SetWidth);
}

// --- Saved state

TVKOZRLGraphicsSaveState::TVKOZRLGraphicsSaveState()
    : FFill(rtl::New<TVKOZRLGraphicsFill>()),
      FStroke(rtl::New<TVKOZRLGraphicsStroke>()),
      FFont(rtl::New<TVKOZRLGraphicsFont>()) {}

TVKOZRLGraphicsSaveState::~TVKOZRLGraphicsSaveState() = default;

}  // namespace vkozrl
