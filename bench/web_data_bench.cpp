// The web data collector on a page of 1x, 10x and 100x 1,000 pictures and links, fetched
// from a loopback server and mined: the data between markers, the image sources and the
// links. The sources are in single quotes and the links unquoted, which the collector does
// not take: every tag is one its search passes by. Linear work keeps the time per tag flat.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "tests/support/LocalHttpServer.h"
#include "windows/installer-support/WebData.h"

namespace {

// <n> tags of each kind, with a table of data in the middle.
std::string WebDataPage(std::size_t ATags) {
  std::string page = "<html><body>\n";
  for (std::size_t i = 0; i < ATags; ++i) {
    if (i == ATags / 2) page += "<table id=prices><td>12.50</td></table>\n";
    const std::string n = std::to_string(i);
    page += "<p><img src='pictures/" + n + ".png' alt=picture> <a href=pages/" + n + ".html>page</a></p>\n";
  }
  return page + "</body></html>\n";
}

testsupport::TLocalHttpServer& WebDataServer() {
  static testsupport::TLocalHttpServer server([](httplib::Server& AServer) {
    AServer.Get(R"(/page/(\d+))", [](const httplib::Request& ARequest, httplib::Response& AResponse) {
      AResponse.set_content(WebDataPage(std::stoul(ARequest.matches[1])), "text/html");
    });
  });
  return server;
}

void BM_WebDataCollect_Scale(benchmark::State& state) {
  const std::unique_ptr<brantel::TWebData> collector(rtl::New<brantel::TWebData>(nullptr));
  brantel::TWebDataItem* item = collector->Data()->Add();
  item->SetURL(WebDataServer().Url("/page/" + std::to_string(state.range(0))));
  item->SetScanFirst("<table id=prices>");
  item->SetScanFrom("<td>");
  item->SetScanTo("</td>");
  for (auto _ : state) {
    if (!collector->Collect() || item->Data() != "12.50") state.SkipWithError("the data was not found");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WebDataCollect_Scale)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
