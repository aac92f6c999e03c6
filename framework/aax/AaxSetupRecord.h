// The description of one AAX processing component: filled per channel configuration by the
// module's description, turned into the host's component description by
// AAX_CIPlugParameters::DescribeComponent. A new record holds the defaults below.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "AAX.h"
#include "IPlugConfig.h"

namespace iplug
{

// Limits of the record: additional input MIDI nodes and auxiliary output stems.
inline constexpr int kMaxAdditionalMIDINodes = 15;
inline constexpr int kMaxAuxOutputStems = 32;

// The placeholder four-character code "none".
inline constexpr AAX_CTypeID kAaxNoTypeID = static_cast<AAX_CTypeID>(FourCharCode("none"));

struct AaxSetupRecord
{
  // Texts are borrowed: they must stay valid until DescribeComponent has returned for the
  // record. The auxiliary stem names are the record's own.
  bool mNeedsGlobalMIDI = false;
  const char* mGlobalMIDINodeName = "GlobalMIDI";
  uint32_t mGlobalMIDIEventMask = 0xffff;
  bool mNeedsInputMIDI = false;
  const char* mInputMIDINodeName = "InputMIDI";
  uint32_t mInputMIDIChannelMask = 0xffff;
  int32_t mNumAdditionalInputMIDINodes = 0;
  bool mNeedsOutputMIDI = false;
  const char* mOutputMIDINodeName = "OutputMIDI";
  uint32_t mOutputMIDIChannelMask = 0xffff;
  bool mNeedsTransport = false;
  int32_t mNumMeters = 0;
  const uint32_t* mMeterIDs = nullptr;
  int32_t mNumAuxOutputStems = 0;
  std::array<std::string, kMaxAuxOutputStems> mAuxOutputStemNames{};
  std::array<uint32_t, kMaxAuxOutputStems> mAuxOutputStemFormats = MonoStems();
  uint32_t mHybridInputStemFormat = AAX_eStemFormat_None;
  uint32_t mHybridOutputStemFormat = AAX_eStemFormat_None;
  uint32_t mInputStemFormat = AAX_eStemFormat_Mono;
  uint32_t mOutputStemFormat = AAX_eStemFormat_Mono;
  bool mSetProperty151 = false;
  bool mCanBypass = true;
  bool mWantsSideChain = false;
  AAX_CTypeID mManufacturerID = kAaxNoTypeID;
  AAX_CTypeID mProductID = kAaxNoTypeID;
  AAX_CTypeID mPluginID = kAaxNoTypeID;
  AAX_CTypeID mAudioSuiteID = kAaxNoTypeID;
  bool mKeepProperty304 = true;
  int32_t mProperty56Value = 0;

private:
  static constexpr std::array<uint32_t, kMaxAuxOutputStems> MonoStems()
  {
    std::array<uint32_t, kMaxAuxOutputStems> formats{};
    formats.fill(AAX_eStemFormat_Mono);
    return formats;
  }
};

} // namespace iplug
