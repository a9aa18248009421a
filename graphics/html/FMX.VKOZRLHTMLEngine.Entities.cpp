// The library's table of character entities.
#include "graphics/html/FMX.VKOZRLHTMLEngine.h"

namespace vkozrl {

// Every call returns the same table. ReadEntity walks it from the first row and takes the first
// row that matches, so row order decides which row wins; the second "&sect;" and "&para;" rows are
// never the ones matched.
const std::array<TVKOZRLMarkupEntity, kMarkupEntityCount>& MarkupEntities() {
  // As a function-local static constexpr, the table is built at compile time and needs no run-time
  // initialisation. The braces give exactly kMarkupEntityCount rows (23 lines of 4 make 92); one
  // more would not compile. Rows 0-3 are matched after the "&", so "&amp;" reads as "&". The rows
  // without ";" also take a ";" that follows, so "&Otilde;" gives U+00D5 too.
  static constexpr std::array<TVKOZRLMarkupEntity, kMarkupEntityCount> rows = {{
      {u"amp;", u"&"},          {u"lt;", u"<"},           {u"gt;", u">"},           {u"quot;", u"\""},
      {u"&nbsp;", u" "},        {u"&eacute;", u"\u00E9"}, {u"&egrave;", u"\u00E8"}, {u"&euml;", u"\u00EB"},
      {u"&ecirc;", u"\u00EA"},  {u"&oacute;", u"\u00F3"}, {u"&ograve;", u"\u00F2"}, {u"&ouml;", u"\u00F6"},
      {u"&ocirc;", u"\u00F4"},  {u"&iacute;", u"\u00ED"}, {u"&igrave;", u"\u00EC"}, {u"&iuml;", u"\u00EF"},
      {u"&icirc;", u"\u00EE"},  {u"&uacute;", u"\u00FA"}, {u"&ugrave;", u"\u00F9"}, {u"&uuml;", u"\u00FC"},
      {u"&ucirc;", u"\u00FB"},  {u"&aacute;", u"\u00E1"}, {u"&agrave;", u"\u00E0"}, {u"&auml;", u"\u00E4"},
      {u"&acirc;", u"\u00E2"},  {u"&Eacute;", u"\u00C9"}, {u"&Egrave;", u"\u00C8"}, {u"&Euml;", u"\u00CB"},
      {u"&Ecirc;", u"\u00CA"},  {u"&Oacute;", u"\u00D3"}, {u"&Ograve;", u"\u00D2"}, {u"&Ouml;", u"\u00D6"},
      {u"&Ocirc;", u"\u00D4"},  {u"&Iacute;", u"\u00CD"}, {u"&Igrave;", u"\u00CC"}, {u"&Iuml;", u"\u00CF"},
      {u"&Icirc;", u"\u00CE"},  {u"&Uacute;", u"\u00DA"}, {u"&Ugrave;", u"\u00D9"}, {u"&Uuml;", u"\u00DC"},
      {u"&Ucirc;", u"\u00DB"},  {u"&Aacute;", u"\u00C1"}, {u"&Agrave;", u"\u00C0"}, {u"&Auml;", u"\u00C4"},
      {u"&Acirc;", u"\u00C2"},  {u"&ccedil;", u"\u00E7"}, {u"&Ccedil;", u"\u00C7"}, {u"&oslash;", u"\u00F8"},
      {u"&Oslash;", u"\u00D8"}, {u"&aring;", u"\u00E5"},  {u"&Aring;", u"\u00C5"},  {u"&copy;", u"\u00A9"},
      {u"&reg;", u"\u00AE"},    {u"&euro;", u"\u20AC"},   {u"&laquo;", u"\u00AB"},  {u"&raquo;", u"\u00BB"},
      {u"&atilde;", u"\u00E3"}, {u"&Atilde;", u"\u00C3"}, {u"&otilde;", u"\u00F5"}, {u"&Otilde", u"\u00D5"},
      {u"&trade;", u"\u2122"},  {u"&sect;", u"\u00A7"},   {u"&para;", u"\u00B6"},   {u"&szlig;", u"\u00DF"},
      {u"&pound;", u"\u00A3"},  {u"&#36;", u"$"},         {u"&sect;", u"\u00A7"},   {u"&permil;", u"\u2030"},
      {u"&para;", u"\u00B6"},   {u"&#39;", u"'"},         {u"&yen;", u"\u00A5"},    {u"&curren;", u"\u00A4"},
      {u"&cent;", u"\u00A2"},   {u"&plusmn;", u"\u00B1"}, {u"&iexcl;", u"\u00A1"},  {u"&deg;", u"\u00B0"},
      {u"&#x00FD;", u"\u00FD"}, {u"&#221;", u"\u00DD"},   {u"&frac14;", u"\u00BC"}, {u"&frac12;", u"\u00BD"},
      {u"&frac34;", u"\u00BE"}, {u"&AElig;", u"\u00C6"},  {u"&aelig;", u"\u00E6"},  {u"&Ntilde;", u"\u00D1"},
      {u"&ntilde;", u"\u00F1"}, {u"&ETH;", u"\u00D0"},    {u"&acute;", u"\u00B4"},  {u"&micro;", u"\u00B5"},
      {u"&para;", u"\u00B6"},   {u"&middot", u"\u00B7"},  {u"&sup2;", u"\u00B2"},   {u"&sup3;", u"\u00B3"},
  }};
  // The rows live for the whole program, so callers may keep the string views they hold.
  return rows;
}

}  // namespace vkozrl
