// "vkozrl_svg2png INPUT.svg OUTPUT.png WIDTH HEIGHT" renders one SVG file scaled to fit WIDTH x
// HEIGHT with its aspect kept, on a transparent background, as the example program's svg mode
// does; it links only the drawing layers, so it loads no more than SVG rendering needs.
#include "examples/SvgConvert.h"

int main(int argc, char** argv) {
  return vkozrl::svgconvert::Convert("vkozrl_svg2png", "usage: vkozrl_svg2png INPUT.svg OUTPUT.png WIDTH HEIGHT",
                                     argc - 1, argv + 1);
}
