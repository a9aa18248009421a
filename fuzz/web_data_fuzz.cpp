// The web data collector's page parsers: the input is a page (before the first NUL) and a
// link (after it), each in a heap block of its own size. Parsing never fails nor reads past
// the end; page text is whole CR LF lines, sources and links end before their quote or ">",
// marked data lies inside the page, and a resolved link keeps the page's scheme unless it
// has its own.
#include <string>

#include "FuzzSupport.h"
#include "windows/installer-support/WebData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const auto [pagePart, linkPart] = fuzzing::SplitBytesAtNul(AData, ASize);
  const fuzzing::TExactBytes pageBytes(pagePart), linkBytes(linkPart);
  const std::string text = brantel::PageLines(pageBytes.View());
  if (!text.empty() && !text.ends_with("\r\n")) fuzzing::Finding();
  for (std::size_t at = text.find_first_of("\r\n"); at != std::string::npos; at = text.find_first_of("\r\n", at + 2))
    if (text.compare(at, 2, "\r\n") != 0) fuzzing::Finding();
  if (const auto data = brantel::FindMarkedData(text, "<b", ">", "</b>"); data && text.find(*data) == std::string::npos)
    fuzzing::Finding();
  for (const std::string& source : brantel::FindImageSources(text))
    if (source.find('"') != std::string::npos) fuzzing::Finding();
  for (const std::string& link : brantel::FindHyperLinks(text))
    if (link.find_first_of("\">") != std::string::npos) fuzzing::Finding();
  const std::string absolute = brantel::MakeAbsoluteURL("https://host/dir/page.html", linkBytes.View());
  if (!absolute.starts_with("https://") && absolute.find(':') == std::string::npos) fuzzing::Finding();
  brantel::MakeAbsoluteURL(linkBytes.View(), pageBytes.View());
  return 0;
}
