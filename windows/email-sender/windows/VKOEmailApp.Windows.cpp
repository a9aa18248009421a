// The e-mail sender of the Windows build: VKOEmailApp RECIPIENT SUBJECT BODY ATTACHMENT-PATH.
// Its one window sends the message as it is shown and closes, which ends the program; the
// exit code says whether the message was handed over (EmailSending.h).
#include "platform/win32/ProgramWindow.h"
#include "windows/email-sender/EmailSending.h"

int main() {
  const std::vector<rtl::String> arguments = win32::ProgramArguments();
  const win32::TProgramWindowDesign form150{.Caption = u"Email",
                                            .ClientWidth = 271,
                                            .ClientHeight = 98,
                                            .LabelText = u"Sending Email, please wait...",
                                            .LabelLeft = 56,
                                            .LabelTop = 39,
                                            .LabelWidth = 166,
                                            .LabelHeight = 16,
                                            .LabelFontFamily = u"Tahoma",
                                            .LabelFontHeight = -13};  // 10 points at 96 pixels per inch
  const int exitCode = win32::RunProgramWindow(form150, [&arguments] { return int(vkoemail::SendEmail(arguments)); });
  return exitCode < 0 ? vkoemail::ecNotSent : exitCode;
}
