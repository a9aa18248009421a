#pragma once
// The framework's text translation: the captions a program shows pass through TranslateText,
// which asks the translation procedure a program (or a test) installs. Without one a text
// stays as it is. User-interface thread only, like the controls that show the texts.
//
//   TCustomTranslateScope german([](const rtl::String& s) { return s == u"Cancel" ? u"Abbrechen" : s; });
#include <functional>

#include "rtl/BaseTypes.h"
#include "rtl/ServiceSlot.h"

namespace fmx {

using TCustomTranslateProc = std::function<rtl::String(const rtl::String& AText)>;

// Installs AProc (empty: none) and returns the one it replaces.
TCustomTranslateProc SetCustomTranslateProc(TCustomTranslateProc AProc);
using TCustomTranslateScope = rtl::TInstallScope<TCustomTranslateProc, SetCustomTranslateProc>;

// AText as the installed procedure translates it; AText itself without one.
rtl::String TranslateText(const rtl::String& AText);

}  // namespace fmx
