/*
 * Tests the slot that holds the presented document picker. A picker made for opening or for
 * exporting is presented, then answered with PickDocuments or Cancel, after which none is
 * presented and the answer has gone to the delegate. TRecordingDelegate keeps every answer so the
 * tests can count them. The later tests check that cancelling an earlier picker leaves a later one
 * presented, and that a picker answered after its recorder is destroyed is still dismissed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/DocumentPicker.h"

namespace fmx {
namespace {

struct TRecordingDelegate {
  std::vector<std::vector<rtl::String>> Picked;
  int Cancelled = 0;
  // The callbacks capture this, so the recorder must stay where it was built while its delegate
  // can be called. Picked gets one entry per PickDocuments and Cancelled one count per Cancel.
  std::shared_ptr<TDocumentPickerDelegate> Delegate = std::make_shared<TDocumentPickerDelegate>(TDocumentPickerDelegate{
      [this](const std::vector<rtl::String>& APaths) { Picked.push_back(APaths); }, [this] { ++Cancelled; }});
};

TEST(DocumentPicker, AnswersDismissThePickerAndReachTheDelegate) {
  TRecordingDelegate recorder;
  PresentDocumentPicker(TDocumentPicker::CreateForOpening({u"public.data"}, recorder.Delegate));
  const std::shared_ptr<TDocumentPicker> picker = PresentedDocumentPicker();
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->Mode(), dpmImport);
  EXPECT_EQ(picker->DocumentTypes(), std::vector<rtl::String>{u"public.data"});
  picker->PickDocuments({u"/a/b.txt", u"/c"});
  EXPECT_FALSE(PresentedDocumentPicker());
  EXPECT_EQ(recorder.Picked, (std::vector<std::vector<rtl::String>>{{u"/a/b.txt", u"/c"}}));

  PresentDocumentPicker(TDocumentPicker::CreateForExporting(u"/docs/x.pdf", recorder.Delegate));
  EXPECT_EQ(PresentedDocumentPicker()->Mode(), dpmExportToService);
  EXPECT_EQ(PresentedDocumentPicker()->FileName(), u"/docs/x.pdf");
  PresentedDocumentPicker()->Cancel();
  EXPECT_FALSE(PresentedDocumentPicker());
  EXPECT_EQ(recorder.Cancelled, 1);
}

// The later picker was presented last, so cancelling the earlier one does not dismiss it. Both
// cancellations still reach the delegate, making 2.
TEST(DocumentPicker, AnEarlierPickerLeavesALaterOneOnScreen) {
  TRecordingDelegate recorder;
  const auto earlier = TDocumentPicker::CreateForOpening({}, recorder.Delegate);
  PresentDocumentPicker(earlier);
  const auto later = TDocumentPicker::CreateForOpening({}, recorder.Delegate);
  PresentDocumentPicker(later);
  earlier->Cancel();
  EXPECT_EQ(PresentedDocumentPicker(), later);
  later->Cancel();
  EXPECT_EQ(recorder.Cancelled, 2);
}

// The recorder, and with it the test's own shared_ptr to the delegate, is destroyed before the
// answer comes. Picking afterwards must still dismiss the picker.
TEST(DocumentPicker, AnswersReachNobodyOnceTheDelegateIsGone) {
  auto recorder = std::make_unique<TRecordingDelegate>();
  PresentDocumentPicker(TDocumentPicker::CreateForOpening({}, recorder->Delegate));
  recorder.reset();
  PresentedDocumentPicker()->PickDocuments({u"/x"});
  EXPECT_FALSE(PresentedDocumentPicker());
}

}  // namespace
}  // namespace fmx
