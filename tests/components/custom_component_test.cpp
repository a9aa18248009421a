// The non-visual component base: version, module, size, registration and property filter.
#include <memory>

#include <gtest/gtest.h>

#include "components/FMX.VKOZRLCustomComponent.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "rtl/ClassRegistry.h"

namespace vkozrl {
namespace {

// Refuses to load Tag and nothing else, so the test can tell the load answer comes from
// DoCanLoadProperty.
class TRefusingComponent : public TVKOZRLCustomComponent {
  RTL_CLASS(TRefusingComponent, TVKOZRLCustomComponent)

 protected:
  void DoCanLoadProperty(rtl::TObject* AObject, const String& APropertyName, rtl::TTypeKind AKind,
                         bool& ACanLoad) override {
    inherited::DoCanLoadProperty(AObject, APropertyName, AKind, ACanLoad);
    // Assigned after the inherited hook, so the property name alone decides: "Tag" gives false and
    // every other name gives true.
    ACanLoad = APropertyName != u"Tag";
  }
};

TEST(CustomComponent, GetVersionIsTheVersionNumberOfTheBase) {
  std::unique_ptr<TVKOZRLCustomComponent> component(rtl::New<TVKOZRLCustomComponent>(nullptr));
  EXPECT_EQ(component->GetVersion(), u"1.0.0.0");
  EXPECT_EQ(component->GetVersion(), TVKOZRLComponentHelper::GetVersionNumber(1, 0, 0, 0));
  EXPECT_EQ(component->GetInstance(), rtl::HInstance());
}

// SetBounds asks for 100 x 200 at (5, 6), but only the position is kept: the bounds stay a
// kIconSize square, so the right and bottom edges are 5 and 6 plus kIconSize.
TEST(CustomComponent, KeepsTheIconSizeWhereverItMoves) {
  std::unique_ptr<TVKOZRLCustomComponent> component(rtl::New<TVKOZRLCustomComponent>(nullptr));
  component->SetBounds(5, 6, 100, 200);
  EXPECT_EQ(component->BoundsRect(),
            TRectF(5, 6, 5 + TVKOZRLCustomComponent::kIconSize, 6 + TVKOZRLCustomComponent::kIconSize));
}

// Merely constructing one instance must make the class findable by its name, which streaming
// relies on.
TEST(CustomComponent, CreationRegistersTheClassForStreaming) {
  std::unique_ptr<TVKOZRLCustomComponent> component(rtl::New<TVKOZRLCustomComponent>(nullptr));
  EXPECT_EQ(rtl::GetClass(u"TVKOZRLCustomComponent"), TVKOZRLCustomComponent::Class());
}

// TRefusingComponent overrides only the load hook, so Tag may still be saved yet not loaded, and
// Name still loads; the ASSERT stops the test before using a null filter.
TEST(CustomComponent, AnswersThePropertyFilterThroughItsHooks) {
  std::unique_ptr<TVKOZRLCustomComponent> component(rtl::New<TRefusingComponent>(nullptr));
  rtl::TIntfPtr<IVKOZRLPersistencePropertyFilter> filter;
  ASSERT_TRUE(rtl::Supports(component.get(), IVKOZRLPersistencePropertyFilter::IID, filter));
  EXPECT_TRUE(filter->CanSaveProperty(component.get(), u"Tag", rtl::tkInteger));
  EXPECT_FALSE(filter->CanLoadProperty(component.get(), u"Tag", rtl::tkInteger));
  EXPECT_TRUE(filter->CanLoadProperty(component.get(), u"Name", rtl::tkUString));
}

// IsDesignTime stays false until SetDesigning(true); after that both queries hold.
TEST(CustomComponent, DesignTimeIsTheDesignState) {
  std::unique_ptr<TVKOZRLCustomComponent> component(rtl::New<TVKOZRLCustomComponent>(nullptr));
  EXPECT_FALSE(component->IsDesignTime());
  component->SetDesigning(true);
  EXPECT_TRUE(component->IsDesignTime() && component->IsDesigning());
}

}  // namespace
}  // namespace vkozrl
