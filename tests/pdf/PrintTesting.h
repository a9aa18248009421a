#pragma once
// A fresh process-wide printer and print dialog per test, with the drawing back ends
// installed; the document of the last presented job.
#include <gtest/gtest.h>

#include "graphics/backends/FMX.VKOZRLGraphics.Backends.h"
#include "pdf/FMX.VKOZRLPrinters.h"
#include "platform/print/UIKitPrint.h"

namespace printtesting {

class PrinterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { vkozrl::InitializeVKOZRLGraphicsBackends(); }
  static void TearDownTestSuite() { vkozrl::FinalizeVKOZRLGraphicsBackends(); }
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  // The one job presented since the test began; fails the test when there is not one.
  static ios::TPrintJob OnlyJob() {
    const std::vector<ios::TPrintJob> jobs = ios::PendingPrintJobs();
    EXPECT_EQ(jobs.size(), 1u);
    return jobs.empty() ? ios::TPrintJob() : jobs.back();
  }

 private:
  static void Reset() {
    ios::DiscardPrintJobs();
    vkozrl::FinalizeVKOZRLPrinters();
    fmx::Printer()->ActivePrinter()->SetActiveDPI(rtl::TPoint(72, 72));
  }
};

}  // namespace printtesting
