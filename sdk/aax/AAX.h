// Basic types, result codes and constants of our stand-in AAX library.
// The numbers are those the plug-in's description and parameter object send to hosts;
// a stem format keeps its format number in the upper 16 bits and its channel count in the lower 16.
#pragma once

#include <cstdint>

using AAX_Result = int32_t;
using AAX_CTypeID = uint32_t;       // four ASCII characters, the first in the most significant byte
using AAX_CFieldIndex = int32_t;    // index of a field in an instance's render context
using AAX_CPropertyValue = int32_t;
using AAX_CParamID = const char*;   // parameter ID text

enum AAX_EError : AAX_Result {
  AAX_SUCCESS = 0,
  AAX_ERROR_INVALID_PARAMETER_ID = -20001,
  AAX_ERROR_INVALID_STRING_CONVERSION = -20002,
  AAX_ERROR_NULL_OBJECT = -20004,
  AAX_ERROR_INVALID_CHUNK_INDEX = -20006,
  AAX_ERROR_INVALID_CHUNK_ID = -20007,
  AAX_ERROR_INCORRECT_CHUNK_SIZE = -20008,
  AAX_ERROR_PROPERTY_UNDEFINED = -20039,
  AAX_ERROR_UNKNOWN_EXCEPTION = -20042,
  AAX_ERROR_INVALID_ARGUMENT = -20048,
};

// Stem formats, one per channel layout the library knows.
constexpr uint32_t AAX_MakeStemFormat(int16_t formatNumber, uint16_t channelCount) {
  return (static_cast<uint32_t>(static_cast<uint16_t>(formatNumber)) << 16) | channelCount;
}
constexpr int16_t AAX_StemFormatNumber(uint32_t stemFormat) {
  return static_cast<int16_t>(static_cast<uint16_t>(stemFormat >> 16));
}
constexpr uint16_t AAX_StemFormatChannelCount(uint32_t stemFormat) {
  return static_cast<uint16_t>(stemFormat & 0xffffu);
}

enum AAX_EStemFormat : uint32_t {
  AAX_eStemFormat_Mono = AAX_MakeStemFormat(0, 1),
  AAX_eStemFormat_Stereo = AAX_MakeStemFormat(1, 2),
  AAX_eStemFormat_LCR = AAX_MakeStemFormat(2, 3),
  AAX_eStemFormat_5_0 = AAX_MakeStemFormat(5, 5),
  AAX_eStemFormat_5_1 = AAX_MakeStemFormat(6, 6),
  AAX_eStemFormat_7_0_DTS = AAX_MakeStemFormat(11, 7),
  AAX_eStemFormat_7_1_DTS = AAX_MakeStemFormat(12, 8),
  AAX_eStemFormat_7_1_2 = AAX_MakeStemFormat(13, 10),
  AAX_eStemFormat_Ambi_1_ACN = AAX_MakeStemFormat(14, 4),
  AAX_eStemFormat_7_0_2 = AAX_MakeStemFormat(18, 9),
  AAX_eStemFormat_Ambi_3_ACN = AAX_MakeStemFormat(19, 16),
  AAX_eStemFormat_None = AAX_MakeStemFormat(-100, 0),
};

// The newest format number a property map without the newer property interface accepts.
constexpr int16_t AAX_kNewestStemFormatNumberOfFirstInterface = 12;

// Numbered properties of a component's property map.
enum AAX_EProperty : uint32_t {
  AAX_eProperty_ManufacturerID = 11,
  AAX_eProperty_ProductID = 12,
  AAX_eProperty_PlugInID_Native = 13,
  AAX_eProperty_PlugInID_AudioSuite = 14,
  AAX_eProperty_InputStemFormat = 51,
  AAX_eProperty_OutputStemFormat = 52,
  AAX_eProperty_Number56 = 56,
  AAX_eProperty_CanBypass = 60,
  AAX_eProperty_HybridOutputStemFormat = 90,
  AAX_eProperty_HybridInputStemFormat = 91,
  AAX_eProperty_SupportsSideChainInput = 116,
  AAX_eProperty_Number151 = 151,
  AAX_eProperty_Number300 = 300,
  AAX_eProperty_Number304 = 304,
  AAX_eProperty_UsesTransport = 306,
};

enum AAX_EMIDINodeType : int32_t {
  AAX_eMIDINodeType_LocalInput = 0,
  AAX_eMIDINodeType_LocalOutput = 1,
  AAX_eMIDINodeType_Global = 2,
  AAX_eMIDINodeType_Transport = 3,
};

enum AAX_EPrivateDataOptions : int32_t { AAX_ePrivateDataOptions_DefaultOptions = 0 };

enum AAX_EDataInPortType : int32_t { AAX_eDataInPortType_Buffered = 1 };

enum AAX_EParameterType : int32_t {
  AAX_eParameterType_Discrete = 0,
  AAX_eParameterType_Continuous = 1,
};

// Kind of an assertion report.
enum AAX_EAssertFlags : int32_t { AAX_eAssertFlags_Log = 1 };

// Effect category bits.
enum AAX_EPlugInCategory : uint32_t { AAX_ePlugInCategory_EQ = 1 };

// Version of this stand-in library, answered by ACFGetSDKVersion.
constexpr uint64_t AAX_kStandInSDKVersion = 0x0002000000000001ull;
