// A frequency typed in MHz, of any bytes, to whole hertz. A text the toolkit reads as a number
// gives hertz from 0 to the most a frequency is given, within a hertz of what its value in
// double precision says (where that still counts single hertz), and the frequency written back
// as MHz reads as the same hertz.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/vb/parse.h"
#include "rig/protocol/hertz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto hertz = ks::rig::HertzOfMhzText(text);
  const auto value = ks::vb::CDbl(text);
  if (hertz.has_value() != value.has_value()) std::abort();
  if (!hertz) return 0;
  if (*hertz < 0 || *hertz > ks::rig::kMostHertz) std::abort();
  if (*value > 0 && *value < 1e8 && std::abs(static_cast<double>(*hertz) - *value * 1e6) > 1.0) std::abort();
  if (ks::rig::HertzOfMhzText(ks::rig::ShortMhzText(*hertz)) != *hertz) std::abort();
  if (ks::rig::HertzOfMhzText(ks::rig::MhzText(*hertz, 6)) != *hertz) std::abort();
  return 0;
}
