#pragma once
// The kinds and buttons of message dialogs.
#include "rtl/Set.h"

namespace fmx {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp,
  mbClose
};
using TMsgDlgButtons = rtl::TSet<TMsgDlgBtn>;

}  // namespace fmx
