#pragma once
// A PDF library component on the general back end, for the PDF tests and the PDF writer fuzz
// target (the component's own start asks for the native one).
#include "pdf/FMX.VKOZRLPDFLib.h"

namespace testsupport {

class TGeneralPDFLib : public vkozrl::TVKOZRLPDFLib {
  RTL_CLASS(TGeneralPDFLib, vkozrl::TVKOZRLPDFLib)

 protected:
  TGeneralPDFLib() = default;
  void Initialize(bool /*ANative*/) override { inherited::Initialize(false); }
};

}  // namespace testsupport
