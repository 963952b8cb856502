/*
 * Holds the table of radio families and turns a family's row into the bytes a poll or set command
 * writes, and into what is taken from a reply. PollRequestBytes builds each send tick's request
 * from the typed request texts and moves the alternate counter on for the families that take
 * turns. ParseReply uses that counter to choose the frequency or mode parser, and it drops the
 * whole reply when its frequency lies outside the row's range.
 */
#include "rig/protocol/families.h"

#include "rig/protocol/commands.h"
#include "rig/protocol/hex.h"
#include "rig/protocol/parsers.h"

namespace ks::rig {
namespace {

using P = PollStyle;
using R = ReplyKind;
using F = FrequencyCommand;
using M = ModeCommands;

constexpr Hertz k30kHz = 30'000;
constexpr Hertz MHz(Hertz mhz) { return mhz * 1'000'000; }

// FindRigFamily falls back to the first row, so "None" has to stay first. The rows whose reply
// kind is kNone never report a frequency, so their range of 0 to 0 is never checked.
const std::vector<RigFamily> kFamilies = {
    // name               poll                pairs min  reply           set frequency     set mode        wait 2nd  events  tunes from, to   step
    {"None",             P::kNone,          0, 0,  R::kNone,        F::kNone,        M::kNone,        0,   0,    false, 0, 0,               10},
    {"Elecraft",         P::kTextBoth,      0, 1,  R::kKenwood,     F::kElecraft,    M::kKenwood,     205, 1000, true, k30kHz, MHz(1300), 10},
    {"Icom",             P::kAlternateHex,  6, 17, R::kIcom,        F::kIcom,        M::kIcom,        140, 0,    false, k30kHz, MHz(6000), 1},
    {"Icom 735",         P::kAlternateHex,  6, 17, R::kIcom735,     F::kIcom,        M::kNone,        140, 0,    false, k30kHz, MHz(30),   1},
    {"Kenwood",          P::kTextBoth,      0, 1,  R::kKenwood,     F::kKenwood,     M::kKenwood,     205, 0,    false, k30kHz, MHz(1300), 10},
    {"Kenwood 2",        P::kTextBoth,      0, 1,  R::kKenwood2,    F::kKenwood2,    M::kKenwood,     205, 0,    false, k30kHz, MHz(1300), 10},
    {"Ten Tec Omni VI",  P::kAlternateHex,  6, 17, R::kIcom,        F::kIcom,        M::kIcom,        140, 220,  false, k30kHz, MHz(54),   1},
    {"Ten Tec Orion",    P::kTextBothCr,    0, 1,  R::kOrion,       F::kOrion,       M::kNone,        205, 0,    false, k30kHz, MHz(30),   10},
    {"Ten Tec Fnt Pnl",  P::kAlternateHex,  3, 7,  R::kTenTecPanel, F::kTenTecPanel, M::kNone,        205, 0,    false, k30kHz, MHz(30),   10},
    {"Ten Tec Pegasus",  P::kNone,          0, 0,  R::kPegasus,     F::kPegasus,     M::kNone,        205, 0,    false, k30kHz, MHz(30),   1},
    {"Yaesu",            P::kFrequencyHex,  5, 14, R::kYaesu,       F::kYaesu,       M::kYaesu,       205, 0,    false, k30kHz, MHz(470),  10},
    {"Yaesu 757 GX II",  P::kFrequencyHex,  5, 14, R::kYaesu757,    F::kYaesu890,    M::kYaesuStatus, 205, 0,    false, k30kHz, MHz(30),   10},
    {"Yaesu 890",        P::kFrequencyHex,  5, 14, R::kYaesu890,    F::kYaesu890,    M::kYaesuStatus, 205, 0,    false, k30kHz, MHz(30),   10},
    {"Yaesu 920",        P::kFrequencyHex,  5, 14, R::kYaesu920,    F::kYaesu890,    M::kYaesuStatus, 205, 0,    false, k30kHz, MHz(56),   10},
    {"Yaesu 990",        P::kFrequencyHex,  5, 14, R::kYaesu990,    F::kYaesu890,    M::kYaesuStatus, 205, 0,    false, k30kHz, MHz(30),   10},
    {"Yaesu 1000 D",     P::kFrequencyHex,  5, 14, R::kYaesu990,    F::kYaesu890,    M::kYaesuStatus, 205, 0,    false, k30kHz, MHz(30),   10},
    {"Yaesu 1000",       P::kFrequencyHex,  5, 14, R::kYaesu1000,   F::kYaesu890,    M::kYaesuStatus, 10,  0,    false, k30kHz, MHz(30),   10},
    {"Yaesu FTdx9000",   P::kAlternateText, 0, 2,  R::kFTdx9000,    F::kFTdx9000,    M::kFTdx9000,    205, 0,    false, k30kHz, MHz(75),   10},
    {"Other",            P::kOther,         0, 1,  R::kNone,        F::kNone,        M::kNone,        0,   0,    false, 0, 0,               10},
};

// Text of one request for the "Other" family.
std::string OtherRequest(const std::string& request, bool convert_to_hex) {
  // With "Convert to Hex" the typed spaced hex becomes raw bytes; otherwise the typed text goes
  // out unchanged.
  return convert_to_hex ? SpacedHexToBytes(request) : request;
}

// The bytes of one request text of a family that polls the radio: as text (after a carriage
// return for the Orion), or as its hex pairs. Nothing when the pairs are not hexadecimal.
std::optional<std::string> RequestBytes(const RigFamily& family, const std::string& request) {
  // The text styles always give a value. Only the hex styles can give nothing, through
  // HexPairsToBytes, and kNone and kOther give nothing because they are built elsewhere.
  switch (family.poll) {
    case P::kTextBoth:
    case P::kAlternateText: return request;
    case P::kTextBothCr: return request + "\r";
    case P::kFrequencyHex:
    case P::kAlternateHex: return HexPairsToBytes(request, family.hex_pairs);
    case P::kNone:
    case P::kOther: break;
  }
  return std::nullopt;
}

}  // namespace

const std::vector<RigFamily>& RigFamilies() { return kFamilies; }

const RigFamily& FindRigFamily(std::string_view name) {
  for (const auto& family : kFamilies)
    if (family.name == name) return family;
  // A name that matches no row gets the "None" row, which polls nothing.
  return kFamilies.front();
}

std::optional<PollRequest> PollRequestBytes(const RigFamily& family, const RigRequests& requests,
                                            std::uint8_t& alternate, bool convert_to_hex) {
  // A request is due only when it is at least min_request characters long. For example, the rows
  // with 6 pairs need 17 characters, the length of six spaced pairs such as "FE FE 64 E0 03 FD".
  // With min_request 0, every request is due.
  auto due = [&](const std::string& request) { return request.size() >= family.min_request; };
  PollRequest out;
  switch (family.poll) {
    case P::kNone:
      break;
    case P::kTextBoth:
    case P::kTextBothCr:
      // The mode request follows the frequency request in the same write, so one reply may carry
      // both answers. asks_frequency follows only the frequency request.
      out.asks_frequency = due(requests.freq);
      // RequestBytes always gives a value for the text styles, so these dereferences hold.
      if (due(requests.freq)) out.bytes += *RequestBytes(family, requests.freq);
      if (due(requests.mode)) out.bytes += *RequestBytes(family, requests.mode);
      break;
    // The requests go out, but asks_frequency stays false, because these replies are only shown
    // and are never parsed for a frequency.
    case P::kOther:
      if (due(requests.freq)) out.bytes += OtherRequest(requests.freq, convert_to_hex);
      if (due(requests.mode)) out.bytes += OtherRequest(requests.mode, convert_to_hex);
      break;
    case P::kFrequencyHex:
      if (due(requests.freq)) {
        auto request = RequestBytes(family, requests.freq);
        // A pair that is not hex makes the tick give nothing, which is not the same as an empty
        // request.
        if (!request) return std::nullopt;
        out = {*request, true};
      }
      break;
    case P::kAlternateHex:
    case P::kAlternateText: {
      // alternate 0 is the frequency turn and 1 is the mode turn. The counter flips even when the
      // due request is too short, so that tick sends nothing. It does not flip when conversion
      // fails, because the early return comes before the flip.
      const std::string& request = alternate == 0 ? requests.freq : requests.mode;
      if (due(request)) {
        auto converted = RequestBytes(family, request);
        if (!converted) return std::nullopt;
        out = {*converted, alternate == 0};
      }
      alternate = alternate == 0 ? 1 : 0;
      break;
    }
  }
  return out;
}

std::optional<std::string> FrequencyRequestBytes(const RigFamily& family, const RigRequests& requests) {
  // A family with no parser has no answer to confirm, so it gets no lone frequency request. The
  // poll styles kNone and kOther get nothing from RequestBytes.
  if (family.reply == R::kNone || requests.freq.size() < family.min_request) return std::nullopt;
  return RequestBytes(family, requests.freq);
}

bool FixedLengthRecords(const RigFamily& family) {
  return family.poll == P::kFrequencyHex || family.reply == R::kTenTecPanel;
}

namespace {

ReplyTaken RunParsers(const RigFamily& family, std::string_view reply, const RigRequests& requests,
                      std::uint8_t alternate, RigReading& reading) {
  // A parser whose answer carries the frequency (alone or with the mode), or only the mode.
  auto frequency = [](bool taken) { return ReplyTaken{taken, taken}; };
  auto mode = [](bool taken) { return ReplyTaken{taken, false}; };
  // both() counts the reply as an answer if either part parsed, but as a frequency answer only if
  // the frequency part did. A reply holding only a mode gives {true, false}.
  auto both = [](bool frequency_taken, bool mode_taken) {
    return ReplyTaken{frequency_taken || mode_taken, frequency_taken};
  };
  switch (family.reply) {
    case R::kNone: return {true, false};  // "Other": the reply is only shown
    case R::kPegasus: return {};
    case R::kKenwood: {
      // f is taken before the call so the frequency parser surely runs before the mode parser; as
      // two arguments to both(), their order would be unspecified.
      const bool f = ParseKenwoodFrequency(reply, requests, reading);
      return both(f, ParseKenwoodMode(reply, reading));
    }
    case R::kKenwood2: return frequency(ParseKenwood2Reply(reply, reading));
    case R::kFTdx9000: {
      const bool f = ParseFTdx9000Frequency(reply, requests, reading);
      return both(f, ParseFTdx9000Mode(reply, requests, reading));
    }
    case R::kOrion: {
      const bool f = ParseOrionFrequency(reply, reading);
      return both(f, ParseOrionMode(reply, reading));
    }
    case R::kIcom:
    case R::kIcom735:
      return alternate == 1 ? frequency(ParseIcomFrequency(reply, family.reply == R::kIcom735, reading))
                            : mode(ParseIcomMode(reply, reading));
    case R::kYaesu: return frequency(ParseYaesuReply(reply, reading));
    case R::kYaesu757: return frequency(ParseYaesu757Reply(reply, reading));
    case R::kYaesu890: return frequency(ParseYaesu890Reply(reply, reading));
    case R::kYaesu920: return frequency(ParseYaesu920Reply(reply, reading));
    case R::kYaesu990: return frequency(ParseYaesu990Reply(reply, reading));
    case R::kYaesu1000: return frequency(ParseYaesu1000Reply(reply, reading));
    case R::kTenTecPanel:
      return alternate == 1 ? frequency(ParseTenTecFrequency(reply, reading)) : mode(ParseTenTecMode(reply, reading));
  }
  return {};
}

}  // namespace

ReplyTaken ParseReply(const RigFamily& family, std::string_view reply, const RigRequests& requests,
                      std::uint8_t alternate, RigReading& reading) {
  // The parsers work on a copy, so a reply whose frequency is out of range changes nothing, not
  // even the mode. For example, a row ranging from 30 kHz to 30 MHz rejects a parsed 145 MHz, and
  // the mode from the same reply is dropped with it.
  RigReading read = reading;
  const ReplyTaken taken = RunParsers(family, reply, requests, alternate, read);
  if (taken.frequency && (read.hertz < family.lowest || read.hertz > family.highest)) return {};
  reading = std::move(read);
  return taken;
}

std::string SetFrequencyCommand(const RigFamily& family, Hertz hertz, const RigRequests& requests,
                                std::uint8_t kenwood_vfo) {
  switch (family.set_frequency) {
    case F::kNone: case F::kPegasus: return "";
    case F::kKenwood: return KenwoodSetFrequency(hertz, requests);
    case F::kKenwood2: return Kenwood2SetFrequency(hertz, kenwood_vfo);
    case F::kElecraft: return ElecraftSetFrequency(hertz);
    case F::kFTdx9000: return FTdx9000SetFrequency(hertz, requests);
    case F::kIcom: return IcomSetFrequency(hertz, requests);
    case F::kYaesu: return YaesuSetFrequency(hertz);
    case F::kYaesu890: return Yaesu890SetFrequency(hertz);
    case F::kTenTecPanel: return TenTecPanelSetFrequency(hertz);
    case F::kOrion: return OrionSetFrequency(hertz);
  }
  return "";
}

}  // namespace ks::rig
