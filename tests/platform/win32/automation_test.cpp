/*
 * Checks that GetActiveObjectByProgID and CreateObjectByProgID answer only through the functions
 * installed by a TAutomationServersScope, one for running objects and one for creating them. With
 * an empty scope both fail with their COM codes and clear the out pointer. With servers installed,
 * the running lookup receives the asked identifier, and creation yields a fresh object or fails
 * when the function returns null. TEchoObject is a minimal IDispatch whose Invoke answers with the
 * member name, so a created object can be called and checked.
 */
#include "platform/win32/Automation.h"

#include <gtest/gtest.h>

#include <string>

namespace win32 {
namespace {

class TEchoObject : public rtl::TInterfacedObject, public IDispatch {
  RTL_INTERFACES(TInterfacedObject, IDispatch)

 public:
  // Flags and arguments are ignored; the result holds the asked name as a u16string, which the
  // test reads back with std::get.
  HRESULT Invoke(std::u16string_view AName, WORD, const std::vector<VARIANT>&, VARIANT* AResult) override {
    if (AResult) *AResult = std::u16string(AName);
    return S_OK;
  }
};

TEST(Automation, WithoutServersNothingRunsAndNothingIsCreated) {
  const TAutomationServersScope none({});
  rtl::TIntfPtr<IDispatch> object(new TEchoObject);
  // The pointer held an object beforehand, so the following check proves that a failed lookup
  // resets it.
  EXPECT_EQ(GetActiveObjectByProgID(u"Outlook.Application", object), MK_E_UNAVAILABLE);
  EXPECT_FALSE(object);
  object = new TEchoObject;
  EXPECT_EQ(CreateObjectByProgID(u"Outlook.Application", object), CO_E_CLASSSTRING);
  EXPECT_FALSE(object);
  EXPECT_TRUE(FAILED(MK_E_UNAVAILABLE));
  EXPECT_TRUE(SUCCEEDED(S_OK));
}

TEST(Automation, TheInstalledServersAnswerByProgrammaticIdentifier) {
  const rtl::TIntfPtr<IDispatch> running(new TEchoObject);
  std::u16string asked;
  // The first function is the running-object lookup: it answers every identifier with the same
  // object and records what was asked.
  const TAutomationServersScope servers({[&](std::u16string_view AProgID) {
                                           asked = AProgID;
                                           return running;
                                         },
                                         [](std::u16string_view AProgID) {
                                           // The creating function makes a new object only for
                                           // "Made.Here" and returns null for anything else, which
                                           // becomes CO_E_CLASSSTRING.
                                           return AProgID == u"Made.Here" ? rtl::TIntfPtr<IDispatch>(new TEchoObject)
                                                                          : nullptr;
                                         }});
  rtl::TIntfPtr<IDispatch> object;
  EXPECT_EQ(GetActiveObjectByProgID(u"Some.Server", object), S_OK);
  EXPECT_EQ(object, running);
  EXPECT_EQ(asked, u"Some.Server");
  EXPECT_EQ(CreateObjectByProgID(u"Made.Here", object), S_OK);
  ASSERT_TRUE(object);
  EXPECT_NE(object, running);
  VARIANT result;
  EXPECT_EQ(object->Invoke(u"Name", DISPATCH_PROPERTYGET, {}, &result), S_OK);
  EXPECT_EQ(std::get<std::u16string>(result), u"Name");
  // A failure after a success still clears the pointer that held the earlier object.
  EXPECT_EQ(CreateObjectByProgID(u"Other.Server", object), CO_E_CLASSSTRING);
  EXPECT_FALSE(object);
}

}  // namespace
}  // namespace win32
