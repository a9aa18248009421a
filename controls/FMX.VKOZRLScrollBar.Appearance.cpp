/*
 * Keeps the look of a custom-drawn scroll bar: a fill and a stroke for each element (thumb, scroll
 * buttons and thumb buttons in their normal, hover and down states), the button sizes, a
 * fixed-thumb switch and the arrow colour. Each setting change and each change of an owned fill or
 * stroke goes to Changed, which passes it to the owning bar when there is one. The published
 * property names and the initial colours come from one table indexed by element.
 */
#include "controls/FMX.VKOZRLScrollBar.h"
#include "foundation/FMX.VKOZRLUtils.h"

namespace vkozrl {
namespace {

// One row per element: its two published property names and the colours its fill and stroke start
// with.
struct TElementDefaults {
  const char16_t* FillName;
  const char16_t* StrokeName;
  TAlphaColor Fill;
  TAlphaColor Stroke;
};

// Indexed by TVKOZRLScrollBarElement.
const TElementDefaults* ElementDefaults() {
  // The colours are computed on every call, but the static table below is built only on the first
  // call; later calls return that same table.
  const TAlphaColor face = MakeGraphicsColor(225, 225, 225, 255);
  const TAlphaColor hover = MakeGraphicsColor(229, 241, 251, 255);
  // The pressed colour is derived from the hover colour, darkened by 40.
  const TAlphaColor down = Darker(hover, 40);
  const TAlphaColor line = Darker(0xFFA9A9A9, 40);
  const TAlphaColor active = MakeGraphicsColor(60, 127, 177, 255);
  // Rows must follow the order of TVKOZRLScrollBarElement. Reordering them would swap the names
  // and colours between elements.
  static const TElementDefaults defaults[kScrollBarElementCount] = {
      {u"ThumbFill", u"ThumbStroke", face, line},
      {u"ScrollButtonLeftFill", u"ScrollButtonLeftStroke", face, line},
      {u"ScrollButtonRightFill", u"ScrollButtonRightStroke", face, line},
      {u"ScrollButtonLeftHoverFill", u"ScrollButtonLeftHoverStroke", hover, active},
      {u"ScrollButtonRightHoverFill", u"ScrollButtonRightHoverStroke", hover, active},
      {u"ScrollButtonLeftDownFill", u"ScrollButtonLeftDownStroke", down, active},
      {u"ScrollButtonRightDownFill", u"ScrollButtonRightDownStroke", down, active},
      {u"ThumbButtonLeftFill", u"ThumbButtonLeftStroke", face, line},
      {u"ThumbButtonRightFill", u"ThumbButtonRightStroke", face, line},
      {u"ThumbButtonLeftHoverFill", u"ThumbButtonLeftHoverStroke", hover, active},
      {u"ThumbButtonRightHoverFill", u"ThumbButtonRightHoverStroke", hover, active},
      {u"ThumbButtonLeftDownFill", u"ThumbButtonLeftDownStroke", down, active},
      {u"ThumbButtonRightDownFill", u"ThumbButtonRightDownStroke", down, active},
  };
  return defaults;
}

bool IsDefaultButtonSize(rtl::Single ASize) {
  // An exact comparison, so any size that differs from the default, however slightly, is stored.
  return double(ASize) == double(TVKOZRLScrollBarAppearance::kDefaultButtonSize);
}

}  // namespace

void TVKOZRLScrollBarAppearance::PublishProperties(rtl::TPublisher<TVKOZRLScrollBarAppearance>& P) {
  using T = TVKOZRLScrollBarAppearance;
  // All fill properties are published first, then all strokes; each lambda captures its element by
  // value.
  for (int i = 0; i < kScrollBarElementCount; ++i) {
    const auto element = TVKOZRLScrollBarElement(i);
    P.Property(
        ElementDefaults()[i].FillName, [element](T& A) { return A.Fill(element); },
        [element](T& A, TVKOZRLGraphicsFill* V) { A.SetFill(element, V); });
  }
  for (int i = 0; i < kScrollBarElementCount; ++i) {
    const auto element = TVKOZRLScrollBarElement(i);
    P.Property(
        ElementDefaults()[i].StrokeName, [element](T& A) { return A.Stroke(element); },
        [element](T& A, TVKOZRLGraphicsStroke* V) { A.SetStroke(element, V); });
  }
  // Stored tests the field itself, so a FixedThumb that makes GetThumbButtonSize answer 0 does not
  // decide whether the size is written.
  P.Property(u"ThumbButtonSize", &T::ThumbButtonSize, &T::SetThumbButtonSize).Stored([](T& A) {
    return !IsDefaultButtonSize(A.FThumbButtonSize);
  });
  P.Property(u"ScrollButtonSize", &T::ScrollButtonSize, &T::SetScrollButtonSize).Stored([](T& A) {
    return !IsDefaultButtonSize(A.FScrollButtonSize);
  });
  P.Property(u"FixedThumb", &T::FixedThumb, &T::SetFixedThumb).Default(false);
  P.Property(u"ArrowColor", &T::ArrowColor, &T::SetArrowColor, AlphaColorTypeInfo()).Default(0xFF000000u);
  // OnChange is published by its type only, with no accessor here.
  P.Property(u"OnChange", rtl::TypeInfo<rtl::TNotifyEvent>());
}

void TVKOZRLScrollBarAppearance::Create(TVKOZRLCustomScrollBar* AOwner) {
  inherited::Create();
  // FOwner may be nil; Changed and Assign check it before each use.
  FOwner = AOwner;
  for (int i = 0; i < kScrollBarElementCount; ++i) {
    FFills[i].reset(rtl::New<TVKOZRLGraphicsFill>(gfkSolid, ElementDefaults()[i].Fill));
    // Editing any single fill or stroke later reaches Changed and so the owning bar.
    FFills[i]->SetOnChanged([this](rtl::TObject* Sender) { FillChanged(Sender); });
    FStrokes[i].reset(rtl::New<TVKOZRLGraphicsStroke>(gskSolid, ElementDefaults()[i].Stroke));
    FStrokes[i]->SetOnChanged([this](rtl::TObject* Sender) { StrokeChanged(Sender); });
  }
}

TVKOZRLScrollBarAppearance::~TVKOZRLScrollBarAppearance() = default;

void TVKOZRLScrollBarAppearance::Assign(rtl::TPersistent* Source) {
  auto* source = rtl::AsOrNil<TVKOZRLScrollBarAppearance>(Source);
  // A source of another class, or this object itself, changes nothing.
  if (!source || source == this) return;
  // Each copied fill and stroke asks for a repaint: the bracket makes them one.
  if (FOwner) FOwner->BeginUpdate();
  for (int i = 0; i < kScrollBarElementCount; ++i) {
    FFills[i]->Assign(source->FFills[i].get());
    FStrokes[i]->Assign(source->FStrokes[i].get());
  }
  FScrollButtonSize = source->FScrollButtonSize;
  FThumbButtonSize = source->FThumbButtonSize;
  FFixedThumb = source->FFixedThumb;
  FArrowColor = source->FArrowColor;
  // Changed also falls inside the owner's update bracket, so it joins the one repaint.
  Changed();
  if (FOwner) FOwner->EndUpdate();
}

void TVKOZRLScrollBarAppearance::SetFill(TVKOZRLScrollBarElement AElement, TVKOZRLGraphicsFill* AValue) {
  // AElement indexes the array unchecked and must be below kScrollBarElementCount.
  FFills[AElement]->Assign(AValue);
}

void TVKOZRLScrollBarAppearance::SetStroke(TVKOZRLScrollBarElement AElement, TVKOZRLGraphicsStroke* AValue) {
  FStrokes[AElement]->Assign(AValue);
}

void TVKOZRLScrollBarAppearance::SetScrollButtonSize(rtl::Single AValue) {
  // A value equal to the current one returns before Changed, so no repaint is asked for.
  if (double(AValue) == double(FScrollButtonSize)) return;
  FScrollButtonSize = AValue;
  Changed();
}

void TVKOZRLScrollBarAppearance::SetThumbButtonSize(rtl::Single AValue) {
  if (double(AValue) == double(FThumbButtonSize)) return;
  FThumbButtonSize = AValue;
  Changed();
}

// With FixedThumb on, the stored size is kept while 0 is reported, so turning FixedThumb off
// brings it back.
rtl::Single TVKOZRLScrollBarAppearance::GetThumbButtonSize() const { return FFixedThumb ? 0 : FThumbButtonSize; }

void TVKOZRLScrollBarAppearance::SetFixedThumb(bool AValue) {
  if (AValue == FFixedThumb) return;
  FFixedThumb = AValue;
  Changed();
}

void TVKOZRLScrollBarAppearance::SetArrowColor(TAlphaColor AValue) {
  if (AValue == FArrowColor) return;
  FArrowColor = AValue;
  Changed();
}

void TVKOZRLScrollBarAppearance::Changed() {
  if (FOwner) FOwner->Changed();
}

void TVKOZRLScrollBarAppearance::FillChanged(rtl::TObject*) { Changed(); }
void TVKOZRLScrollBarAppearance::StrokeChanged(rtl::TObject*) { Changed(); }

void TVKOZRLScrollBarAppearance::ScaleSizes(rtl::Integer M, rtl::Integer D) {
  // Fields are written directly without Changed, so the owner is not told. For example, M 3 and D
  // 2 turn a size of 16 into 24.
  FScrollButtonSize = TVKOZRLUtils::MulDivSingle(FScrollButtonSize, rtl::Single(M), rtl::Single(D));
  FThumbButtonSize = TVKOZRLUtils::MulDivSingle(FThumbButtonSize, rtl::Single(M), rtl::Single(D));
}

}  // namespace vkozrl
