// rsvg-convert judges the colour-name table: every name paints one pixel of an SVG
// document, and the rendered pixel must be the colour the table holds for that name.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "graphics/types/FMX.VKOZRLGraphicsTypes.h"
#include "rtl/Utf8.h"
#include "support/Colours.h"
#include "support/Python.h"

namespace vkozrl {
namespace {

TEST(ColorLookupOracle, EveryNameRendersAsItsColourInRsvg) {
  const rtl::TStrings* table = ColorLookup();
  const int count = table->Count();
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(count) + "' height='1'>";
  for (int i = 0; i < count; ++i) {
    svg += "<rect x='" + std::to_string(i) + "' y='0' width='1' height='1' fill='" +
           rtl::StringToUtf8(table->Strings(i)) + "'/>";
  }
  svg += "</svg>";
  const testsupport::TempFile input(svg), output;
  const std::string command = "rsvg-convert -f png -o " + output.Path() + " " + input.Path();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  cairo_surface_t* image = cairo_image_surface_create_from_png(output.Path().c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(image), count);
  cairo_surface_flush(image);
  const auto* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image));
  for (int i = 0; i < count; ++i) {
    const auto& entry = *rtl::As<TVKOZRLGraphicsColorObject>(table->Objects(i));
    EXPECT_COLOUR_EQ(pixels[i], entry.Color) << rtl::StringToUtf8(table->Strings(i));
  }
  cairo_surface_destroy(image);
}

}  // namespace
}  // namespace vkozrl
