/*
 * Maps readable names to the literal IDs of the parameters, using inline constants so that several
 * sources can include the header and share one definition.
 */
#pragma once

// Parameter IDs. Host automation, saved states and preset files refer to these
// exact strings, so they must never change.
namespace ParameterIds
{
// The numbers run by kind, then by band, so the low band's frequency, gain and Q are knob1, knob5
// and knob9.
inline constexpr const char* lowFreq = "knob1";
inline constexpr const char* midFreq = "knob2";
inline constexpr const char* highFreq = "knob3";
inline constexpr const char* airFreq = "knob4";
inline constexpr const char* lowGain = "knob5";
inline constexpr const char* midGain = "knob6";
inline constexpr const char* highGain = "knob7";
inline constexpr const char* airGain = "knob8";
inline constexpr const char* lowQ = "knob9";
inline constexpr const char* midQ = "knob10";
inline constexpr const char* highQ = "knob11";
inline constexpr const char* lowCutFreq = "knob12";
inline constexpr const char* inputGain = "knob13";
inline constexpr const char* outputGain = "knob14";
inline constexpr const char* dryWet = "knob15";
inline constexpr const char* heat = "knob16";

// The odd capitals and the space belong to the ID: lookup compares whole strings case-sensitively,
// so "power power" would find no parameter.
inline constexpr const char* power = "poweR power";
inline constexpr const char* driveType = "driveType power";
inline constexpr const char* prePost = "prePost power";
inline constexpr const char* driveOn = "dswitcH power";
inline constexpr const char* lowCutOn = "lcutswitcH power";
inline constexpr const char* lowOn = "lswitcH power";
inline constexpr const char* midOn = "mswitcH power";
inline constexpr const char* highOn = "hswitcH power";
inline constexpr const char* airOn = "aswitcH power";

inline constexpr const char* oversampling = "os";
} // namespace ParameterIds
