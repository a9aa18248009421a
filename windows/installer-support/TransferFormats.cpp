/*
 * Turns transfer sizes, rates and a time estimate into dialog text. FormatSize and FormatRate
 * share one three-range formatter that differs only in its unit suffixes. FormatTimeLeft projects
 * the remaining time from the average speed so far.
 */
#include "windows/installer-support/TransferFormats.h"

#include "platform/win32/System.h"
#include "rtl/FloatText.h"
#include "rtl/Numbers.h"

namespace brantel {
namespace {

std::string Scaled(double value, const char* unit) {
  return win32::StringToAnsi(rtl::FloatToStrF(value, rtl::ffFixed, 15, 2)) + unit;
}

// One of the three ranges; the units differ between sizes and rates.
std::string InRange(double value, const char* bytes, const char* thousands, const char* millions) {
  // The cast truncates toward zero, so 999.9 shows as "999 bytes"; a negative rate also lands
  // here, so -5 gives "-5 bytes/sec".
  if (value < 1000) return std::to_string(std::int64_t(value)) + bytes;
  // For example, 1500 becomes Scaled(1.5, " Kb"), which gives "1.50 Kb".
  if (value < 1000000) return Scaled(value / 1000, thousands);
  return Scaled(value / 1000000, millions);
}

}  // namespace

std::string FormatSize(std::uint64_t bytes) { return InRange(double(bytes), " bytes", " Kb", " Mb"); }

std::string FormatRate(std::int64_t bytesPerSecond) {
  return InRange(double(bytesPerSecond), " bytes/sec", " Kb/sec", " Mb/sec");
}

std::string FormatTimeLeft(std::uint32_t elapsed, std::uint64_t done, std::uint64_t total) {
  double x = elapsed;
  // Remaining bytes at the average rate so far: 10000 ms for 200 of 600 bytes gives 400 * 10000 /
  // 200 = 20000 ms, which shows as "20 sec.". If done is 0, elapsed itself is used. If total is
  // not above done, 0 is used.
  if (done != 0) x = total > done ? double(total - done) * elapsed / double(done) : 0;
  const rtl::Int64 ms = rtl::Round(x);
  const rtl::Int64 s = rtl::Round(double(ms) / 1000);
  const rtl::Int64 m = rtl::Round(double(s) / 60);
  const rtl::Int64 h = rtl::Round(double(m) / 60);
  if (m == 0 && h == 0) return std::to_string(s) + " sec.";
  // h is rounded, but the text uses m / 60 truncated, so m = 31 gives h = Round(0.52) = 1 and the
  // text "0h 31".
  if (h >= 1) return std::to_string(m / 60) + "h " + std::to_string(m % 60);
  return std::to_string(m) + " minutes";
}

}  // namespace brantel
