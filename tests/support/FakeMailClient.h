#pragma once
// A mail client's automation object for tests: CreateItem(0) makes a mail item whose To,
// Subject and Body take text, whose Attachments add files and which can be sent. Every
// object writes what happens to it into one log the test reads, and the test may make one
// member refuse its call.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/Automation.h"

namespace testsupport {

struct TFakeMailItemRecord {
  std::map<std::u16string, std::u16string> Properties;
  std::vector<std::u16string> Attachments;
  bool Sent = false;
};

struct TFakeMailClientLog {
  std::u16string RefusedMember;       // this member answers DISP_E_EXCEPTION
  std::vector<std::u16string> Calls;  // every member called, in order, on any object
  std::vector<TFakeMailItemRecord> Items;
  int ClientsAlive = 0;
};

class TFakeMailObject : public rtl::TInterfacedObject, public win32::IDispatch {
  RTL_INTERFACES(TInterfacedObject, IDispatch)

 public:
  // AItem: the index in the log of the mail item the object belongs to.
  explicit TFakeMailObject(std::shared_ptr<TFakeMailClientLog> ALog, std::size_t AItem = 0)
      : FLog(std::move(ALog)), FItem(AItem) {}

  win32::HRESULT Invoke(std::u16string_view AName, win32::WORD AFlags, const std::vector<win32::VARIANT>& AArgs,
                        win32::VARIANT* AResult) override {
    FLog->Calls.emplace_back(AName);
    if (AName == FLog->RefusedMember) return win32::DISP_E_EXCEPTION;
    return Answer(AName, AFlags, AArgs, AResult);
  }

 protected:
  virtual win32::HRESULT Answer(std::u16string_view AName, win32::WORD AFlags, const std::vector<win32::VARIANT>& AArgs,
                                win32::VARIANT* AResult) = 0;
  static const std::u16string* TextArgument(const std::vector<win32::VARIANT>& AArgs) {
    return AArgs.size() == 1 ? std::get_if<std::u16string>(&AArgs[0]) : nullptr;
  }

  std::shared_ptr<TFakeMailClientLog> FLog;
  std::size_t FItem;
};

class TFakeAttachments : public TFakeMailObject {
 public:
  using TFakeMailObject::TFakeMailObject;

 protected:
  // Like the real client, an attachment that names no file is refused.
  win32::HRESULT Answer(std::u16string_view AName, win32::WORD AFlags, const std::vector<win32::VARIANT>& AArgs,
                        win32::VARIANT*) override {
    if (AName != u"Add" || AFlags != win32::DISPATCH_METHOD) return win32::DISP_E_MEMBERNOTFOUND;
    const std::u16string* path = TextArgument(AArgs);
    if (!path) return win32::DISP_E_TYPEMISMATCH;
    if (path->empty()) return win32::DISP_E_EXCEPTION;
    FLog->Items[FItem].Attachments.push_back(*path);
    return win32::S_OK;
  }
};

class TFakeMailItem : public TFakeMailObject {
 public:
  using TFakeMailObject::TFakeMailObject;

 protected:
  win32::HRESULT Answer(std::u16string_view AName, win32::WORD AFlags, const std::vector<win32::VARIANT>& AArgs,
                        win32::VARIANT* AResult) override {
    TFakeMailItemRecord& item = FLog->Items[FItem];
    if (AName == u"To" || AName == u"Subject" || AName == u"Body") {
      if (AFlags != win32::DISPATCH_PROPERTYPUT) return win32::DISP_E_MEMBERNOTFOUND;
      const std::u16string* text = TextArgument(AArgs);
      if (!text) return win32::DISP_E_TYPEMISMATCH;
      item.Properties[std::u16string(AName)] = *text;
      return win32::S_OK;
    }
    if (AName == u"Attachments" && AFlags == win32::DISPATCH_PROPERTYGET) {
      if (AResult) *AResult = rtl::TIntfPtr<win32::IDispatch>(new TFakeAttachments(FLog, FItem));
      return win32::S_OK;
    }
    if (AName == u"Send" && AFlags == win32::DISPATCH_METHOD) {
      item.Sent = true;
      return win32::S_OK;
    }
    return win32::DISP_E_UNKNOWNNAME;
  }
};

class TFakeMailClient : public TFakeMailObject {
 public:
  explicit TFakeMailClient(std::shared_ptr<TFakeMailClientLog> ALog) : TFakeMailObject(std::move(ALog)) {
    ++FLog->ClientsAlive;
  }
  ~TFakeMailClient() override { --FLog->ClientsAlive; }

 protected:
  // CreateItem(0) is a mail item; other kinds are not made here. Quit is known, so a call
  // of it shows in the log.
  win32::HRESULT Answer(std::u16string_view AName, win32::WORD AFlags, const std::vector<win32::VARIANT>& AArgs,
                        win32::VARIANT* AResult) override {
    if (AName == u"Quit" && AFlags == win32::DISPATCH_METHOD) return win32::S_OK;
    if (AName != u"CreateItem" || AFlags != win32::DISPATCH_METHOD) return win32::DISP_E_UNKNOWNNAME;
    const auto* kind = AArgs.size() == 1 ? std::get_if<win32::LONG>(&AArgs[0]) : nullptr;
    if (!kind) return win32::DISP_E_TYPEMISMATCH;
    if (*kind != 0) return win32::DISP_E_EXCEPTION;
    FLog->Items.emplace_back();
    if (AResult) *AResult = rtl::TIntfPtr<win32::IDispatch>(new TFakeMailItem(FLog, FLog->Items.size() - 1));
    return win32::S_OK;
  }
};

}  // namespace testsupport
