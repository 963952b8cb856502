#pragma once
// The set-frequency commands of every radio family, as the bytes to put on the line.
#include <string>

#include "rig/protocol/reading.h"

namespace ks::rig {

std::string KenwoodSetFrequency(Hertz hertz, const RigRequests& requests);
std::string Kenwood2SetFrequency(Hertz hertz, std::uint8_t kenwood_vfo);
std::string ElecraftSetFrequency(Hertz hertz);
std::string FTdx9000SetFrequency(Hertz hertz, const RigRequests& requests);
std::string IcomSetFrequency(Hertz hertz, const RigRequests& requests);
std::string YaesuSetFrequency(Hertz hertz);
std::string Yaesu890SetFrequency(Hertz hertz);
std::string TenTecPanelSetFrequency(Hertz hertz);
std::string OrionSetFrequency(Hertz hertz);

// The radio's CI-V address: characters 7 and 8 of the frequency request ("FE FE 64 E0 03 FD").
std::string IcomAddress(const RigRequests& requests);

}  // namespace ks::rig
