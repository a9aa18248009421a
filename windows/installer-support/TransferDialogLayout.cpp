/*
 * Computes the same progress places as the design file's ProgressDialogPlaces, but with every
 * button fixed at 75 pixels wide, and grows a place to a measured caption. Nothing here measures
 * text or touches a window: callers pass the caption bar height and the caption sizes.
 */
#include "windows/installer-support/TransferDialogLayout.h"

#include <algorithm>
#include <cmath>

namespace brantel::dialoglayout {

TPlace GrownToText(const TPlace& APlace, double AWidth, double AHeight) {
  // A caption that measures nothing sensible leaves the place as it is.
  const auto grown = [](int AGiven, double AText) {
    return std::isfinite(AText) && AText > AGiven ? int(std::min(std::ceil(AText), 1e6)) : AGiven;
  };
  return {APlace.Left, APlace.Top, grown(APlace.Width, AWidth), grown(APlace.Height, AHeight)};
}

TProgressPlaces ProgressDialogPlaces(const TRESTClientDialogOptions& AOptions, int ACaptionHeight) {
  const int extra = (AOptions.ShowTime ? 20 : 0) + (AOptions.ShowElapsedTime ? 20 : 0);
  const int lines = AOptions.ShowFileName ? 80 : 60;
  const int buttons = extra + (AOptions.ShowFileName ? 140 : 120);
  // With 75-pixel buttons, Cancel stands at 215 and Open folder at 130. Open file moves to 45 only
  // when Open folder is shown.
  const int cancelLeft = kProgressWidth - kButtonWidth - 10;
  const int openFolderLeft = kProgressWidth - 2 * kButtonWidth - 20;
  TProgressPlaces places;
  places.Height = ACaptionHeight + extra + 188 - (AOptions.DlgShowCancel ? 0 : 20);
  places.Animation = {10, 0, 0, 0};
  places.Bar = {10, 60, kProgressWidth - 20, 12};
  places.FileLabel = {10, 80, kProgressWidth - 20, 13};
  places.ProgressLabel = {10, lines + 20, 0, 13};
  places.RateLabel = {10, lines + 40, 0, 13};
  places.TimeLabel = {10, lines + 60, 0, 13};
  places.ElapsedLabel = {10, lines + 80, 0, 13};
  places.Cancel = {cancelLeft, buttons, kButtonWidth, kButtonHeight};
  places.OpenFolder = {openFolderLeft, buttons, kButtonWidth, kButtonHeight};
  places.OpenFile = {openFolderLeft - (AOptions.ShowOpenFolder ? kButtonWidth + 10 : 0), buttons, kButtonWidth,
                     kButtonHeight};
  return places;
}

}  // namespace brantel::dialoglayout
