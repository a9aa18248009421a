/*
 * Exercises the registry shared by the whole process, reached through TPlatformServices::Current()
 * and keyed by interface GUID. A headless screen and mouse are registered before any test runs.
 * Adding a service replaces the one already under that GUID, and removing it empties the slot.
 * SupportsPlatformService succeeds only when the stored object answers for the requested
 * interface. TPlatformServiceScope registers a service for its own lifetime and puts the earlier
 * registration back when it ends, which is how these tests leave the shared registry as they found
 * it.
 */
#include <gtest/gtest.h>

#include "platform/ui/PlatformServices.h"

namespace fmx {
namespace {

// Registered under the screen's GUID but answering for no interface of it.
class TSilentService : public rtl::TInterfacedObject {};

// A headless 800 x 600 screen at the given scale, returned as the plain IInterface the registry
// stores.
rtl::TIntfPtr<rtl::IInterface> Screen(rtl::Single AScale) {
  return new THeadlessScreenService(rtl::TPointF(800, 600), AScale);
}

// The defaults present from the start: a 1920 x 1080 screen at scale 1, and a mouse at the origin.
TEST(PlatformServices, AHeadlessScreenAndMouseAreThereFromTheStart) {
  rtl::TIntfPtr<IFMXScreenService> screen;
  ASSERT_TRUE(TPlatformServices::Current().SupportsPlatformService(screen));
  EXPECT_EQ(screen->GetScreenSize(), rtl::TPointF(1920, 1080));
  EXPECT_EQ(screen->GetScreenScale(), 1.0f);
  rtl::TIntfPtr<IFMXMouseService> mouse;
  ASSERT_TRUE(TPlatformServices::Current().SupportsPlatformService(mouse));
  EXPECT_EQ(mouse->GetMousePos(), rtl::TPointF(0, 0));
}

TEST(PlatformServices, AddReplacesAndRemoveDropsByGUID) {
  TPlatformServices& services = TPlatformServices::Current();
  // keep holds the starting screen service, so it is registered again when the test ends, after
  // the Add and the Remove below.
  const TPlatformServiceScope keep(IFMXScreenService::IID, services.GetPlatformService(IFMXScreenService::IID));
  services.AddPlatformService(IFMXScreenService::IID, Screen(2));
  rtl::TIntfPtr<IFMXScreenService> screen;
  ASSERT_TRUE(services.SupportsPlatformService(screen));
  EXPECT_EQ(screen->GetScreenScale(), 2.0f);
  // After the removal, the lookup returns null and SupportsPlatformService fails and also clears
  // the pointer it was handed. A second removal, with nothing left to remove, must do no harm.
  services.RemovePlatformService(IFMXScreenService::IID);
  EXPECT_FALSE(services.GetPlatformService(IFMXScreenService::IID));
  EXPECT_FALSE(services.SupportsPlatformService(screen));
  EXPECT_FALSE(screen);
  services.RemovePlatformService(IFMXScreenService::IID);  // nothing to remove
}

TEST(PlatformServices, AServiceThatDoesNotAnswerForTheInterfaceIsNotSupported) {
  // The stored object is found under the mouse GUID, yet it does not implement IFMXMouseService,
  // so the support query fails.
  const TPlatformServiceScope scope(IFMXMouseService::IID, new TSilentService);
  EXPECT_TRUE(TPlatformServices::Current().GetPlatformService(IFMXMouseService::IID));
  rtl::TIntfPtr<IFMXMouseService> mouse;
  EXPECT_FALSE(TPlatformServices::Current().SupportsPlatformService(mouse));
}

// Nested scopes: the inner scope, registering nullptr, hides the scale-2 screen only while it
// lives. When the outer scope ends, the exact pointer held before is back.
TEST(PlatformServices, ScopesPutThePreviousRegistrationBack) {
  const rtl::TIntfPtr<rtl::IInterface> before = TPlatformServices::Current().GetPlatformService(IFMXScreenService::IID);
  {
    const TPlatformServiceScope scale2(IFMXScreenService::IID, Screen(2));
    {
      const TPlatformServiceScope none(IFMXScreenService::IID, nullptr);
      EXPECT_FALSE(TPlatformServices::Current().GetPlatformService(IFMXScreenService::IID));
    }
    rtl::TIntfPtr<IFMXScreenService> screen;
    ASSERT_TRUE(TPlatformServices::Current().SupportsPlatformService(screen));
    EXPECT_EQ(screen->GetScreenScale(), 2.0f);
  }
  EXPECT_EQ(TPlatformServices::Current().GetPlatformService(IFMXScreenService::IID), before);
}

}  // namespace
}  // namespace fmx
