#include "windows/email-sender/EmailApp.h"

#include <algorithm>
#include <memory>

#include "platform/ui/Application.h"
#include "rtl/StringFunctions.h"
#include "rtl/SystemLog.h"
#include "rtl/Utf8.h"
#include "windows/email-sender/UEmail.h"

namespace vkoemail {

int RunEmailApp(const std::vector<std::string>& AArguments) {
  // Only the recipient, subject, body and attachment path are read.
  std::vector<rtl::String> arguments;
  for (std::size_t i = 0; i < std::min<std::size_t>(AArguments.size(), 4); ++i) {
    rtl::String text = rtl::Utf8ToString(AArguments[i]);
    // Bytes that are no UTF-8 come back changed: such an argument cannot be sent as given.
    if (rtl::StringToUtf8(text) != AArguments[i]) {
      rtl::WriteSystemLog(u"VKOEmailApp: argument " + rtl::IntToStr(rtl::Int64(i + 1)) +
                          u" is not UTF-8 text; nothing is sent");
      return ecNotSent;
    }
    arguments.push_back(std::move(text));
  }
  const std::unique_ptr<TForm150> form(fmx::TCommonCustomForm::CreateNew<TForm150>(&fmx::Application()));
  fmx::Application().SetMainForm(form.get());
  form->SetArguments(std::move(arguments));
  // FormShow sends the message and closes the window before Show returns, so no message loop
  // is left to run.
  form->Show();
  return form->ExitCode();
}

}  // namespace vkoemail
