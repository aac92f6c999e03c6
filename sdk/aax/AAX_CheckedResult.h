// AAX_CheckedResult: accepts AAX_SUCCESS only. Any other result is traced as
// "AAX_CheckedResult - throwing <text>" and raised as AAX::Exception::ResultError.
#pragma once

#include "AAX.h"

class AAX_CheckedResult {
 public:
  AAX_CheckedResult() = default;
  // Converts from a result code, checking it.
  AAX_CheckedResult(AAX_Result result) { Check(result); }
  AAX_CheckedResult& operator=(AAX_Result result) {
    Check(result);
    return *this;
  }

 private:
  static void Check(AAX_Result result);
};
