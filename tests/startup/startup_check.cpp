// Uses one subsystem of the library first thing in a fresh process, with no start-up call:
//   startup_check draw|svg|pdf|json|binding   that subsystem alone
//   startup_check threads                     all of them at once, each on its own thread
// Prints what failed and returns 1, or returns 0.
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "controls/FMX.VKOZRLScrollBar.h"
#include "data/FMX.VKOZRLDataBinding.h"
#include "foundation/FMX.VKOZRLTypes.h"
#include "graphics/drawing/FMX.VKOZRLGraphics.h"
#include "pdf/FMX.VKOZRLPDFLib.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/ui/Canvas.h"
#include "rtl/Exceptions.h"

namespace {

using namespace vkozrl;

fmx::TAlphaColor PixelAt(fmx::TBitmap& ABitmap, int AX, int AY) {
  fmx::TBitmapData data;
  if (!ABitmap.Map(fmx::TMapAccess::Read, data)) return 0;
  const fmx::TAlphaColor colour = data.GetPixel(AX, AY);
  ABitmap.Unmap(data);
  return colour;
}

// A drawing object on a bitmap's canvas fills a rectangle.
bool Draw() {
  fmx::TBitmap bitmap(20, 20);
  {
    const std::unique_ptr<TVKOZRLGraphics> graphics(
        TVKOZRLGraphicsClass(TVKOZRLGraphics::Class()).Create(bitmap.Canvas(), false));
    graphics->BeginScene();
    graphics->Fill()->SetColor(0xFF0000FF);
    graphics->Stroke()->SetKind(gskNone);
    graphics->DrawRectangle(TRectF(0, 0, 20, 20), gcrmNone);
    graphics->EndScene();
  }
  return PixelAt(bitmap, 10, 10) == 0xFF0000FF;
}

// A library bitmap takes SVG text and paints it.
bool Svg() {
  std::unique_ptr<TVKOZRLBitmap> picture = TVKOZRLBitmapHelper::CreateFromSVG(
      u"<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10' "
      u"fill='red'/></svg>");
  return picture->HasSVG() && picture->Width() == 10 && PixelAt(*picture, 5, 5) == 0xFFFF0000;
}

// The PDF library component writes a one-page document through its native back end.
bool Pdf() {
  std::unique_ptr<TVKOZRLPDFLib> pdf(rtl::New<TVKOZRLPDFLib>(nullptr));
  pdf->BeginDocument(u"");
  pdf->NewPage();
  pdf->Graphics()->DrawText(u"Hello", TRectF(40, 80, 555, 100));
  std::unique_ptr<rtl::TMemoryStream> document(pdf->EndDocument(false));
  if (!document || document->Size() < 5) return false;
  const auto* bytes = reinterpret_cast<const char*>(document->Memory());
  return std::memcmp(bytes, "%PDF-", 5) == 0;
}

// A library control written as JSON and read back into a new one.
bool Json() {
  std::unique_ptr<TVKOZRLScrollBar> bar(rtl::New<TVKOZRLScrollBar>(nullptr));
  bar->SetMax(500);
  const rtl::String json = TVKOZRLObjectHelper(bar.get()).ToJSON();
  std::unique_ptr<TVKOZRLScrollBar> copy(rtl::New<TVKOZRLScrollBar>(nullptr));
  TVKOZRLObjectHelper(copy.get()).FromJSON(json);
  return copy->Max() == 500;
}

class TCaption : public rtl::TComponent {
  RTL_CLASS(TCaption, rtl::TComponent)

 public:
  static void PublishProperties(rtl::TPublisher<TCaption>& P) { P.Property(u"Text", &TCaption::Text, &TCaption::Text); }
  rtl::String Text;

 protected:
  TCaption() = default;
};

// A data binder shows a dataset's field in a published property.
bool Binding() {
  std::unique_ptr<rtl::TComponent> owner(rtl::New<rtl::TComponent>(nullptr));
  auto* people = rtl::New<db::TMemoryDataSet>(owner.get());
  people->FieldDefs()->Add(u"NAME", db::ftWideString, 40);
  people->CreateDataSet();
  people->Append();
  people->FieldByName(u"NAME")->SetAsString(u"Ann");
  people->Post();
  auto* source = rtl::New<db::TDataSource>(owner.get());
  source->SetDataSet(people);
  auto* caption = rtl::New<TCaption>(owner.get());
  auto* binder = rtl::New<TVKOZRLDataBinder>(owner.get());
  binder->ConnectSingle(caption, source, u"Text", u"NAME");
  binder->SetActive(true);
  return caption->Text == u"Ann";
}

const std::map<std::string, std::function<bool()>> kChecks{
    {"draw", Draw}, {"svg", Svg}, {"pdf", Pdf}, {"json", Json}, {"binding", Binding}};

bool Run(const std::string& AName) {
  try {
    if (kChecks.at(AName)()) return true;
    std::cerr << AName << ": wrong result\n";
  } catch (const std::exception& e) {
    std::cerr << AName << ": " << e.what() << '\n';
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what != "threads") return kChecks.contains(what) && Run(what) ? 0 : 1;
  std::vector<char> passed(kChecks.size(), 0);
  std::vector<std::thread> threads;
  std::size_t i = 0;
  for (const auto& [name, check] : kChecks) {
    threads.emplace_back([&passed, index = i, name = name] { passed[index] = Run(name); });
    ++i;
  }
  for (std::thread& thread : threads) thread.join();
  for (char ok : passed)
    if (!ok) return 1;
  return 0;
}
