/*
 * Turns band and mode codes, polled frequencies and polled modes into positions in kBandCodes and
 * kModeCodes. Codes are found by a lookup that ignores case, and frequencies by a scan of per-band
 * ranges kept in kBandCodes order. Every function returns -1 when nothing matches.
 */
#include "mainwin/band_mode_rules.h"

#include "platform/vb/text.h"

namespace ks {
namespace {

struct BandRange {
  rig::Hertz lower;
  rig::Hertz upper;
};

// In the order of kBandCodes.
constexpr std::array<BandRange, 8> kBandRanges = {{
    {1'799'900, 2'000'100},
    {3'499'900, 4'000'100},
    {6'999'900, 7'300'100},
    {13'999'900, 14'350'100},
    {20'999'900, 21'450'100},
    {27'999'900, 29'700'100},
    {49'999'900, 54'000'100},
    {143'999'900, 148'000'100},
}};

// The first code equal to `code`, ignoring case, wins. N comes from the array, so both code lists
// share this one scan.
template <std::size_t N>
int IndexOf(const std::array<const char*, N>& codes, std::string_view code) {
  for (std::size_t i = 0; i < N; ++i) {
    if (vb::EqualsNoCase(codes[i], code)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int BandIndex(std::string_view band) { return IndexOf(kBandCodes, band); }
int ModeIndex(std::string_view mode) { return IndexOf(kModeCodes, mode); }

// Both bounds are exclusive: 7,300,000 Hz gives 2 ("40"), and 10,100,000 Hz gives -1.
int BandIndexOfFrequency(rig::Hertz frequency) {
  for (std::size_t i = 0; i < kBandRanges.size(); ++i) {
    if (kBandRanges[i].lower < frequency && frequency < kBandRanges[i].upper) return static_cast<int>(i);
  }
  return -1;
}

std::string FrequencyText(rig::Hertz frequency) { return rig::MhzText(frequency, 3); }

int NextBandIndex(std::string_view current_band) {
  const int i = BandIndex(current_band);
  return i < 0 ? -1 : (i + 1) % static_cast<int>(kBandCodes.size());
}

int NextModeIndex(std::string_view current_mode) {
  const int i = ModeIndex(current_mode);
  return i < 0 ? -1 : (i + 1) % static_cast<int>(kModeCodes.size());
}

// For example, a polled "ph" with current mode "CW" gives 1, while a polled "RY" gives -1 even
// though it is a mode code.
int PolledModeIndex(std::string_view polled, std::string_view current_mode) {
  if (polled.empty() || vb::EqualsNoCase(polled, current_mode)) return -1;
  if (vb::EqualsNoCase(polled, "PH") || vb::EqualsNoCase(polled, "CW")) return ModeIndex(polled);
  return -1;
}

}  // namespace ks
