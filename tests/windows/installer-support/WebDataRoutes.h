#pragma once
// The local server of the web data cases (WebDataCases.h): its routes and the page they
// serve.
#include <httplib.h>

#include <string>

namespace brantel::cases {

// The page the items mine.
inline constexpr char kWebDataPage[] =
    "<html><body>\n"
    "<p>Version: <b>2.5</b></p><p>Build: <b>77</b></p>\n"
    "<img src=\"logo.GIF\"><IMG SRC=\"/pics/photo.jpg\">\n"
    "<a href=\"setup.EXE\">setup</a> <a href=\"https://mirror.example/setup.exe\">mirror</a>\n"
    "<a href=\"../notes.html\">notes</a>\n"
    "</body></html>\n";

// /dir/page.html the page; /status/<n> answers with status n and a page; /empty an empty
// body; /cut announces 100 bytes and breaks off after 10.
inline void WebDataRoutes(httplib::Server& AServer) {
  AServer.Get("/dir/page.html", [](const httplib::Request&, httplib::Response& AResponse) {
    AResponse.set_content(kWebDataPage, "text/html");
  });
  AServer.Get(R"(/status/(\d+))", [](const httplib::Request& ARequest, httplib::Response& AResponse) {
    AResponse.status = std::stoi(ARequest.matches[1]);
    AResponse.set_content("<p>Version: <b>error</b></p><a href=\"x.html\">x</a>", "text/html");
  });
  AServer.Get("/empty",
              [](const httplib::Request&, httplib::Response& AResponse) { AResponse.set_content("", "text/html"); });
  AServer.Get("/cut", [](const httplib::Request&, httplib::Response& AResponse) {
    AResponse.set_content_provider(100, "text/html", [](std::size_t, std::size_t, httplib::DataSink& ASink) {
      ASink.write("Version: 1", 10);
      return false;
    });
  });
}

}  // namespace brantel::cases
