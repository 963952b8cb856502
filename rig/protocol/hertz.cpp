#include "rig/protocol/hertz.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/vb/parse.h"

namespace ks::rig {
namespace {

constexpr int kMostDigits = 15;  // the digits of kMostHertz

Hertz PowerOfTen(long n) {
  Hertz p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// The hertz of a decimal number of MHz: [sign] digits (with thousands separators) [. digits]
// [E or D, sign, digits], nothing around it. Nothing when the text has another shape.
std::optional<Hertz> DecimalToHertz(std::string_view text) {
  size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  std::string digits;  // the mantissa's digits, integer and fraction
  long exponent = 6;   // MHz to hertz
  bool any_digit = false;
  for (; at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == ','); ++at) {
    if (text[at] != ',') digits += text[at], any_digit = true;
  }
  if (at < text.size() && text[at] == '.') {
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      digits += text[at];
      any_digit = true;
      --exponent;
    }
  }
  if (!any_digit) return std::nullopt;
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
    ++at;
    bool exponent_negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) exponent_negative = text[at++] == '-';
    long written = 0;
    bool exponent_digit = false;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      written = std::min(written * 10 + (text[at] - '0'), 100000L);  // far beyond any hertz either way
      exponent_digit = true;
    }
    if (!exponent_digit) return std::nullopt;
    exponent += exponent_negative ? -written : written;
  }
  if (at != text.size()) return std::nullopt;
  const size_t first = digits.find_first_not_of('0');
  if (negative || first == std::string::npos) return 0;
  digits.erase(0, first);
  const long length = static_cast<long>(digits.size());
  if (exponent >= 0) {
    if (length + exponent > kMostDigits) return kMostHertz;
    return std::stoll(digits) * PowerOfTen(exponent);
  }
  // Hertz below one: the whole part, then the rest against a half, which goes to the even side.
  const long cut = -exponent;
  if (cut > length) return 0;  // less than a tenth of a hertz
  const std::string whole = digits.substr(0, static_cast<size_t>(length - cut));
  const std::string rest = digits.substr(static_cast<size_t>(length - cut));
  if (static_cast<long>(whole.size()) > kMostDigits) return kMostHertz;
  Hertz hertz = whole.empty() ? 0 : std::stoll(whole);
  const bool above_half = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
  const bool half = rest[0] == '5' && !above_half;
  if (above_half || (half && hertz % 2 == 1)) ++hertz;
  return std::min(hertz, kMostHertz);
}

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  const size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// The hertz of the shortest decimal that reads back as the same number.
template <typename Number>
Hertz HertzOfShortest(Number mhz) {
  if (!(mhz > 0)) return 0;
  if (!std::isfinite(mhz)) return kMostHertz;
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, mhz);
  return DecimalToHertz(std::string_view(text, static_cast<size_t>(written.ptr - text))).value_or(0);
}

}  // namespace

std::optional<Hertz> HertzOfMhzText(std::string_view text) {
  const auto value = vb::CDbl(text);
  if (!value) return std::nullopt;
  if (auto hertz = DecimalToHertz(Trimmed(text))) return hertz;
  // A number the toolkit reads in another form ("&H10", 16 MHz): its value.
  return HertzOfShortest(*value);
}

Hertz HertzOfSingle(float mhz) { return HertzOfShortest(mhz); }

Hertz RoundToStep(Hertz hertz, Hertz step) {
  if (step <= 1) return hertz;
  if (hertz < 0) return -RoundToStep(-hertz, step);
  Hertz steps = hertz / step;
  const Hertz rest = hertz % step;
  if (2 * rest > step || (2 * rest == step && steps % 2 == 1)) ++steps;
  return steps * step;
}

std::string MhzText(Hertz hertz, int decimals) {
  decimals = std::clamp(decimals, 0, 6);
  const bool negative = hertz < 0;
  const Hertz size = negative ? -hertz : hertz;
  const Hertz unit = PowerOfTen(6 - decimals);
  Hertz units = size / unit;
  if (2 * (size % unit) >= unit) ++units;
  const Hertz scale = PowerOfTen(decimals);
  const Hertz whole = units / scale;
  std::string fraction;
  if (decimals > 0) {
    fraction = std::to_string(units % scale);
    fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
  }
  std::string text = negative && units != 0 ? "-" : "";
  if (whole != 0) text += std::to_string(whole);
  return text + "." + fraction;
}

std::string ShortMhzText(Hertz hertz) {
  std::string text = MhzText(hertz, 6);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text.empty() || text == "-" ? "0" : text;
}

std::string TuneMhzText(Hertz hertz) {
  std::string text = MhzText(hertz, 5);
  text.erase(text.find_last_not_of('0') + 1);
  return text;
}

float SingleMhz(Hertz hertz) { return static_cast<float>(static_cast<double>(hertz) / 1e6); }

}  // namespace ks::rig
