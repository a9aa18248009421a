#include "platform/pdf/CGPDFDocument.h"

#include <gio/gio.h>
#include <poppler.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>

#include "platform/pdf/Qpdf.h"
#include "platform/ui/Bitmap.h"
#include "rtl/Utf8.h"

namespace ios {

class CGPDFString {
 public:
  std::string Utf8;
};

class CGPDFDictionary {
 public:
  std::map<std::string, CGPDFString> Strings;
};

class CGPDFPage {
 public:
  const CGPDFDocument* Document = nullptr;
  int Index = 0;  // zero-based
  std::array<CGRect, 5> Boxes;
};

namespace {

struct TPopplerDeleter {
  void operator()(PopplerDocument* ADocument) const { g_object_unref(ADocument); }
};
using TPopplerDocument = std::unique_ptr<PopplerDocument, TPopplerDeleter>;

// What a password opened: the structure read by qpdf, the pages drawn by poppler.
struct TOpenedDocument {
  bool Encrypted = false;
  std::vector<CGPDFPage> Pages;
  std::optional<CGPDFDictionary> Info;
  TPopplerDocument Poppler;
};

constexpr CGRect kLetter = {{0, 0}, {612, 792}};

// A box as a rectangle with its corners in order; nothing when the entry is no rectangle
// of finite numbers.
std::optional<CGRect> RectangleOf(TQpdf& APdf, qpdf_oh ABox) {
  if (!qpdf_oh_is_array(APdf, ABox) || qpdf_oh_get_array_n_items(APdf, ABox) != 4) return std::nullopt;
  double v[4];
  for (int i = 0; i < 4; ++i) {
    const qpdf_oh item = qpdf_oh_get_array_item(APdf, ABox, i);
    if (!qpdf_oh_is_number(APdf, item)) return std::nullopt;
    v[i] = qpdf_oh_get_numeric_value(APdf, item);
    if (!std::isfinite(v[i])) return std::nullopt;
  }
  const double x = std::min(v[0], v[2]), y = std::min(v[1], v[3]);
  return CGRectMake(x, y, std::max(v[0], v[2]) - x, std::max(v[1], v[3]) - y);
}

// A box that misses B entirely becomes an empty box on B's nearest edge, so it still lies
// inside B.
CGRect Intersection(const CGRect& A, const CGRect& B) {
  const double bRight = B.origin.x + B.size.width, bBottom = B.origin.y + B.size.height;
  const double left = std::min(std::max(A.origin.x, B.origin.x), bRight);
  const double top = std::min(std::max(A.origin.y, B.origin.y), bBottom);
  const double right = std::max(left, std::min(A.origin.x + A.size.width, bRight));
  const double bottom = std::max(top, std::min(A.origin.y + A.size.height, bBottom));
  return CGRectMake(left, top, right - left, bottom - top);
}

// The page's own boxes; the inherited ones were pushed down to it before.
std::array<CGRect, 5> BoxesOf(TQpdf& APdf, qpdf_oh APage) {
  const auto box = [&](const char* AKey) { return RectangleOf(APdf, qpdf_oh_get_key(APdf, APage, AKey)); };
  std::array<CGRect, 5> boxes;
  const CGRect media = box("/MediaBox").value_or(kLetter);
  const CGRect crop = Intersection(box("/CropBox").value_or(media), media);
  boxes[kCGPDFMediaBox] = media;
  boxes[kCGPDFCropBox] = crop;
  boxes[kCGPDFBleedBox] = Intersection(box("/BleedBox").value_or(crop), media);
  boxes[kCGPDFTrimBox] = Intersection(box("/TrimBox").value_or(crop), media);
  boxes[kCGPDFArtBox] = Intersection(box("/ArtBox").value_or(crop), media);
  return boxes;
}

std::optional<CGPDFDictionary> InfoOf(TQpdf& APdf) {
  const qpdf_oh info = qpdf_oh_get_key(APdf, qpdf_get_trailer(APdf), "/Info");
  if (!qpdf_oh_is_dictionary(APdf, info)) return std::nullopt;
  CGPDFDictionary dictionary;
  for (qpdf_oh_begin_dict_key_iter(APdf, info); qpdf_oh_dict_more_keys(APdf);) {
    const std::string key = qpdf_oh_dict_next_key(APdf);
    const qpdf_oh value = qpdf_oh_get_key(APdf, info, key.c_str());
    if (qpdf_oh_is_string(APdf, value)) dictionary.Strings[key.substr(1)] = {APdf.Utf8(value)};
  }
  return dictionary;
}

// Nothing when APassword does not open the document; std::runtime_error when it is damaged.
std::optional<TOpenedDocument> OpenDocument(const CGPDFDocument* ADocument, const rtl::TBytes& ABytes,
                                            const char* APassword) {
  TQpdf pdf;
  switch (pdf.Read(ABytes.data(), ABytes.size(), APassword)) {
    case TQpdf::TRead::WrongPassword: return std::nullopt;
    case TQpdf::TRead::Damaged: throw std::runtime_error("PDF document: damaged");
    case TQpdf::TRead::Read: break;
  }
  TOpenedDocument opened;
  opened.Encrypted = qpdf_is_encrypted(pdf) != QPDF_FALSE;
  qpdf_push_inherited_attributes_to_page(pdf);
  const int pages = qpdf_get_num_pages(pdf);
  for (int index = 0; index < pages; ++index)
    opened.Pages.push_back({ADocument, index, BoxesOf(pdf, qpdf_get_page_n(pdf, std::size_t(index)))});
  opened.Info = InfoOf(pdf);
  if (pdf.Failed()) throw std::runtime_error("PDF document: damaged");
  // The document's bytes outlive the poppler document, so poppler reads them in place.
  // Through a stream: poppler 22's readers of data and bytes free their stream when a
  // password fails and then read it again.
  GInputStream* stream = g_memory_input_stream_new_from_data(ABytes.data(), gssize(ABytes.size()), nullptr);
  opened.Poppler.reset(poppler_document_new_from_stream(stream, goffset(ABytes.size()), APassword, nullptr, nullptr));
  g_object_unref(stream);
  return opened;
}

}  // namespace

class CGPDFDocument : public CFType {
 public:
  explicit CGPDFDocument(rtl::TBytes ABytes) : FBytes(std::move(ABytes)) {}

  // Reads the document with APassword; false when it does not open it. Raises for damage.
  // Once unlocked the pages handed out stay as they are; a password is only checked.
  bool Open(const char* APassword) {
    std::optional<TOpenedDocument> opened = OpenDocument(this, FBytes, APassword);
    if (!opened || FUnlocked) return opened.has_value();
    FOpened = std::move(*opened);
    FUnlocked = true;
    return true;
  }

  bool Encrypted() const { return !FUnlocked || FOpened.Encrypted; }
  bool Unlocked() const { return FUnlocked; }
  const std::vector<CGPDFPage>& Pages() const { return FOpened.Pages; }
  const std::optional<CGPDFDictionary>& Info() const { return FOpened.Info; }
  PopplerDocument* Poppler() const { return FOpened.Poppler.get(); }

 private:
  rtl::TBytes FBytes;
  bool FUnlocked = false;
  TOpenedDocument FOpened;
};

CGDataProviderRef CGDataProviderCreateWithCFData(CFDataRef AData) {
  auto* provider = new CGDataProvider;
  if (AData) provider->Bytes = AData->Bytes;
  return provider;
}

void CGDataProviderRelease(CGDataProviderRef AProvider) { CFRelease(AProvider); }

namespace {

CGPDFDocumentRef CreateDocument(rtl::TBytes ABytes) {
  if (ABytes.size() > kCGPDFDocumentMaxBytes) return nullptr;
  auto* document = new CGPDFDocument(std::move(ABytes));
  try {
    // A password the empty one does not open leaves the document locked.
    document->Open("");
    return document;
  } catch (const std::exception&) {
    CFRelease(document);
    return nullptr;
  }
}

}  // namespace

CGPDFDocumentRef CGPDFDocumentCreateWithURL(CFURLRef AURL) {
  if (!AURL || AURL->IsDirectory) return nullptr;
  const std::filesystem::path path(rtl::StringToUtf8(AURL->Path));
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kCGPDFDocumentMaxBytes) return nullptr;
  std::ifstream file(path, std::ios::binary);
  rtl::TBytes bytes(size);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) return nullptr;
  return CreateDocument(std::move(bytes));
}

CGPDFDocumentRef CGPDFDocumentCreateWithProvider(CGDataProviderRef AProvider) {
  return AProvider ? CreateDocument(AProvider->Bytes) : nullptr;
}

CGPDFDocumentRef CGPDFDocumentRetain(CGPDFDocumentRef ADocument) { return CFRetain(ADocument); }

void CGPDFDocumentRelease(CGPDFDocumentRef ADocument) { CFRelease(ADocument); }

bool CGPDFDocumentIsEncrypted(CGPDFDocumentRef ADocument) { return ADocument && ADocument->Encrypted(); }

bool CGPDFDocumentIsUnlocked(CGPDFDocumentRef ADocument) { return ADocument && ADocument->Unlocked(); }

bool CGPDFDocumentUnlockWithPassword(CGPDFDocumentRef ADocument, const char* APassword) {
  if (!ADocument || !APassword) return false;
  try {
    return ADocument->Open(APassword);
  } catch (const std::exception&) {
    return false;
  }
}

std::size_t CGPDFDocumentGetNumberOfPages(CGPDFDocumentRef ADocument) {
  return ADocument ? ADocument->Pages().size() : 0;
}

CGPDFPageRef CGPDFDocumentGetPage(CGPDFDocumentRef ADocument, std::size_t APageNumber) {
  if (!ADocument || APageNumber < 1 || APageNumber > ADocument->Pages().size()) return nullptr;
  return &ADocument->Pages()[APageNumber - 1];
}

CGPDFDictionaryRef CGPDFDocumentGetInfo(CGPDFDocumentRef ADocument) {
  return ADocument && ADocument->Info() ? &*ADocument->Info() : nullptr;
}

bool CGPDFDictionaryGetString(CGPDFDictionaryRef ADictionary, const char* AKey, CGPDFStringRef* AValue) {
  if (!ADictionary || !AKey) return false;
  const auto found = ADictionary->Strings.find(AKey);
  if (found == ADictionary->Strings.end()) return false;
  if (AValue) *AValue = &found->second;
  return true;
}

rtl::String CGPDFStringCopyTextString(CGPDFStringRef AString) {
  return AString ? rtl::Utf8ToString(AString->Utf8) : rtl::String();
}

CGRect CGPDFPageGetBoxRect(CGPDFPageRef APage, CGPDFBox ABox) {
  if (!APage || ABox < kCGPDFMediaBox || ABox > kCGPDFArtBox) return CGRect();
  return APage->Boxes[ABox];
}

namespace {

// The pixels per drawing unit the context's transformation gives, lowered so that a bitmap
// of ASize stays within the framework's limits.
double RenderScale(const fmx::TMatrix& AMatrix, const CGSize& ASize) {
  const double side = fmx::TBitmap::MaxBitmapSize;
  const double scale = std::sqrt(std::abs(double(AMatrix.m11) * AMatrix.m22 - double(AMatrix.m12) * AMatrix.m21));
  return std::min(
      {scale, side / ASize.width, side / ASize.height, std::sqrt(double(1 << 26) / (ASize.width * ASize.height))});
}

// The crop box of APage rendered by poppler into a bitmap of AScale pixels per point.
void RenderPage(PopplerPage* APage, const CGSize& ASize, double AScale, fmx::TBitmap& ABitmap) {
  const int width = std::max(1, int(std::ceil(ASize.width * AScale)));
  const int height = std::max(1, int(std::ceil(ASize.height * AScale)));
  ABitmap.SetSize(width, height);
  cairo_t* cairo = cairo_create(ABitmap.Surface());
  cairo_scale(cairo, width / ASize.width, height / ASize.height);
  poppler_page_render(APage, cairo);
  cairo_destroy(cairo);
  cairo_surface_mark_dirty(ABitmap.Surface());
}

}  // namespace

void CGContextDrawPDFPage(CGContextRef AContext, CGPDFPageRef APage) {
  if (!AContext || !APage || !APage->Document->Poppler()) return;
  const CGRect crop = APage->Boxes[kCGPDFCropBox];
  if (CGRectIsEmpty(crop)) return;
  // poppler may have read a damaged document into fewer pages than qpdf.
  PopplerDocument* poppler = APage->Document->Poppler();
  if (APage->Index >= poppler_document_get_n_pages(poppler)) return;
  PopplerPage* page = poppler_document_get_page(poppler, APage->Index);
  if (!page) return;
  // poppler draws the crop box with y downwards from its top-left corner.
  const fmx::TPaintLevel level = AContext->Save();
  CGContextTranslateCTM(AContext, crop.origin.x, crop.origin.y + crop.size.height);
  CGContextScaleCTM(AContext, 1, -1);
  if (AContext->CanDraw()) {
    // The context's target may be any surface, so the page arrives as a bitmap at the
    // target's resolution.
    fmx::TBitmap bitmap;
    RenderPage(page, crop.size, RenderScale(AContext->Transform(), crop.size), bitmap);
    AContext->DrawBitmap(bitmap, rtl::TRectF(0, 0, rtl::Single(bitmap.Width()), rtl::Single(bitmap.Height())),
                         rtl::TRectF(0, 0, rtl::Single(crop.size.width), rtl::Single(crop.size.height)), 1, false);
  }
  AContext->RestoreTo(level);
  g_object_unref(page);
}

}  // namespace ios
