#pragma once
// A drawing object over the recording back end, and its log written as "Name(args)" lines.
#include <memory>
#include <string>
#include <vector>

#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "support/RecordingGraphicsContext.h"

namespace vkozrl::recorded_graphics {

using Recording = TVKOZRLGraphicsContextRecording;

// The calls of the log, each as its name followed by its arguments in parentheses.
inline std::vector<std::string> Lines(const Recording& AContext) {
  std::vector<std::string> lines;
  for (const TVKOZRLRecordedCall& call : AContext.Calls())
    lines.push_back(call.Args.empty() ? call.Name : call.Name + "(" + call.Args + ")");
  return lines;
}

inline Recording& RecordingOf(const TVKOZRLGraphics& AGraphics) { return *rtl::As<Recording>(AGraphics.GetContext()); }

// A general drawing object on no canvas, drawing through the recording back end, with the
// calls of its creation cleared.
class RecordedGraphics {
 public:
  RecordedGraphics() { Context().ClearCalls(); }

  TVKOZRLGraphics& Graphics() { return *FGraphics; }
  Recording& Context() { return RecordingOf(*FGraphics); }
  std::vector<std::string> Calls() { return Lines(Context()); }

 private:
  TVKOZRLGeneralContextClassScope FRecording{RecordingContextClass()};
  std::unique_ptr<TVKOZRLGraphics> FGraphics{TVKOZRLGraphicsClass(TVKOZRLGraphics::Class()).Create(nullptr, false)};
};

}  // namespace vkozrl::recorded_graphics
