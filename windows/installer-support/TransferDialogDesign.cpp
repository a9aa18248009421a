#include "windows/installer-support/TransferDialogDesign.h"

#include <algorithm>
#include <limits>

#include "rtl/Numbers.h"
#include "windows/installer-support/TransferFormats.h"

namespace brantel {

TProgressDialogLayout LayOutProgressDialog(const TRESTClientDialogOptions& AOptions, int ACaptionHeight,
                                           int ACancelWidth) {
  TProgressDialogLayout layout;
  const int extra = (AOptions.ShowTime ? 20 : 0) + (AOptions.ShowElapsedTime ? 20 : 0);
  layout.Height = ACaptionHeight + extra + 188 - (AOptions.DlgShowCancel ? 0 : 20);
  const int lines = AOptions.ShowFileName ? 80 : 60;
  layout.ProgressTop = lines + 20;
  layout.RateTop = lines + 40;
  layout.TimeTop = lines + 60;
  layout.ElapsedTop = lines + 80;
  layout.ButtonsTop = extra + (AOptions.ShowFileName ? 140 : 120);
  layout.CancelLeft = TProgressDialogLayout::kWidth - ACancelWidth - 10;
  layout.OpenFolderLeft = TProgressDialogLayout::kWidth - 2 * ACancelWidth - 20;
  layout.OpenFileLeft = layout.OpenFolderLeft - (AOptions.ShowOpenFolder ? ACancelWidth + 10 : 0);
  return layout;
}

std::string ProgressFileLine(const TRESTClientDialogOptions& AOptions, const TRESTClientDialogTexts& ATexts,
                             int AItemCount, int ARunningNumber, int AActiveCount, const std::string& AName,
                             const std::string& AServerLabel, const std::string& AHost) {
  const std::string counter = AItemCount < 2 ? std::string()
                                             : std::to_string(ARunningNumber) + " " + ATexts.DlgFileOfLabel + " " +
                                                   std::to_string(AActiveCount) + " : ";
  std::string line = ATexts.DlgFileLabel + " " + counter + AName;
  if (AOptions.ShowServer) line += " " + AServerLabel + " " + AHost;
  return line;
}

TProgressDisplay ProgressDisplay(const TRESTClientDialogOptions& AOptions, const TRESTClientDialogTexts& ATexts,
                                 TTransferDirection ADirection, std::uint64_t ADone, std::uint64_t ATotal,
                                 std::uint32_t AElapsed, int ACurrentBar) {
  TProgressDisplay display;
  display.Bar = ACurrentBar;
  display.ProgressLine = ATexts.DlgProgressLabel + " " + FormatSize(ADone);
  if (ATotal != 0) {
    display.Bar = std::clamp(rtl::ClampToInteger(rtl::Round(double(ADone) / double(ATotal) * 100)), 0, 100);
    display.ProgressLine += " " + ATexts.DlgFileOfLabel + " " + FormatSize(ATotal);
  }
  if (AOptions.ShowCompletion)
    display.Caption = (ADirection == TTransferDirection::Download ? ATexts.DlgDwnload : ATexts.DlgUpload) + " : " +
                      std::to_string(display.Bar) + "% " + ATexts.DlgCompleted;
  // The platform's rate is a 32-bit number: a faster one is shown at its largest.
  const double rate = double(ADone) / (double(AElapsed) + 1) * 1000;
  display.Texts.Rate = FormatRate(rtl::Round(std::min(rate, double(std::numeric_limits<std::int32_t>::max()))));
  display.Texts.TimeLeft = FormatTimeLeft(AElapsed, ADone, ATotal);
  display.Texts.Elapsed = FormatTimeLeft(AElapsed, 0, ATotal);
  display.RateLine = ATexts.DlgRateLabel + " " + display.Texts.Rate;
  display.TimeLine = ATexts.DlgTimeLabel + " " + display.Texts.TimeLeft;
  display.ElapsedLine = ATexts.DlgElapsedTimeLabel + " " + display.Texts.Elapsed;
  return display;
}

}  // namespace brantel
