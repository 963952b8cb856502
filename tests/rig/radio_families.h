#pragma once
// Every family of the rig list with the requests its preset gives and a simulated radio that
// answers them as its radios do (the status records of the later Yaesu models made from the
// radio's frequency), for the tests that poll every family.
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rig/protocol/hex.h"
#include "tests/rig/noisy_line.h"

namespace ks::testing {

using Kind = SimulatedRadio::Kind;

inline const NoisyFamily kNoisyFamilies[] = {
    {"None", Kind::kKenwood, "", "", false},
    {"Elecraft", Kind::kKenwood, "FA;", "MD;", true},
    {"Icom", Kind::kIcom, "FE FE 64 E0 03 FD", "FE FE 64 E0 04 FD", true},
    {"Icom 735", Kind::kIcom, "FE FE 04 E0 03 FD", "FE FE 04 E0 04 FD", true},
    {"Kenwood", Kind::kKenwood, "FA;", "MD;", true},
    {"Kenwood 2", Kind::kKenwood, "IF;", "", true},
    {"Ten Tec Omni VI", Kind::kIcom, "FE FE 04 E0 03 FD", "FE FE 04 E0 04 FD", true},
    {"Ten Tec Orion", Kind::kOrion, "?AF", "?RMM", true},
    {"Ten Tec Fnt Pnl", Kind::kTenTecPanel, "3F 41 0D", "3F 4D 0D", true},
    {"Ten Tec Pegasus", Kind::kKenwood, "", "", false},
    {"Yaesu", Kind::kYaesu, "00 00 00 00 03", "", true},
    {"Yaesu 757 GX II", Kind::kYaesu, "00 00 00 00 10", "", true},
    {"Yaesu 890", Kind::kYaesu, "00 00 00 02 10", "", true},
    {"Yaesu 920", Kind::kYaesu, "00 00 00 02 10", "", true},
    {"Yaesu 990", Kind::kYaesu, "00 00 00 02 10", "", true},
    {"Yaesu 1000 D", Kind::kYaesu, "00 00 00 02 10", "", true},
    {"Yaesu 1000", Kind::kYaesu, "00 00 00 02 10", "", true},
    {"Yaesu FTdx9000", Kind::kKenwood, "FA;", "MD0;", true},
    {"Other", Kind::kKenwood, "FA;", "MD;", false},
};

// A status record of the later Yaesu models: `length` bytes of 22, the frequency as `count`
// hex digits from the 1-based digit `first` (in units of `per_mhz`), the mode digit (CW) in
// the low half of byte 8.
inline std::string StatusRecord(size_t length, size_t first, size_t count, long long units, char cw) {
  std::string digits(2 * length, '2');
  static const char* kHex = "0123456789ABCDEF";
  for (size_t i = 0; i < count; ++i) digits[first - 1 + count - 1 - i] = kHex[(units >> (4 * i)) & 0xF];
  digits[15] = cw;
  return rig::HexToBytes(digits);
}

// The 757 GX II's record: 75 bytes, the frequency in tens of hertz packed decimal in bytes 6
// to 9, least significant first, the mode (02, CW) in byte 10.
inline std::string Yaesu757Record(long long hertz) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%08lld", hertz / 10);
  const std::string d(digits);
  std::string hex = std::string(10, '2') + d.substr(6, 2) + d.substr(4, 2) + d.substr(2, 2) + d.substr(0, 2) + "02";
  hex += std::string(150 - hex.size(), '2');
  return rig::HexToBytes(hex);
}

inline void SetUpRadio(const std::string& family, SimulatedRadio& radio) {
  if (family == "Yaesu FTdx9000") radio.fa_digits = 8;
  if (family == "Icom 735") radio.icom_frequency_bytes = 4;
  if (family == "Yaesu 757 GX II") radio.yaesu_status_of = Yaesu757Record;
  if (family == "Yaesu 890") radio.yaesu_status_of = [](long long hz) { return StatusRecord(19, 5, 6, hz / 10, '2'); };
  if (family == "Yaesu 920") radio.yaesu_status_of = [](long long hz) { return StatusRecord(28, 3, 8, hz, '1'); };
  if (family == "Yaesu 990" || family == "Yaesu 1000 D") {
    radio.yaesu_status_of = [](long long hz) { return StatusRecord(16, 3, 6, hz / 10, '2'); };
  }
  if (family == "Yaesu 1000") radio.yaesu_status_of = [](long long hz) { return StatusRecord(16, 4, 6, hz / 10, '2'); };
}

// The family of that name in the table above.
inline const NoisyFamily& FamilyNamed(const std::string& name) {
  for (const NoisyFamily& f : kNoisyFamilies)
    if (name == f.family) return f;
  ADD_FAILURE() << "no family " << name;
  return kNoisyFamilies[0];
}

// The families whose frequency is read from the serial line.
inline std::vector<NoisyFamily> FamiliesReadingFrequency() {
  std::vector<NoisyFamily> families;
  for (const NoisyFamily& f : kNoisyFamilies)
    if (f.reads_frequency) families.push_back(f);
  return families;
}

// A family's name as a test's name: its letters and digits ("Yaesu 1000 D" is Yaesu1000D).
inline std::string FamilyTestName(const ::testing::TestParamInfo<NoisyFamily>& info) {
  std::string name;
  for (const char* c = info.param.family; *c != '\0'; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

}  // namespace ks::testing
