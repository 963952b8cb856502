/*
 * Shared helpers for the radio parsers and command builders: bounds-checked slicing, digit and
 * packed-decimal checks, reading padded number fields, and turning counts a radio sent into hertz
 * rounded to ten hertz. TakeFrequency is the one step through which a parsed frequency enters the
 * reading, and it refuses zero or less. TakeModeDigit runs TakeFirstAnswer for answers holding one
 * mode digit.
 */
#include "rig/protocol/reading.h"

#include <algorithm>
#include <cmath>

#include "platform/vb/parse.h"

namespace ks::rig {

std::optional<std::string_view> Slice(std::string_view text, size_t at, size_t count) {
  // Comparing count against size minus at cannot overflow, as at plus count could; at equal to the
  // size with count 0 gives an empty view.
  if (at > text.size() || count > text.size() - at) return std::nullopt;
  return text.substr(at, count);
}

std::optional<double> ReadDecimal(std::string_view text) { return vb::CDbl(text); }

Hertz ReadHertz(double hertz) { return ReadUnits(hertz, 1); }

Hertz ReadUnits(double units, Hertz unit_hertz) {
  // The negated test also sends NaN to 0.
  if (!(units > 0)) return 0;  // nothing, or not a number
  const double hertz = units * static_cast<double>(unit_hertz);
  if (hertz >= static_cast<double>(kMostHertz)) return kMostHertz;
  // A count the radio sent is a whole number; its double holds it exactly.
  return RoundToStep(static_cast<Hertz>(std::llround(hertz)), 10);
}

bool TakeFrequency(Hertz hertz, RigReading& reading) {
  if (hertz <= 0) return false;
  reading.hertz = hertz;
  return true;
}

Hertz UnitsOf(Hertz hertz, Hertz unit_hertz) {
  if (hertz <= 0) return 0;
  // Held at kMostHertz first; 14,250,005 Hz in tens rounds half-even to 14,250,000, so 1,425,000.
  return RoundToStep(std::min(hertz, kMostHertz), unit_hertz) / unit_hertz;
}

std::string ZeroPadded(long long value, int width) {
  std::string digits = std::to_string(value < 0 ? 0 : value);
  // A value with more digits than the width keeps them all.
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
  return digits;
}

int DigitAt(std::string_view text, size_t at) {
  if (at >= text.size() || text[at] < '0' || text[at] > '9') return -1;
  return text[at] - '0';
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<double> ReadPaddedNumber(std::string_view field) {
  const size_t first = field.find_first_not_of(' ');
  // Blanks may stand only before the digits: "  70" reads as 70, while "7 0" fails AllDigits.
  if (first == std::string_view::npos || !AllDigits(field.substr(first))) return std::nullopt;
  return ReadDecimal(field.substr(first));
}

bool PackedDecimal(std::string_view bytes) {
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte / 16 > 9 || byte % 16 > 9) return false;
  }
  return true;
}

bool TakeModeDigit(std::string_view reply, std::string_view key, char end, std::initializer_list<int> cw_digits,
                   RigReading& reading) {
  return TakeFirstAnswer(reply, key, end, [&](std::string_view answer) {
    // Key, one digit, end mark: "MD3;" is four characters for key "MD".
    const int digit = answer.size() == key.size() + 2 ? DigitAt(answer, key.size()) : -1;
    if (digit < 0) return false;
    reading.mode = std::find(cw_digits.begin(), cw_digits.end(), digit) != cw_digits.end() ? "CW" : "PH";
    return true;
  });
}

}  // namespace ks::rig
