/*
 * Holds one process-wide translation procedure in a function-local static; TranslateText applies
 * it only when one is set.
 */
#include "platform/ui/Translation.h"

#include <utility>

namespace fmx {

namespace {

TCustomTranslateProc& TranslateProc() {
  static TCustomTranslateProc proc;
  return proc;
}

}  // namespace

TCustomTranslateProc SetCustomTranslateProc(TCustomTranslateProc AProc) {
  // Returns the previous procedure so a scope can put it back.
  return std::exchange(TranslateProc(), std::move(AProc));
}

rtl::String TranslateText(const rtl::String& AText) {
  const TCustomTranslateProc& proc = TranslateProc();
  return proc ? proc(AText) : AText;
}

}  // namespace fmx
