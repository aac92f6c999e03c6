// Pelmor's 18 stepped parameters: identifiers, the parameter table (name,
// range, default, value table) and the value tables that turn a step into dB,
// Hz or a switch state. Both bindings derive their host parameters from here.
#pragma once

#include <array>
#include <cstdint>

enum EParams : int
{
  kLowGainLeft = 0,
  kLowGainRight,
  kLowFreqLeft,
  kLowFreqRight,
  kMidGainLeft,
  kMidGainRight,
  kMidFreqLeft,
  kMidFreqRight,
  kHighGainLeft,
  kHighGainRight,
  kHighFreqLeft,
  kHighFreqRight,
  kOutputLeft,
  kOutputRight,
  kBypassLeft,
  kBypassRight,
  kMidSide,
  kLink,
  kNumParams
};

// Gain in dB per step, for the low, mid and high gains and the outputs: 1 dB steps
// at the ends, 0.5 dB steps between -4 and +4 dB, step 10 is 0 dB.
inline constexpr std::array<double, 21> kGainTableDb = {-6.0, -5.0, -4.0, -3.5, -3.0, -2.5, -2.0,
                                                        -1.5, -1.0, -0.5, 0.0,  0.5,  1.0,  1.5,
                                                        2.0,  2.5,  3.0,  3.5,  4.0,  5.0,  6.0};

// Band frequencies in Hz per step.
inline constexpr std::array<int32_t, 6> kLowFreqTableHz = {20, 30, 40, 60, 85, 120};
inline constexpr std::array<int32_t, 6> kMidFreqTableHz = {200, 400, 800, 2000, 4000, 7000};
inline constexpr std::array<int32_t, 6> kHighFreqTableHz = {4500, 6500, 8000, 9500, 12000, 15000};

// Switch state per step: 0 off, 1 on.
inline constexpr std::array<int32_t, 2> kSwitchTable = {0, 1};

// Which value table a parameter's step goes through.
enum class ValueTable
{
  kGainDb,
  kLowFreqHz,
  kMidFreqHz,
  kHighFreqHz,
  kSwitch
};

struct ParamSpec
{
  const char* Name;
  int Min;
  int Max;
  int Default;
  ValueTable Table;
};

// One row per parameter, indexed by EParams.
inline constexpr std::array<ParamSpec, kNumParams> kParamSpecs = {{
  {"Low Gain Left", 0, 20, 10, ValueTable::kGainDb},
  {"Low Gain Right", 0, 20, 10, ValueTable::kGainDb},
  {"Low Freq Left", 0, 5, 0, ValueTable::kLowFreqHz},
  {"Low Freq Right", 0, 5, 0, ValueTable::kLowFreqHz},
  {"Mid Gain Left", 0, 20, 10, ValueTable::kGainDb},
  {"Mid Gain Right", 0, 20, 10, ValueTable::kGainDb},
  {"Mid Freq Left", 0, 5, 0, ValueTable::kMidFreqHz},
  {"Mid Freq Right", 0, 5, 0, ValueTable::kMidFreqHz},
  {"High Gain Left", 0, 20, 10, ValueTable::kGainDb},
  {"High Gain Right", 0, 20, 10, ValueTable::kGainDb},
  {"High Freq Left", 0, 5, 0, ValueTable::kHighFreqHz},
  {"High Freq Right", 0, 5, 0, ValueTable::kHighFreqHz},
  {"Output Left", 0, 20, 10, ValueTable::kGainDb},
  {"Output Right", 0, 20, 10, ValueTable::kGainDb},
  {"Bypass Left", 0, 1, 1, ValueTable::kSwitch},
  {"Bypass Right", 0, 1, 1, ValueTable::kSwitch},
  {"Mid-Side", 0, 1, 0, ValueTable::kSwitch},
  {"Link", 0, 1, 1, ValueTable::kSwitch},
}};

// Number of entries of a value table (one per step).
constexpr int ValueTableSize(ValueTable table)
{
  switch (table)
  {
    case ValueTable::kGainDb: return static_cast<int>(kGainTableDb.size());
    case ValueTable::kLowFreqHz: return static_cast<int>(kLowFreqTableHz.size());
    case ValueTable::kMidFreqHz: return static_cast<int>(kMidFreqTableHz.size());
    case ValueTable::kHighFreqHz: return static_cast<int>(kHighFreqTableHz.size());
    case ValueTable::kSwitch: return static_cast<int>(kSwitchTable.size());
  }
  return 0;
}

// Entry of an integer table (frequencies in Hz, switch states); step must be valid.
constexpr int32_t IntTableValue(ValueTable table, int step)
{
  switch (table)
  {
    case ValueTable::kLowFreqHz: return kLowFreqTableHz[static_cast<size_t>(step)];
    case ValueTable::kMidFreqHz: return kMidFreqTableHz[static_cast<size_t>(step)];
    case ValueTable::kHighFreqHz: return kHighFreqTableHz[static_cast<size_t>(step)];
    case ValueTable::kSwitch: return kSwitchTable[static_cast<size_t>(step)];
    case ValueTable::kGainDb: break;
  }
  return 0;
}

// Every table has one entry per step of its parameters.
static_assert([] {
  for (const ParamSpec& spec : kParamSpecs)
    if (spec.Max - spec.Min + 1 != ValueTableSize(spec.Table) || spec.Min != 0)
      return false;
  return true;
}());
