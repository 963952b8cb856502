#pragma once
// Frequencies in whole hertz. A frequency goes from the text the operator typed (or a spot
// gave) to the set-frequency command, and from the radio's answer to the rig window's label
// and the log, as a count of hertz: a single-precision number of MHz holds about seven digits,
// so 28.4509 MHz times a million is 28,450,899.1 and a command built from it sends the radio
// one hertz low.
#include <optional>
#include <string>
#include <string_view>

namespace ks::rig {

using Hertz = long long;

// The most hertz a frequency is given; more digits than that are held at it.
inline constexpr Hertz kMostHertz = 999'999'999'999'999;

// A number of MHz as the operator writes it (what the toolkit's CDbl reads: blanks around it,
// a sign, thousands separators, a fraction, an exponent) in whole hertz, from its decimal
// digits: a half hertz goes to the even neighbour. Nothing for a text that is no number; a
// negative number is 0 hertz.
std::optional<Hertz> HertzOfMhzText(std::string_view text);
// The decimal a single-precision MHz value stands for (the shortest text that reads back as
// the same value), in whole hertz: 28.4509f is 28,450,900 Hz, not the 28,450,899.12 of its
// binary value. For values that come as a Single (a spot's frequency).
Hertz HertzOfSingle(float mhz);
// The frequency rounded to a multiple of `step` hertz, a half to the even multiple.
Hertz RoundToStep(Hertz hertz, Hertz step);
// In MHz with exactly `decimals` decimals (0 to 6), a half away from zero, and no digit before
// the point below 1 MHz: the form of the patterns "###.####0" (5) and "#####.##0" (3).
std::string MhzText(Hertz hertz, int decimals);
// In MHz as short as the value allows: trailing zeros dropped, no point for a whole number,
// no digit before the point below 1 MHz (14.25, 7, .5), as the toolkit writes a number.
std::string ShortMhzText(Hertz hertz);
// In MHz, at most five decimals, trailing zeros dropped but the point kept (the pattern
// "####.#####": 14.07401, 7.).
std::string TuneMhzText(Hertz hertz);
// In MHz as a Single, for what stays in single precision (the band plan's rows).
float SingleMhz(Hertz hertz);

}  // namespace ks::rig
