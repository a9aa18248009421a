#pragma once
// The texts the transfer dialog shows for sizes, rates and times. Decimals use the
// run-time library's decimal separator (rtl::FormatSettings()).
#include <cstdint>
#include <string>

namespace brantel {

// Below 1000: "999 bytes"; below 1000000: thousands with two decimals, "1.00 Kb"; from
// there millions, "1.50 Mb".
std::string FormatSize(std::uint64_t bytes);

// As FormatSize with " bytes/sec", " Kb/sec" and " Mb/sec"; a negative rate counts as below
// 1000.
std::string FormatRate(std::int64_t bytesPerSecond);

// The time left for a transfer that moved done of total bytes in elapsed milliseconds (the
// elapsed time itself when done is 0; no time left when total is not above done, as when it
// is unknown): "29 sec." below a minute and an hour (each rounded to the nearest, halves to
// the even neighbour), "2 minutes", or from a rounded hour on "0h 31" (hours and minutes).
std::string FormatTimeLeft(std::uint32_t elapsed, std::uint64_t done, std::uint64_t total);

}  // namespace brantel
