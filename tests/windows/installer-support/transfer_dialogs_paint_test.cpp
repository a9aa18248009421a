// The transfer dialogs painted into bitmaps: every caption shows whole. A caption's ink inside
// its control (text, black or grey, is the dark part of a dialog's light faces) must be as
// large as that of the same text drawn alone, where nothing cuts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "rtl/MessagePump.h"
#include "rtl/Utf8.h"
#include "windows/installer-support/TransferDialogs.h"

namespace brantel {
namespace {

// The box around the dark pixels; 0 x 0 when there are none.
struct TInk {
  int Width = 0;
  int Height = 0;
};

TInk InkIn(fmx::TBitmap& APicture, const rtl::TRectF& AArea) {
  const int left = std::max(0, int(AArea.Left)), top = std::max(0, int(AArea.Top));
  const int right = std::min(APicture.Width(), int(AArea.Right)),
            bottom = std::min(APicture.Height(), int(AArea.Bottom));
  fmx::TBitmapData data;
  if (!APicture.Map(fmx::TMapAccess::Read, data)) return {};
  int inkLeft = right, inkTop = bottom, inkRight = left, inkBottom = top;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const fmx::TAlphaColor pixel = data.GetPixel(x, y);
      if (std::max({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF}) >= 200) continue;
      inkLeft = std::min(inkLeft, x);
      inkTop = std::min(inkTop, y);
      inkRight = std::max(inkRight, x + 1);
      inkBottom = std::max(inkBottom, y + 1);
    }
  APicture.Unmap(data);
  return inkRight > inkLeft ? TInk{inkRight - inkLeft, inkBottom - inkTop} : TInk{};
}

// AText drawn alone in the dialog font and AColor.
TInk InkOfText(const rtl::String& AText, fmx::TAlphaColor AColor) {
  fmx::TBitmap picture(800, 60);
  fmx::TCanvas& canvas = *picture.Canvas();
  canvas.BeginScene();
  canvas.Clear(win32::clBtnFace);
  canvas.Font.SetFamily(win32::kDialogFontFamily);
  canvas.Font.SetSize(win32::kDialogFontSize);
  canvas.Fill.Kind = fmx::TBrushKind::Solid;
  canvas.Fill.Color = AColor;
  fmx::TTextOptions options;
  options.VertAlign = fmx::TTextAlign::Center;
  canvas.FillText(rtl::TRectF(20, 0, 780, 60), AText, options, 1);
  canvas.EndScene();
  return InkIn(picture, rtl::TRectF(0, 0, 800, 60));
}

// A control that shows a caption, and the caption.
struct TCaptioned {
  fmx::TControl* Control;
  rtl::String Caption;
  bool Framed;  // a button: its frame is no part of the caption
};

// Paints AForm and checks that each caption shows whole inside its control.
void ExpectCaptionsWhole(fmx::TCustomForm& AForm, const std::vector<TCaptioned>& ACaptions) {
  fmx::TBitmap painted(int(AForm.Width()), int(AForm.Height()));
  AForm.PaintTo(*painted.Canvas(), rtl::TRectF(0, 0, AForm.Width(), AForm.Height()));
  for (const TCaptioned& captioned : ACaptions) {
    const rtl::String text = win32::StripAccelerator(captioned.Caption);
    SCOPED_TRACE(rtl::StringToUtf8(text));
    rtl::TRectF area = captioned.Control->AbsoluteRect();
    if (captioned.Framed) area = rtl::TRectF(area.Left + 2, area.Top + 2, area.Right - 2, area.Bottom - 2);
    const fmx::TAlphaColor color = captioned.Control->AbsoluteEnabled() ? win32::clWindowText : win32::clGrayText;
    const TInk shown = InkIn(painted, area), whole = InkOfText(text, color);
    ASSERT_GT(whole.Width, 0);
    // A pixel less may come from where the text starts between pixels.
    EXPECT_GE(shown.Width, whole.Width - 1) << "cut at the side";
    EXPECT_LE(shown.Width, whole.Width + 1) << "something else shows in the control";
    EXPECT_GE(shown.Height, whole.Height - 1) << "cut at the top or bottom";
  }
}

TEST(TransferDialogsPaint, TheLoginDialogShowsEveryCaptionWhole) {
  const std::unique_ptr<TZplLoginForm> form(fmx::TCommonCustomForm::CreateNew<TZplLoginForm>(nullptr));
  form->SetCaption(u"Connect to example.org");
  ExpectCaptionsWhole(*form, {{form->Label1(), form->Label1()->Caption(), false},
                              {form->Label2(), form->Label2()->Caption(), false},
                              {form->Button1(), form->Button1()->Caption(), true},
                              {form->Button2(), form->Button2()->Caption(), true}});
}

TEST(TransferDialogsPaint, TheProgressDialogShowsEveryCaptionWhole) {
  rtl::TManualClock clock(1000);
  rtl::Application().SetClock(&clock);
  TRESTClientDialogOptions options;
  options.ShowTime = options.ShowElapsedTime = options.ShowOpenFile = options.ShowOpenFolder = true;
  // The texts as given, and translated into captions wider than the buttons' 75 pixels.
  TRESTClientDialogTexts translated;
  translated.DlgCancel = "Abbrechen";
  translated.DlgClose =
      "Schlie\xDF"
      "en";
  translated.DlgOpenFile =
      "Datei \xF6"
      "ffnen";
  translated.DlgOpenFolder =
      "Ordner \xF6"
      "ffnen";
  translated.DlgRateLabel =
      "\xDC"
      "bertragungsrate :";
  for (const TRESTClientDialogTexts& texts : {TRESTClientDialogTexts(), translated}) {
    SCOPED_TRACE(texts.DlgCancel);
    const std::unique_ptr<TProgressDialog> dialog(fmx::TCommonCustomForm::CreateNew<TProgressDialog>(nullptr));
    dialog->Build(options, texts);
    const win32::DWORD start = win32::GetTickCount();
    clock.Advance(754000);
    dialog->UpdateProgress(TTransferDirection::Download, 123456789, 987654321, start);
    for (const bool finished : {false, true}) {
      if (finished) dialog->Finish(false);
      SCOPED_TRACE(finished ? "finished" : "running");
      ExpectCaptionsWhole(*dialog, {{dialog->FileLabel(), dialog->FileLabel()->Caption(), false},
                                    {dialog->ProgressLabel(), dialog->ProgressLabel()->Caption(), false},
                                    {dialog->RateLabel(), dialog->RateLabel()->Caption(), false},
                                    {dialog->TimeLabel(), dialog->TimeLabel()->Caption(), false},
                                    {dialog->ElapsedLabel(), dialog->ElapsedLabel()->Caption(), false},
                                    {dialog->CancelButton(), dialog->CancelButton()->Caption(), true},
                                    {dialog->OpenFolderButton(), dialog->OpenFolderButton()->Caption(), true},
                                    {dialog->OpenFileButton(), dialog->OpenFileButton()->Caption(), true}});
    }
  }
  rtl::Application().SetClock(nullptr);
}

}  // namespace
}  // namespace brantel
