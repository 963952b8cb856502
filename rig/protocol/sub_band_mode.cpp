// The mode of a frequency by the usual CW and phone sub-bands of the US bands.
#include "rig/protocol/parsers.h"

namespace ks::rig {
namespace {

struct SubBand {
  Hertz low, high;
  const char* mode;
};

// Open at both ends: a frequency on an edge is in neither neighbour.
constexpr SubBand kSubBands[] = {
    {3'500'000, 3'600'000, "CW"},     {3'600'000, 4'000'000, "PH"},     {7'000'000, 7'125'000, "CW"},
    {7'125'000, 7'300'000, "PH"},     {10'100'000, 10'150'000, "CW"},   {14'000'000, 14'150'000, "CW"},
    {14'150'000, 14'350'000, "PH"},   {18'068'000, 18'110'000, "CW"},   {18'110'000, 18'168'000, "PH"},
    {21'000'000, 21'200'000, "CW"},   {21'200'000, 21'450'000, "PH"},   {24'890'000, 24'930'000, "CW"},
    {24'930'000, 24'990'000, "PH"},   {28'000'000, 28'300'000, "CW"},   {28'300'000, 29'700'000, "PH"},
    {50'000'000, 50'100'000, "CW"},   {50'100'000, 54'000'000, "PH"},   {144'000'000, 144'100'000, "CW"},
    {144'100'000, 148'000'000, "PH"},
};

}  // namespace

void ModeFromFrequency(Hertz frequency, std::string& mode) {
  for (const auto& band : kSubBands) {
    if (frequency > band.low && frequency < band.high) {
      mode = band.mode;
      return;
    }
  }
}

}  // namespace ks::rig
