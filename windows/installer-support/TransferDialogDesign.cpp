/*
 * Turns the dialog switches, texts and measured caption sizes into the progress dialog's control
 * places and the strings each update shows, without touching any window. ProgressButtonWidth gives
 * the shared button width that ProgressDialogPlaces needs. ProgressFileLine and ProgressDisplay
 * then build the texts for each item and for each block.
 */
#include "windows/installer-support/TransferDialogDesign.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "rtl/Numbers.h"
#include "windows/installer-support/TransferFormats.h"

namespace brantel {

TDialogPlace GrownToText(const TDialogPlace& APlace, double AWidth, double AHeight) {
  // A caption that measures nothing sensible leaves the place as it is.
  const auto grown = [](int AGiven, double AText) {
    // Grows only when the text is larger: a width of 75 and a caption of 80.3 give 81, while a
    // caption of 60 keeps 75. Infinities and NaN keep the given size, and sizes are capped at a
    // million so the int conversion cannot overflow.
    return std::isfinite(AText) && AText > AGiven ? int(std::min(std::ceil(AText), 1e6)) : AGiven;
  };
  return {APlace.Left, APlace.Top, grown(APlace.Width, AWidth), grown(APlace.Height, AHeight)};
}

TDialogPlace ButtonGrownToText(const TDialogPlace& APlace, double AWidth, double AHeight) {
  return GrownToText(APlace, AWidth + kButtonMargin, AHeight);
}

int ProgressButtonWidth(std::initializer_list<double> ACaptionWidths) {
  TDialogPlace button{0, 0, kButtonWidth, kButtonHeight};
  // Each caption is measured against the width grown so far, so the result is the widest caption
  // plus its 8-pixel margin, never under 75. Captions of 70 and 40 give 78.
  for (const double width : ACaptionWidths) button = ButtonGrownToText(button, width, 0);
  return button.Width;
}

TProgressPlaces ProgressDialogPlaces(const TRESTClientDialogOptions& AOptions, int ACaptionHeight, int AButtonWidth) {
  // Each optional time line adds 20 pixels and pushes the buttons down; without the file line
  // every label moves up 20. With the default switches and a 23-pixel caption bar, the height is
  // 211 and the buttons' top is 140.
  const int extra = (AOptions.ShowTime ? 20 : 0) + (AOptions.ShowElapsedTime ? 20 : 0);
  const int lines = AOptions.ShowFileName ? 80 : 60;
  const int buttons = extra + (AOptions.ShowFileName ? 140 : 120);
  const int cancelLeft = kProgressWidth - AButtonWidth - 10;
  const int openFolderLeft = kProgressWidth - 2 * AButtonWidth - 20;
  TProgressPlaces places;
  places.Height = ACaptionHeight + extra + 188 - (AOptions.DlgShowCancel ? 0 : 20);
  places.Animation = {10, 0, 0, 0};
  places.Bar = {10, 60, kProgressWidth - 20, 12};
  places.FileLabel = {10, 80, kProgressWidth - 20, 13};
  places.ProgressLabel = {10, lines + 20, 0, 13};
  places.RateLabel = {10, lines + 40, 0, 13};
  places.TimeLabel = {10, lines + 60, 0, 13};
  places.ElapsedLabel = {10, lines + 80, 0, 13};
  places.Cancel = {cancelLeft, buttons, AButtonWidth, kButtonHeight};
  places.OpenFolder = {openFolderLeft, buttons, AButtonWidth, kButtonHeight};
  // Open file takes Open folder's spot when that button is hidden. With 75-pixel buttons, Cancel
  // is at 215, Open folder at 130, and Open file at 45 or 130.
  places.OpenFile = {openFolderLeft - (AOptions.ShowOpenFolder ? AButtonWidth + 10 : 0), buttons, AButtonWidth,
                     kButtonHeight};
  return places;
}

std::string ProgressFileLine(const TRESTClientDialogOptions& AOptions, const TRESTClientDialogTexts& ATexts,
                             int AItemCount, int ARunningNumber, int AActiveCount, const std::string& AName,
                             const std::string& AServerLabel, const std::string& AHost) {
  // The counter needs at least two items: 3 items, running number 2 and 3 active give "2 of 3 : "
  // with the default texts.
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
    // A known total sets the bar to the rounded percentage, clamped to 0..100: 512 of 2048 bytes
    // give 25. An unknown total keeps ACurrentBar.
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
