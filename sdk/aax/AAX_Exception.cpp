// Texts of the library's result codes, as traces show them.
#include "AAX_Exception.h"

namespace AAX {
namespace {

// Names the known codes; any other code, including a host's own, becomes "AAX_RESULT_UNKNOWN".
const char* ResultName(AAX_Result result) {
  switch (result) {
    case AAX_SUCCESS: return "AAX_SUCCESS";
    case AAX_ERROR_INVALID_PARAMETER_ID: return "AAX_ERROR_INVALID_PARAMETER_ID";
    case AAX_ERROR_INVALID_STRING_CONVERSION: return "AAX_ERROR_INVALID_STRING_CONVERSION";
    case AAX_ERROR_NULL_OBJECT: return "AAX_ERROR_NULL_OBJECT";
    case AAX_ERROR_INVALID_CHUNK_INDEX: return "AAX_ERROR_INVALID_CHUNK_INDEX";
    case AAX_ERROR_INVALID_CHUNK_ID: return "AAX_ERROR_INVALID_CHUNK_ID";
    case AAX_ERROR_INCORRECT_CHUNK_SIZE: return "AAX_ERROR_INCORRECT_CHUNK_SIZE";
    case AAX_ERROR_PROPERTY_UNDEFINED: return "AAX_ERROR_PROPERTY_UNDEFINED";
    case AAX_ERROR_UNKNOWN_EXCEPTION: return "AAX_ERROR_UNKNOWN_EXCEPTION";
    case AAX_ERROR_INVALID_ARGUMENT: return "AAX_ERROR_INVALID_ARGUMENT";
    default: return "AAX_RESULT_UNKNOWN";
  }
}

}  // namespace

std::string AsStringResult(AAX_Result result) {
  // The name is followed by the decimal code in parentheses, so a trace still shows the number for
  // an unknown code.
  return std::string(ResultName(result)) + " (" + std::to_string(result) + ")";
}

}  // namespace AAX
