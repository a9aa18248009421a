// The registry of PDF back-end services: found, replaced and removed by GUID.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/FMX.VKOZRLPDFCoreLibBase.h"
#include "pdf/FMX.VKOZRLPDFLib.h"
#include "support/PrintFields.h"

namespace vkozrl {
namespace {

using rtl::IInterface;
using rtl::TIntfPtr;

struct IServiceA : public virtual IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F1}");
};
struct IServiceB : public virtual IInterface {
  static constexpr rtl::TGUID IID = rtl::GuidLiteral("{1A2B3C4D-5E6F-4A0B-9C8D-7E6F5A4B3C2D}");
};

// Counts the live services, so a test sees when the registry lets one go.
int liveServices = 0;

class TServiceA : public rtl::TInterfacedObject, public IServiceA {
  RTL_INTERFACES(rtl::TInterfacedObject, IServiceA)
 public:
  TServiceA() { ++liveServices; }
  ~TServiceA() override { --liveServices; }
};
class TServiceAB : public rtl::TInterfacedObject, public IServiceA, public IServiceB {
  RTL_INTERFACES(rtl::TInterfacedObject, IServiceA, IServiceB)
 public:
  TServiceAB() { ++liveServices; }
  ~TServiceAB() override { --liveServices; }
};

TIntfPtr<IInterface> NewService(char AKind) {
  if (AKind == 'a') return TIntfPtr<IInterface>(static_cast<IServiceA*>(new TServiceA));
  return TIntfPtr<IInterface>(static_cast<IServiceA*>(new TServiceAB));
}

// One step on a fresh registry: add (a: a service of A only, x: one of A and B) under A or
// B, remove A or B; after all steps, which service (by the order it was made, -1 none)
// answers for A and for B.
struct RegistryCase {
  std::string steps;  // pairs: "+aA" add service a under A, "-A" remove A (space separated)
  int answerA;
  int answerB;
};
void PrintTo(const RegistryCase& ARow, std::ostream* AOut) {
  testsupport::PrintFields(AOut, ARow.steps, ARow.answerA, ARow.answerB);
}

class Registry : public testing::TestWithParam<RegistryCase> {};

TEST_P(Registry, FindsKeepsAndRemovesByGUID) {
  {
    std::unique_ptr<TVKOZRLPDFLibPlatformServices> registry(rtl::New<TVKOZRLPDFLibPlatformServices>());
    std::vector<TIntfPtr<IInterface>> made;
    const std::string& steps = GetParam().steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (steps[i] == '+') {
        made.push_back(NewService(steps[i + 1]));
        registry->AddPlatformService(steps[i + 2] == 'A' ? IServiceA::IID : IServiceB::IID, made.back());
        i += 2;
      } else if (steps[i] == '-') {
        registry->RemovePlatformService(steps[i + 1] == 'A' ? IServiceA::IID : IServiceB::IID);
        ++i;
      }
    }
    auto answerOf = [&](const rtl::TGUID& AGUID) {
      TIntfPtr<IInterface> found = registry->GetPlatformService(AGUID);
      TIntfPtr<IInterface> handed = NewService('a');
      EXPECT_EQ(registry->SupportsPlatformService(AGUID, handed), static_cast<bool>(found));
      EXPECT_EQ(registry->SupportsPlatformService(AGUID), static_cast<bool>(found));
      EXPECT_TRUE(found == handed);  // an earlier value of the out variable is dropped
      for (std::size_t k = 0; k < made.size(); ++k)
        if (found && dynamic_cast<rtl::TObject*>(found.Get()) == dynamic_cast<rtl::TObject*>(made[k].Get()))
          return int(k);
      return -1;
    };
    EXPECT_EQ(answerOf(IServiceA::IID), GetParam().answerA);
    EXPECT_EQ(answerOf(IServiceB::IID), GetParam().answerB);
  }
  EXPECT_EQ(liveServices, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Registry,
                         testing::Values(
                             // Nothing registered: nothing found.
                             RegistryCase{"", -1, -1},
                             // One service under its GUID is found under it only.
                             RegistryCase{"+aA", 0, -1},
                             // The first registration of a GUID stays; the second is ignored.
                             RegistryCase{"+aA +xA", 0, -1},
                             // A service that does not support the GUID is refused.
                             RegistryCase{"+aB", -1, -1},
                             // One object may serve two GUIDs.
                             RegistryCase{"+xA +xB", 0, 1},
                             // Removal frees the GUID, and a later registration takes it.
                             RegistryCase{"+aA -A", -1, -1}, RegistryCase{"+aA -A +xA", 1, -1},
                             // Removing one GUID leaves the other; removing an unknown one changes nothing.
                             RegistryCase{"+xA +xB -A", -1, 1}, RegistryCase{"+xA -B", 0, -1}));

TEST(RegistryEntries, KeepTheServiceAliveUntilRemoved) {
  std::unique_ptr<TVKOZRLPDFLibPlatformServices> registry(rtl::New<TVKOZRLPDFLibPlatformServices>());
  registry->AddPlatformService(IServiceA::IID, NewService('a'));  // the registrant keeps no reference
  EXPECT_EQ(liveServices, 1);
  registry->RemovePlatformService(IServiceA::IID);
  EXPECT_EQ(liveServices, 0);
}

TEST(RegistryList, KeysAreWholeExactTexts) {
  TVKOZRLPDFPlatformServicesList list(true);
  const rtl::String key = rtl::GUIDToString(IServiceA::IID);
  EXPECT_EQ(key, u"{0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F1}");
  list.Add(rtl::New<TVKOZRLPDFPlatformServicesService>(key, NewService('a')));
  EXPECT_TRUE(list.ContainsKey(key));
  // Lower case, no braces, a blank: other keys.
  for (const rtl::String other : {u"{0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f1}", u"0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F1",
                                  u" {0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F1}"}) {
    EXPECT_FALSE(list.ContainsKey(other));
    EXPECT_FALSE(list.Interfaces(other));
  }
  EXPECT_TRUE(list.Interfaces(key));
  list.RemoveByGUID(u"unknown");
  EXPECT_EQ(list.Count(), 1);
  list.RemoveByGUID(key);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(liveServices, 0);
}

TEST(RegistryCurrent, IsOneInstanceUntilTheLastFinalizationAndNoneAfter) {
  // The PDF module's start-up holds the registry, with the back ends it registered.
  TVKOZRLPDFLibPlatformServices* current = TVKOZRLPDFLibPlatformServices::Current();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(TVKOZRLPDFLibPlatformServices::Current(), current);
  current->AddPlatformService(IServiceA::IID, NewService('a'));
  // A nested start-up only counts.
  InitializeVKOZRLPDFCoreLibBase();
  FinalizeVKOZRLPDFCoreLibBase();
  EXPECT_EQ(TVKOZRLPDFLibPlatformServices::Current(), current);
  // The module's last finalization, as at the program's end, frees the registry with its
  // services; no new one is made.
  FinalizeVKOZRLPDFLib();
  EXPECT_EQ(liveServices, 0);
  EXPECT_EQ(TVKOZRLPDFLibPlatformServices::Current(), nullptr);
  // Unbalanced finalizations do nothing.
  FinalizeVKOZRLPDFLib();
  FinalizeVKOZRLPDFCoreLibBase();
  EXPECT_EQ(TVKOZRLPDFLibPlatformServices::Current(), nullptr);
  // The next start-up makes one again, with the back ends, for the later tests of this process.
  InitializeVKOZRLPDFLib();
  ASSERT_NE(TVKOZRLPDFLibPlatformServices::Current(), nullptr);
  EXPECT_TRUE(TVKOZRLPDFLibPlatformServices::Current()->SupportsPlatformService(IVKOZRLPDFLibService::IID));
}

}  // namespace
}  // namespace vkozrl
