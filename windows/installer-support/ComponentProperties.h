#pragma once
// Internal to windows/installer-support: how the library's components publish their 8-bit
// texts and switches, and the text of their version numbers.
#include <cstdint>
#include <string>

#include "platform/win32/System.h"
#include "rtl/Rtti.h"

namespace brantel {

inline const rtl::TTypeInfo kAnsiStringType(rtl::tkLString, u"AnsiString");

// An 8-bit text of T reached through AField, published with the code page's conversion.
// A secret is published for writing only: whoever reads properties (JSON, stored forms)
// never sees it.
template <class T, class F>
void PublishText(rtl::TPublisher<T>& P, const rtl::String& AName, F AField, bool ASecret = false) {
  const auto write = [AField](T& AObject, const rtl::String& AValue) { AField(AObject) = win32::StringToAnsi(AValue); };
  if (ASecret) {
    P.Property(AName, nullptr, write, &kAnsiStringType);
  } else {
    P.Property(
         AName, [AField](T& AObject) { return win32::AnsiToString(AField(AObject)); }, write, &kAnsiStringType)
        .Default(u"");
  }
}

template <class T, class F>
void PublishSwitch(rtl::TPublisher<T>& P, const rtl::String& AName, F AField, bool ADefault) {
  P.Property(
       AName, [AField](T& AObject) { return bool(AField(AObject)); },
       [AField](T& AObject, bool AValue) { AField(AObject) = AValue; })
      .Default(ADefault);
}

// A version number of one byte per part, high byte first: "1.4.1.1".
inline std::string VersionText(std::uint32_t AVersion) {
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8)
    text += (text.empty() ? "" : ".") + std::to_string(AVersion >> shift & 0xFF);
  return text;
}

// A Version property that reads VersionText and ignores what is written.
template <class T>
void PublishVersion(rtl::TPublisher<T>& P) {
  P.Property(
      u"Version", [](T& C) { return win32::AnsiToString(C.Version()); }, [](T&, const rtl::String&) {},
      &kAnsiStringType);
}

}  // namespace brantel
