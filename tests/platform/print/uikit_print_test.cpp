// The print dialog stand-in records each presented job with its options and data, and the
// answer played for a job reaches that job's handler only.
#include <gtest/gtest.h>

#include <optional>

#include "platform/print/UIKitPrint.h"
#include "rtl/Exceptions.h"

namespace uikit_print_test {

using namespace ios;

// What the completion handler received. Error holds the error's localized description and is empty
// when there was none.
struct TAnswer {
  bool Completed = false;
  bool HasError = false;
  rtl::String Error;
};

class UIKitPrint : public ::testing::Test {
 protected:
  // Pending jobs are held in state shared across tests, so each test starts and ends with none.
  void SetUp() override { DiscardPrintJobs(); }
  void TearDown() override { DiscardPrintJobs(); }

  // Presents a job of ABytes; its answer lands in FAnswer.
  rtl::Integer Present(const rtl::TBytes& ABytes) {
    // The controller is one shared object, so options one test sets stay for the next; the options
    // test resets its own at the end.
    UIPrintInteractionController* controller = UIPrintInteractionController::sharedPrintController();
    controller->setPrintingItem(std::make_shared<NSData>(ABytes));
    EXPECT_TRUE(controller->presentFromRect(
        rtl::TRectF(0, 0, 10, 20), UIView(), true,
        [this](UIPrintInteractionController* AController, bool ACompleted, const NSError* AError) {
          EXPECT_EQ(AController, UIPrintInteractionController::sharedPrintController());
          // The handler only stores what it receives. It runs when a job is answered, not when the
          // job is presented.
          FAnswer = TAnswer{ACompleted, AError != nullptr, AError ? AError->localizedDescription : u""};
        }));
    // The job just presented is the last pending one, and its Id is what the answer functions
    // take.
    return PendingPrintJobs().back().Id;
  }

  std::optional<TAnswer> FAnswer;
};

TEST_F(UIKitPrint, PresentingRecordsTheJobWithItsOptionsAndReturnsAtOnce) {
  UIPrintInfoPtr info = UIPrintInfo::printInfo();
  info->setJobName(u"Report");
  info->setOrientation(UIPrintInfoOrientationLandscape);
  info->setOutputType(UIPrintInfoOutputGrayscale);
  info->setPrinterID(u"office");
  UIPrintInteractionController* controller = UIPrintInteractionController::sharedPrintController();
  controller->setPrintInfo(info);
  controller->setShowsPageRange(true);
  Present({'%', 'P', 'D', 'F'});

  const std::vector<TPrintJob> jobs = PendingPrintJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].JobName, u"Report");
  EXPECT_EQ(jobs[0].Orientation, UIPrintInfoOrientationLandscape);
  EXPECT_EQ(jobs[0].OutputType, UIPrintInfoOutputGrayscale);
  EXPECT_EQ(jobs[0].PrinterID, u"office");
  EXPECT_EQ(jobs[0].Data, (rtl::TBytes{'%', 'P', 'D', 'F'}));
  EXPECT_TRUE(jobs[0].ShowsPageRange);
  EXPECT_EQ(jobs[0].Rect, rtl::TRectF(0, 0, 10, 20));
  EXPECT_TRUE(jobs[0].Animated);
  EXPECT_FALSE(FAnswer);  // nobody has answered yet
  // The shared controller's options are reset so that later tests present with the defaults.
  controller->setPrintInfo(nullptr);
  controller->setShowsPageRange(false);
}

// Play answers the job with the given id in one of three ways; Completed and HasError are what the
// handler must then see.
struct TAnswerCase {
  const char* Name;
  void (*Play)(rtl::Integer AId);
  bool Completed;
  bool HasError;
};

void PrintTo(const TAnswerCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class UIKitPrintAnswers : public UIKitPrint, public ::testing::WithParamInterface<TAnswerCase> {};

TEST_P(UIKitPrintAnswers, EachAnswerReachesTheHandlerAndEndsTheJob) {
  const rtl::Integer id = Present({1, 2, 3});
  GetParam().Play(id);
  ASSERT_TRUE(FAnswer);
  EXPECT_EQ(FAnswer->Completed, GetParam().Completed);
  EXPECT_EQ(FAnswer->HasError, GetParam().HasError);
  // Any of the three answers removes the job from the pending list.
  EXPECT_TRUE(PendingPrintJobs().empty());
  EXPECT_THROW(GetParam().Play(id), rtl::EInvalidOperation);  // answered already
}

INSTANTIATE_TEST_SUITE_P(Answers, UIKitPrintAnswers,
                         ::testing::Values(
                             // The user printed: completed, no error.
                             TAnswerCase{"complete", [](rtl::Integer AId) { CompletePrintJob(AId); }, true, false},
                             // The user dismissed the dialog: not completed, no error.
                             TAnswerCase{"cancel", [](rtl::Integer AId) { CancelPrintJob(AId); }, false, false},
                             // The printer refused the job: not completed, with the error.
                             TAnswerCase{"fail",
                                         [](rtl::Integer AId) {
                                           FailPrintJob(AId, NSError{5, u"Printer offline"});
                                         },
                                         false, true}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(UIKitPrint, AnswersGoToTheirOwnJobAndDiscardedJobsAreNeverAnswered) {
  const rtl::Integer first = Present({1});
  const rtl::Integer second = Present({2});
  EXPECT_NE(first, second);
  // Failing the second job must not touch the first, which stays pending with its own data.
  FailPrintJob(second, NSError{1, u"Out of paper"});
  ASSERT_TRUE(FAnswer);
  EXPECT_EQ(FAnswer->Error, u"Out of paper");
  ASSERT_EQ(PendingPrintJobs().size(), 1u);
  EXPECT_EQ(PendingPrintJobs()[0].Data, rtl::TBytes{1});
  FAnswer.reset();
  // Discarding removes the first job without calling its handler.
  DiscardPrintJobs();
  // A discarded job can no longer be answered, and the handler stays silent.
  EXPECT_THROW(CompletePrintJob(first), rtl::EInvalidOperation);
  EXPECT_FALSE(FAnswer);
}

}  // namespace uikit_print_test
