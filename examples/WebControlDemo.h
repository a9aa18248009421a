#pragma once
// A small web-page control of the example's own: a page with a text field, an Add button and
// a list. The page posts its events through the bridge; the control answers each by running
// script in the page:
//
//   page: "Add" (custom data: the field's text)  ->  control runs DemoList1_id_addItem(text)
//   page: "Added" (ID: the new item's index)     ->  control runs DemoList1_id_select(index)
//   page: "Selected" (ID: the index)             ->  the round trip is complete
//
// RunWebControlDemo shows the control on a form of its own (the engine needs a display, as
// named by DISPLAY), adds two items by clicking the button, waits for every answer and takes
// a snapshot of the page. The control itself lives in the .cpp file.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Bitmap.h"

namespace vkozrl::gallery {

struct TWebControlDemoResult {
  // Why the demo could not run (no display, no engine, the page did not answer); empty when
  // it ran.
  std::string Failure;
  // What the bridge delivered, in order.
  std::vector<std::string> Events;
  // The page after the round trips; nil when the demo did not run.
  std::unique_ptr<fmx::TBitmap> Snapshot;
};

TWebControlDemoResult RunWebControlDemo();

}  // namespace vkozrl::gallery
