/*
 * Tests the small value helpers: UTF-16 character classes, CharInArray, GUID creation, interface
 * identifiers, picture format ordinals, and the margins and point objects. The setter tests share
 * one template, ExpectNotifiesOnlyRealChanges, which reaches each side or axis through the
 * member-function pointers in a Coordinate row. ChangeCounter supplies the OnChange handler that
 * counts calls and keeps the last sender. The Assign tests check that copying from a like object
 * changes values without any notification, and that other sources, including null, are ignored.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/FMX.VKOZRLTypes.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using rtl::Char;
using rtl::Single;

// One classification row: a single UTF-16 unit and whether it is a letter, a number and hex.
struct CharCase {
  Char c;
  bool letter, number, hex;
};

void PrintTo(const CharCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.c, ARow.letter, ARow.number, ARow.hex);
}

class CharacterTests : public testing::TestWithParam<CharCase> {};

TEST_P(CharacterTests, ClassifyOneUtf16Unit) {
  const auto& c = GetParam();
  EXPECT_EQ(CharIsLetter(c.c), c.letter) << int(c.c);
  EXPECT_EQ(CharIsNumber(c.c), c.number) << int(c.c);
  // No separate column is needed here, because letter-or-number must equal the OR of the two
  // flags.
  EXPECT_EQ(CharIsLetterOrNumber(c.c), c.letter || c.number) << int(c.c);
  // The unit is streamed as an int so a failure shows its code value.
  EXPECT_EQ(CharIsHex(c.c), c.hex) << int(c.c);
}

// Letters past f or F are not hex, though they are letters.
INSTANTIATE_TEST_SUITE_P(Table, CharacterTests,
                         testing::Values(CharCase{u'0', false, true, true}, CharCase{u'9', false, true, true},
                                         CharCase{u'a', true, false, true}, CharCase{u'f', true, false, true},
                                         CharCase{u'F', true, false, true}, CharCase{u'g', true, false, false},
                                         CharCase{u'G', true, false, false}, CharCase{u'Ж', true, false, false},
                                         // Any Unicode number counts as hex, not only 0-9.
                                         CharCase{u'٣', false, true, true}, CharCase{u'½', false, true, true},
                                         CharCase{u' ', false, false, false}, CharCase{u'$', false, false, false}));

// Takes a span of characters. A literal converts without its terminator, so u'\0' is found only
// when a span lists it explicitly.
TEST(CharInArray, ScansTheGivenCharactersOnly) {
  EXPECT_TRUE(CharInArray(u'b', u"abc"));
  EXPECT_FALSE(CharInArray(u'd', u"abc"));
  EXPECT_FALSE(CharInArray(u'a', u""));
  EXPECT_FALSE(CharInArray(u'\0', u"abc"));  // a literal's terminator is not an element
  const std::vector<Char> chars{u'x', u'\0'};
  EXPECT_TRUE(CharInArray(u'\0', {chars.data(), chars.size()}));
}

TEST(CreateNewGUID, GivesTheBracedUpperCaseForm) {
  const rtl::String first = CreateNewGUID();
  // 38 = 32 hex digits + 4 dashes + 2 braces.
  EXPECT_EQ(first.size(), 38u);
  // The platform's text form is the canonical one: parsing and printing gives it back.
  EXPECT_EQ(rtl::GUIDToString(rtl::StringToGUID(first)), first);
  // Two calls must not give the same identifier.
  EXPECT_NE(CreateNewGUID(), first);
}

// Pins the exact identifier strings, so any change to an IID fails here.
TEST(Interfaces, CarryTheirIdentifiers) {
  EXPECT_EQ(rtl::GUIDToString(IVKOZRLProductInfo::IID), u"{C53329EA-7B3A-4507-AD9E-88ACD6A85054}");
  EXPECT_EQ(rtl::GUIDToString(IVKOZRLCustomEditor::IID), u"{CC0C60B7-75F3-47CE-8A7F-8005A19F12E8}");
}

// Pins the enumerator ordinals, with pfNone last at 7, so a reordering is caught.
TEST(PictureFormat, OrdinalsRunFromBmpToNone) {
  EXPECT_EQ(int(TVKOZRLPictureFormat::pfBMP), 0);
  EXPECT_EQ(int(TVKOZRLPictureFormat::pfMetaFile), 6);
  EXPECT_EQ(int(TVKOZRLPictureFormat::pfNone), 7);
}

// Counts change notifications and remembers the last sender.
struct ChangeCounter {
  int count = 0;
  rtl::TObject* sender = nullptr;
  // The lambda captures this, so it updates this counter even when copied, and the counter must
  // outlive any object that holds the handler.
  rtl::TNotifyEvent Handler() {
    return [this](rtl::TObject* Sender) {
      ++count;
      sender = Sender;
    };
  }
};

// One settable coordinate of a margins or point object.
template <typename T>
struct Coordinate {
  const char* name;
  // Setter and getter as member-function pointers, called through .* in the shared template.
  void (T::*set)(Single);
  Single (T::*get)() const;
};

using MarginSide = Coordinate<TVKOZRLMargins>;
using PointAxis = Coordinate<TVKOZRLPoint>;

// Prints only the side or axis name, so a parameterised run shows which coordinate failed.
void PrintTo(const MarginSide& side, std::ostream* out) { *out << side.name; }
void PrintTo(const PointAxis& axis, std::ostream* out) { *out << axis.name; }

// A default object starts at 0. Setting 0 raises no event, setting 2.5 raises exactly one with the
// object as sender, and repeating 2.5 raises none.
template <typename T>
void ExpectNotifiesOnlyRealChanges(const Coordinate<T>& coordinate) {
  T object;
  ChangeCounter changes;
  object.SetOnChange(changes.Handler());

  (object.*coordinate.set)(0);  // equal to the initial value
  EXPECT_EQ(changes.count, 0);

  (object.*coordinate.set)(2.5f);
  EXPECT_EQ((object.*coordinate.get)(), 2.5f);
  EXPECT_EQ(changes.count, 1);
  EXPECT_EQ(changes.sender, &object);

  (object.*coordinate.set)(2.5f);
  EXPECT_EQ(changes.count, 1);
}

class MarginsSetter : public testing::TestWithParam<MarginSide> {};

TEST_P(MarginsSetter, NotifiesOnlyWhenTheValueChanges) { ExpectNotifiesOnlyRealChanges(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sides, MarginsSetter,
                         testing::Values(MarginSide{"Left", &TVKOZRLMargins::SetLeft, &TVKOZRLMargins::Left},
                                         MarginSide{"Top", &TVKOZRLMargins::SetTop, &TVKOZRLMargins::Top},
                                         MarginSide{"Right", &TVKOZRLMargins::SetRight, &TVKOZRLMargins::Right},
                                         MarginSide{"Bottom", &TVKOZRLMargins::SetBottom, &TVKOZRLMargins::Bottom}));

class PointSetter : public testing::TestWithParam<PointAxis> {};

TEST_P(PointSetter, NotifiesOnlyWhenTheValueChanges) { ExpectNotifiesOnlyRealChanges(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Axes, PointSetter,
                         testing::Values(PointAxis{"X", &TVKOZRLPoint::SetX, &TVKOZRLPoint::X},
                                         PointAxis{"Y", &TVKOZRLPoint::SetY, &TVKOZRLPoint::Y}));

TEST(Margins, ReadARectangleAsFourMargins) {
  const TVKOZRLMargins margins(TRectF(1, 2, 3, 4));
  EXPECT_EQ(margins.Left(), 1);
  EXPECT_EQ(margins.Top(), 2);
  EXPECT_EQ(margins.Right(), 3);
  EXPECT_EQ(margins.Bottom(), 4);
  EXPECT_EQ(margins.Rect(), TRectF(1, 2, 3, 4));
  // PaddingRect insets each edge by its margin: 0 + 1, 0 + 2, 100 - 3 and 100 - 4.
  EXPECT_EQ(margins.PaddingRect(TRectF(0, 0, 100, 100)), TRectF(1, 2, 97, 96));
}

struct EmptyMarginsCase {
  TRectF margins;
  bool empty;
};

void PrintTo(const EmptyMarginsCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.margins, ARow.empty);
}

class MarginsEmpty : public testing::TestWithParam<EmptyMarginsCase> {};

// Empty reads the four margins as Left, Top, Right, Bottom of a rectangle. As the rows show, zero
// width or a bottom above the top counts as empty.
TEST_P(MarginsEmpty, TestsTheMarginsReadAsARectangle) {
  EXPECT_EQ(TVKOZRLMargins(GetParam().margins).Empty(), GetParam().empty);
}

INSTANTIATE_TEST_SUITE_P(Table, MarginsEmpty,
                         testing::Values(EmptyMarginsCase{{0, 0, 0, 0}, true},
                                         EmptyMarginsCase{{5, 0, 5, 10}, true},  // Left = Right
                                         EmptyMarginsCase{{0, 4, 10, 2}, true},  // Bottom < Top
                                         EmptyMarginsCase{{0, 0, 10, 10}, false}));

// Assigning from another margins object copies its values but raises no OnChange. A point, a plain
// persistent and nullptr leave the values as they were.
TEST(Margins, AssignCopiesSilentlyAndIgnoresOtherSources) {
  TVKOZRLMargins margins(TRectF(1, 2, 3, 4));
  ChangeCounter changes;
  margins.SetOnChange(changes.Handler());

  TVKOZRLMargins source(TRectF(5, 6, 7, 8));
  margins.Assign(&source);
  EXPECT_EQ(margins.Rect(), TRectF(5, 6, 7, 8));

  TVKOZRLPoint point(TPointF(9, 9));
  TVKOZRLPersistent other;
  margins.Assign(&point);
  margins.Assign(&other);
  margins.Assign(nullptr);
  EXPECT_EQ(margins.Rect(), TRectF(5, 6, 7, 8));
  EXPECT_EQ(changes.count, 0);
}

// A default point is 0,0. Assign follows the same rules as margins: silent copy from a point, no
// effect from other sources or null.
TEST(Point, AssignCopiesSilentlyAndIgnoresOtherSources) {
  TVKOZRLPoint point;
  EXPECT_EQ(point.X(), 0);
  EXPECT_EQ(point.Y(), 0);
  ChangeCounter changes;
  point.SetOnChange(changes.Handler());

  TVKOZRLPoint source(TPointF(1.5f, -2));
  point.Assign(&source);
  EXPECT_EQ(point.X(), 1.5f);
  EXPECT_EQ(point.Y(), -2);

  TVKOZRLMargins margins(TRectF(9, 9, 9, 9));
  point.Assign(&margins);
  point.Assign(nullptr);
  EXPECT_EQ(point.X(), 1.5f);
  EXPECT_EQ(point.Y(), -2);
  EXPECT_EQ(changes.count, 0);
}

}  // namespace
}  // namespace vkozrl
