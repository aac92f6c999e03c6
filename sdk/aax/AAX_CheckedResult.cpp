// AAX_CheckedResult: traces and raises every result other than AAX_SUCCESS.
#include "AAX_CheckedResult.h"

#include "AAX_Exception.h"
#include "AAX_Services.h"

void AAX_CheckedResult::Check(AAX_Result result) {
  if (result == AAX_SUCCESS) return;
  const AAX::Exception::ResultError error(result);
  AAX::Trace("AAX_CheckedResult - throwing %s", error.What().c_str());
  throw error;
}
