// The web data collector's items, properties, events and run; the parsers of the pages are
// in WebDataPage.cpp.
#include "windows/installer-support/WebData.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/win32/System.h"
#include "rtl/Exceptions.h"
#include "rtl/Rtti.h"
#include "rtl/ValueScope.h"
#include "windows/installer-support/AnsiText.h"
#include "windows/installer-support/ComponentProperties.h"
#include "windows/installer-support/InternetRequests.h"

namespace brantel {
namespace {

using win32::DWORD;

// A new empty file of the system's temporary folder, made for this caller alone; "" when
// none can be made.
std::string NewTempFile() {
  char folder[win32::MAX_PATH] = {};
  const DWORD length = win32::GetTempPathA(sizeof folder, folder);
  if (length == 0 || length >= sizeof folder) return {};
  char name[win32::MAX_PATH] = {};
  return win32::GetTempFileNameA(folder, "WD", 0, name) ? std::string(name) : std::string();
}

bool FileExists(const std::string& AName) {
  std::error_code error;
  return !AName.empty() && std::filesystem::is_regular_file(AName, error);
}

void DeleteFile(const std::string& AName) {
  std::error_code error;
  std::filesystem::remove(AName, error);
}

bool ContainsNoCase(std::string_view AText, std::string_view AWhat) {
  return UpperAscii(AText).find(UpperAscii(AWhat)) != std::string::npos;
}

}  // namespace

const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TImageType>) {
  static const rtl::TTypeInfo info =
      rtl::TTypeInfo::Enumeration(u"TImageType", {u"itAll", u"itGIF", u"itJPG", u"itPNG"});
  return &info;
}

// ---- TWebDataItem

void TWebDataItem::PublishProperties(rtl::TPublisher<TWebDataItem>& P) {
  using T = TWebDataItem;
  PublishText(P, u"URL", [](T& I) -> std::string& { return I.FURL; });
  PublishText(P, u"ScanFirst", [](T& I) -> std::string& { return I.FScanFirst; });
  PublishText(P, u"ScanFrom", [](T& I) -> std::string& { return I.FScanFrom; });
  PublishText(P, u"ScanTo", [](T& I) -> std::string& { return I.FScanTo; });
  P.Property(u"AutoDelete", &T::FAutoDelete, &T::SetAutoDelete).Default(true);
  P.Property(u"Enable", &T::FEnable, &T::SetEnable).Default(true);
  P.Property(u"Tag", &T::FTag, &T::SetTag).Default(0);
}

void TWebDataItem::Assign(rtl::TPersistent* Source) {
  auto* source = rtl::AsOrNil<TWebDataItem>(Source);
  if (!source) return inherited::Assign(Source);
  FURL = source->FURL;
  FScanFirst = source->FScanFirst;
  FScanFrom = source->FScanFrom;
  FScanTo = source->FScanTo;
  FAutoDelete = source->FAutoDelete;
  FEnable = source->FEnable;
  FTag = source->FTag;
}

rtl::String TWebDataItem::GetDisplayName() const { return win32::AnsiToString(FURL); }

// ---- TWebDataCollection

void TWebDataCollection::Create(TWebData* AOwner) { inherited::Create(AOwner, TWebDataItem::Class()); }

// ---- TWebData

void TWebData::PublishProperties(rtl::TPublisher<TWebData>& P) {
  using T = TWebData;
  PublishText(P, u"Agent", [](T& C) -> std::string& { return C.FAgent; });
  PublishText(P, u"Proxy", [](T& C) -> std::string& { return C.FProxy; });
  PublishText(P, u"ProxyUserID", [](T& C) -> std::string& { return C.FProxyUserID; });
  PublishText(
      P, u"ProxyPassword", [](T& C) -> std::string& { return C.FProxyPassword; }, true);
  P.Property(u"Data", &T::Data, &T::SetData);
  P.Property(u"ImageType", &T::FImageType, &T::SetImageType).Default(itAll);
  PublishText(P, u"HyperLinkType", [](T& C) -> std::string& { return C.FHyperLinkType; });
  P.Property(u"Timeout", &T::FTimeout, &T::SetTimeout).Default(0);
  PublishVersion(P);
}

void TWebData::Create(rtl::TComponent* AOwner) {
  inherited::Create(AOwner);
  FData.reset(rtl::New<TWebDataCollection>(this));
}

TWebData::~TWebData() = default;

std::string TWebData::Version() const { return VersionText(0x01040101); }

void TWebData::DoProgress(rtl::Integer iItem) {
  if (FOnProgress) FOnProgress(this, iItem);
}

void TWebData::DoData(rtl::Integer iItem, const std::string& data) {
  if (FOnData) FOnData(this, iItem, data);
}

void TWebData::DoCollectError(rtl::Integer iItem, rtl::Integer errcode) {
  if (FOnCollectError) FOnCollectError(this, iItem, errcode);
}

void TWebData::PumpMessages() { PumpMainThreadMessages(); }

win32::HINTERNET TWebData::OpenSession() {
  // While a request waits, the user interface keeps working.
  win32::HINTERNET session = OpenInternetSession([this] {
    PumpMessages();
    return true;
  });
  if (session && FTimeout > 0) {
    const auto milliseconds = DWORD(std::min<std::int64_t>(std::int64_t(FTimeout) * 1000, UINT32_MAX));
    for (const DWORD option : {win32::INTERNET_OPTION_CONNECT_TIMEOUT, win32::INTERNET_OPTION_SEND_TIMEOUT,
                               win32::INTERNET_OPTION_RECEIVE_TIMEOUT})
      win32::InternetSetOptionA(session, option, &milliseconds, sizeof milliseconds);
  }
  return session;
}

bool TWebData::Fetch(win32::HINTERNET ASession, rtl::Integer iItem, const std::string& AFile, std::string& APage) {
  APage.clear();
  const std::string& url = FData->Items(iItem)->URL();
  const TInternetHandle request = OwnedHandle(win32::InternetOpenUrlA(
      ASession, url.c_str(), nullptr, 0, win32::INTERNET_FLAG_RELOAD | win32::INTERNET_FLAG_NO_CACHE_WRITE, 0));
  if (!request) {
    DoCollectError(iItem, -1);
    return false;
  }
  // An error page (a server error too) is no page to mine.
  const auto status = rtl::Integer(QueryNumber(request.get(), win32::HTTP_QUERY_STATUS_CODE));
  if (status >= 300) {
    DoCollectError(iItem, status);
    return false;
  }
  std::ofstream file;
  if (FUseTempFile) {
    if (!AFile.empty()) file.open(AFile, std::ios::binary | std::ios::trunc);
    if (!file.is_open()) {
      DoCollectError(iItem, -1);
      return false;
    }
  }
  char block[kBlockSize];
  bool gotBytes = false;
  for (;;) {
    PumpMessages();
    DWORD read = 0;
    // A page cut short is not the page: mining a part would report wrong data as found.
    if (!win32::InternetReadFile(request.get(), block, sizeof block, &read)) {
      DoCollectError(iItem, -1);
      return false;
    }
    if (read == 0) break;
    gotBytes = true;
    if (FUseTempFile)
      file.write(block, read);
    else
      APage.append(block, read);
  }
  return gotBytes && (!FUseTempFile || file.flush());
}

void TWebData::Mine(rtl::Integer iItem, const std::string& APage) {
  // Handlers may change the collection: the item is looked up again after each event.
  const auto item = [this, iItem]() -> TWebDataItem& { return *FData->Items(iItem); };
  const std::string url = item().FURL;
  item().FPageText = PageLines(APage);
  item().FData.clear();
  DoProgress(iItem);
  if (auto data = FindMarkedData(item().FPageText, item().FScanFirst, item().FScanFrom, item().FScanTo)) {
    item().FData = *data;
    item().FSuccess = true;
    DoData(iItem, *data);
  }
  const std::string text = item().FPageText;
  for (const std::string& source : FindImageSources(text)) {
    std::string image = MakeAbsoluteURL(url, source);
    if (IsImageOfType(image, FImageType)) FImages.push_back(std::move(image));
  }
  for (const std::string& target : FindHyperLinks(text)) {
    std::string link = MakeAbsoluteURL(url, target);
    if (FHyperLinkType.empty() || ContainsNoCase(link, FHyperLinkType)) FHyperLinks.push_back(std::move(link));
  }
}

bool TWebData::Collect() {
  // A handler or a pumped message may call again; a second run would pull the session and
  // the temporary files from under the first.
  if (FCollecting) throw rtl::EInvalidOperation(u"TWebData: Collect is already running");
  const rtl::TValueScope<bool> collecting(FCollecting, true);
  const rtl::Integer count = FData->Count();
  const auto allFound = [this, count] {
    for (rtl::Integer i = 0; i < count; ++i)
      if (!FData->Items(i)->Success()) return false;
    return true;
  };
  for (rtl::Integer i = 0; i < count; ++i) FData->Items(i)->FSuccess = false;
  if (count == 0) return true;
  FImages.clear();
  FHyperLinks.clear();
  const TInternetHandle session = OwnedHandle(OpenSession());
  if (!session) return false;

  std::string page;
  // The URL whose page is at hand; none before the first fetch and after a failed one, so
  // that an item without a URL is not taken for a page already fetched.
  std::optional<std::string> fetchedURL;
  std::string currentFile;
  for (rtl::Integer i = 0; i < count; ++i) {
    TWebDataItem& item = *FData->Items(i);
    item.FSuccess = false;
    if (!item.Enable()) continue;
    if (item.URL() != fetchedURL) {
      if (!currentFile.empty() && i > 0 && FData->Items(i - 1)->AutoDelete()) DeleteFile(currentFile);
      // Every page gets a file made anew: a name of an earlier run may have been deleted
      // and taken by someone else since.
      currentFile = NewTempFile();
      const bool fetched = Fetch(session.get(), i, currentFile, page);
      item.FTempFile = currentFile;
      fetchedURL = fetched ? std::optional(item.URL()) : std::nullopt;
      if (!fetched) continue;
    } else {
      item.FTempFile = currentFile;
    }
    if (FUseTempFile) {
      if (!FileExists(currentFile)) continue;
      std::ifstream in(currentFile, std::ios::binary);
      page.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    Mine(i, page);
  }
  if (FileExists(currentFile) && FData->Items(count - 1)->AutoDelete()) DeleteFile(currentFile);
  return allFound();
}

}  // namespace brantel
