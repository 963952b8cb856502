// Yaesu radios: the five-byte reply of the first models (packed decimal frequency in tens
// of hertz, then the mode), and the 757 GX II status record. Binary records have no end
// mark: a reply is taken only at the record's exact length, so a record cut between two
// polls, or followed by noise, is no answer.
#include <algorithm>
#include <iterator>

#include "rig/protocol/hex.h"
#include "rig/protocol/commands.h"
#include "rig/protocol/parsers.h"

namespace ks::rig {
namespace {

// The status record the 757 GX II sends for its update command.
constexpr size_t kYaesu757StatusLength = 75;

// The mode bytes the five-byte reply ends with: LSB, USB, CW, CW reverse, AM, wide FM, FM,
// digital and packet, and the narrow-filter forms (80 added) of CW, AM and FM.
constexpr unsigned char kFiveByteModes[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x06, 0x08,
                                            0x0A, 0x0C, 0x82, 0x83, 0x84, 0x88};

// Mode of the five-byte reply by its fifth byte: CW, phone, or nothing for the data modes
// (wide FM, digital, packet), which leave the mode as it was.
std::optional<std::string> FiveByteMode(unsigned char mode) {
  if (mode == 0x02 || mode == 0x03 || mode == 0x82 || mode == 0x83) return "CW";
  if (mode == 0x06 || mode == 0x0A || mode == 0x0C) return std::nullopt;
  return "PH";
}

}  // namespace

std::string FormatYaesuFrequency(std::string_view digits) {
  auto d = [&](size_t from, size_t count) { return digits.substr(std::min(from, digits.size()), count); };
  std::string text;
  if (d(0, 1) != "0") text += d(0, 1);
  if (d(0, 2) != "00") text += d(1, 1);
  text += d(2, 1);
  text += '.';
  text += d(3, 5);
  return text;
}

// Exactly five bytes: four of packed-decimal frequency and one of the radio's mode bytes. A
// record without an end mark has no other shape: noise in front of the head of a record
// (38 32 01 40 74) is five bytes too, and its last byte is seldom a mode.
bool ParseYaesuReply(std::string_view reply, RigReading& reading) {
  if (reply.size() != 5 || !PackedDecimal(reply.substr(0, 4))) return false;
  const auto mode = static_cast<unsigned char>(reply[4]);
  if (std::find(std::begin(kFiveByteModes), std::end(kFiveByteModes), mode) == std::end(kFiveByteModes)) {
    return false;
  }
  const std::string digits = BytesToHexDigits(reply.substr(0, 4));
  const auto hertz = HertzOfMhzText(FormatYaesuFrequency(digits));
  if (!hertz || !TakeFrequency(*hertz, reading)) return false;
  if (auto name = FiveByteMode(mode)) reading.mode = *name;
  return true;
}

// The whole status record: the frequency in bytes 9, 8, 7 and 6 and the mode in byte 10,
// all packed decimal.
bool ParseYaesu757Reply(std::string_view reply, RigReading& reading) {
  if (reply.size() != kYaesu757StatusLength || !PackedDecimal(reply.substr(5, 5))) return false;
  const std::string digits = BytesToHexDigits(reply.substr(5, 5));
  const std::string frequency = digits.substr(6, 2) + digits.substr(4, 2) + digits.substr(2, 2) + digits.substr(0, 2);
  if (!TakeFrequency(ReadUnits(*ReadDecimal(frequency), 10), reading)) return false;
  const int mode = DigitAt(digits, 8) * 10 + DigitAt(digits, 9);
  static constexpr const char* kModes[] = {"PH", "PH", "CW", "CW", "AM", "FM"};
  if (mode < 6) reading.mode = kModes[mode];
  return true;
}

}  // namespace ks::rig

namespace ks::rig {

// Eight digits of tens of hertz packed most significant byte first, then 01.
std::string YaesuSetFrequency(Hertz hertz) {
  const std::string digits = ZeroPadded(UnitsOf(hertz, 10), 8).substr(0, 8);
  return HexToBytes(digits + "01");
}

// The same four bytes least significant first, then 0A.
std::string Yaesu890SetFrequency(Hertz hertz) {
  const std::string digits = ZeroPadded(UnitsOf(hertz, 10), 8).substr(0, 8);
  return HexToBytes(digits.substr(6, 2) + digits.substr(4, 2) + digits.substr(2, 2) + digits.substr(0, 2) + "0A");
}

}  // namespace ks::rig
