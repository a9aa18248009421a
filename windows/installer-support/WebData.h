#pragma once
// The web data collector: fetches a list of web pages and takes from each the text between
// its markers, and from all of them the addresses of images and hyperlinks, made absolute.
// It runs on the caller's thread and pumps the main thread's messages while it reads.
//
//   auto* collector = rtl::New<brantel::TWebData>(nullptr);
//   auto* item = collector->Data()->Add();
//   item->SetURL("https://example.org/prices.html");
//   item->SetScanFirst("<table id=\"prices\">");
//   item->SetScanTo("</table>");
//   if (collector->Collect()) ... item->Data() ...
//
// Only http and https are fetched, with the server's certificate checked. Proxy credentials
// go to the proxy only; ProxyPassword is published for writing only. Events carry no URL.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/Internet.h"
#include "rtl/Collection.h"
#include "rtl/Component.h"
#include "windows/installer-support/InternetSession.h"

namespace brantel {

enum TImageType { itAll, itGIF, itJPG, itPNG };
const rtl::TTypeInfo* RttiTypeOf(std::type_identity<TImageType>);

class TWebData;

// One page to fetch and the markers of its data.
class TWebDataItem : public rtl::TCollectionItem {
  RTL_CLASS(TWebDataItem, TCollectionItem)

 public:
  static void PublishProperties(rtl::TPublisher<TWebDataItem>& P);
  // Copies the published properties, not the results.
  void Assign(rtl::TPersistent* Source) override;

  // The page's address; also the item's display name.
  const std::string& URL() const { return FURL; }
  void SetURL(const std::string& Value) { FURL = Value; }
  // The data is the text after ScanFirst, then after ScanFrom, up to ScanTo (each the first
  // occurrence, letter case counting); an empty ScanFirst takes the whole page.
  const std::string& ScanFirst() const { return FScanFirst; }
  void SetScanFirst(const std::string& Value) { FScanFirst = Value; }
  const std::string& ScanFrom() const { return FScanFrom; }
  void SetScanFrom(const std::string& Value) { FScanFrom = Value; }
  const std::string& ScanTo() const { return FScanTo; }
  void SetScanTo(const std::string& Value) { FScanTo = Value; }
  // Deletes the item's temporary file when the collector moves on.
  bool AutoDelete() const { return FAutoDelete; }
  void SetAutoDelete(bool Value) { FAutoDelete = Value; }
  // Disabled items are not fetched, and make Collect return false.
  bool Enable() const { return FEnable; }
  void SetEnable(bool Value) { FEnable = Value; }
  rtl::Integer Tag() const { return FTag; }
  void SetTag(rtl::Integer Value) { FTag = Value; }

  // The results of the last Collect: the text found, whether it was found, the temporary
  // file of the item's page and the whole page as text (lines ended by CR LF).
  const std::string& Data() const { return FData; }
  bool Success() const { return FSuccess; }
  const std::string& TempFile() const { return FTempFile; }
  const std::string& PageText() const { return FPageText; }

 protected:
  TWebDataItem() = default;
  rtl::String GetDisplayName() const override;

 private:
  friend class TWebData;

  std::string FURL;
  std::string FScanFirst;
  std::string FScanFrom;
  std::string FScanTo;
  bool FAutoDelete = true;
  bool FEnable = true;
  rtl::Integer FTag = 0;
  std::string FData;
  bool FSuccess = false;
  std::string FTempFile;
  std::string FPageText;
};

class TWebDataCollection : public rtl::TOwnedCollection {
  RTL_CLASS(TWebDataCollection, TOwnedCollection)

 public:
  TWebDataItem* Add() { return rtl::As<TWebDataItem>(inherited::Add()); }
  // Raises EListError "List index out of bounds (Index)".
  TWebDataItem* Items(rtl::Integer Index) const { return rtl::As<TWebDataItem>(inherited::Items(Index)); }

 protected:
  TWebDataCollection() = default;
  using inherited::Create;
  virtual void Create(TWebData* AOwner);
};

using TWebDataProgressEvent = std::function<void(rtl::TObject* Sender, rtl::Integer iItem)>;
using TWebDataDataEvent = std::function<void(rtl::TObject* Sender, rtl::Integer iItem, const std::string& data)>;
using TWebDataErrorEvent = std::function<void(rtl::TObject* Sender, rtl::Integer iItem, rtl::Integer errcode)>;

// Agent, Proxy and the proxy's credentials come from TInternetSessionSettings.
class TWebData : public rtl::TComponent, public TInternetSessionSettings {
  RTL_CLASS(TWebData, TComponent)

 public:
  // Bytes read per block.
  static constexpr win32::DWORD kBlockSize = 4096;

  ~TWebData() override;
  static void PublishProperties(rtl::TPublisher<TWebData>& P);

  // Fetches the enabled items' pages in order (a page is fetched once for consecutive items
  // of the same URL), finds each item's data and fills Images and HyperLinks from all pages.
  // True when every item, enabled or not, found its data (also for no items). Network and
  // HTTP failures never raise: they raise OnCollectError and the item fails. Raises
  // EInvalidOperation when called while it runs (from a handler or the message pump).
  bool Collect();

  TWebDataCollection* Data() const { return FData.get(); }
  // Copies the items of Value.
  void SetData(TWebDataCollection* Value) { FData->Assign(Value); }
  // Which image sources are kept: all, or those naming a GIF, JPG or PNG file.
  TImageType ImageType() const { return FImageType; }
  void SetImageType(TImageType Value) { FImageType = Value; }
  // Empty: every link; else only links that contain this text, letter case ignored.
  const std::string& HyperLinkType() const { return FHyperLinkType; }
  void SetHyperLinkType(const std::string& Value) { FHyperLinkType = Value; }
  // Seconds for connecting and for each wait for bytes; 0: the internet layer's own limits.
  rtl::Integer Timeout() const { return FTimeout; }
  void SetTimeout(rtl::Integer Value) { FTimeout = Value; }
  // "1.4.1.1".
  std::string Version() const;
  // False: pages are read into memory; true: each page is saved to its item's temporary
  // file and read back from there.
  bool UseTempFile() const { return FUseTempFile; }
  void SetUseTempFile(bool Value) { FUseTempFile = Value; }

  // The image sources and hyperlinks of the last Collect, in page order, duplicates kept.
  const std::vector<std::string>& Images() const { return FImages; }
  const std::vector<std::string>& HyperLinks() const { return FHyperLinks; }

  // Before a fetched page is parsed.
  const TWebDataProgressEvent& OnProgress() const { return FOnProgress; }
  void SetOnProgress(TWebDataProgressEvent Value) { FOnProgress = std::move(Value); }
  // When an item's data was found.
  const TWebDataDataEvent& OnData() const { return FOnData; }
  void SetOnData(TWebDataDataEvent Value) { FOnData = std::move(Value); }
  // When a page cannot be fetched: -1 when the request cannot be made or its answer is cut
  // short, else the HTTP status (300 and above).
  const TWebDataErrorEvent& OnCollectError() const { return FOnCollectError; }
  void SetOnCollectError(TWebDataErrorEvent Value) { FOnCollectError = std::move(Value); }
  // Kept for stored forms; never raised.
  const rtl::TNotifyEvent& OnCollectDone() const { return FOnCollectDone; }
  void SetOnCollectDone(rtl::TNotifyEvent Value) { FOnCollectDone = std::move(Value); }

 protected:
  TWebData() : TInternetSessionSettings("WebData") {}
  using inherited::Create;
  void Create(rtl::TComponent* AOwner) override;
  virtual void DoProgress(rtl::Integer iItem);
  virtual void DoData(rtl::Integer iItem, const std::string& data);
  virtual void DoCollectError(rtl::Integer iItem, rtl::Integer errcode);

 private:
  win32::HINTERNET OpenSession();
  bool Fetch(win32::HINTERNET ASession, rtl::Integer iItem, const std::string& AFile, std::string& APage);
  void Mine(rtl::Integer iItem, const std::string& APage);
  void PumpMessages();

  std::unique_ptr<TWebDataCollection> FData;
  TImageType FImageType = itAll;
  std::string FHyperLinkType;
  rtl::Integer FTimeout = 0;
  bool FUseTempFile = false;
  std::vector<std::string> FImages;
  std::vector<std::string> FHyperLinks;
  bool FCollecting = false;

  TWebDataProgressEvent FOnProgress;
  TWebDataDataEvent FOnData;
  TWebDataErrorEvent FOnCollectError;
  rtl::TNotifyEvent FOnCollectDone;
};

// ---- The page parsers (WebDataPage.cpp), free of the network.

// Link resolved against the page's address APageURL as RFC 3986 resolves a reference:
// a link with a scheme stays as it is, "//host/..." takes the page's scheme, "/path" the
// page's server, other links the page's folder; "." and ".." segments are removed.
std::string MakeAbsoluteURL(std::string_view APageURL, std::string_view ALink);

// The page as text lines (split at CR LF, CR or LF), each ended by CR LF.
std::string PageLines(std::string_view ABytes);

// The data between the markers as TWebDataItem describes them; nullopt when it is not found.
std::optional<std::string> FindMarkedData(std::string_view AText, std::string_view AScanFirst,
                                          std::string_view AScanFrom, std::string_view AScanTo);

// The sources of "<img" tags as written (SRC="..." in any letter case; a tag without one
// takes the next one further on), in page order.
std::vector<std::string> FindImageSources(std::string_view AText);
// The targets of "<a" tags as written (HREF= with or without double quotes, up to the next
// double quote or ">", whichever comes first), in page order.
std::vector<std::string> FindHyperLinks(std::string_view AText);

// Whether a source passes the image type: itAll every one, else those containing ".GIF",
// ".JPG" or ".PNG" in any letter case.
bool IsImageOfType(std::string_view ASource, TImageType AType);

}  // namespace brantel
