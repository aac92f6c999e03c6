// The library's exceptions: AAX::Exception::Any carries a text, ResultError a failed result code.
// They never leave the module: the registration routine catches them and answers a result code.
#pragma once

#include <string>

#include "AAX.h"

namespace AAX {

// The text of a result code, as traces show it: its name and its number.
std::string AsStringResult(AAX_Result result);

namespace Exception {

class Any {
 public:
  explicit Any(std::string what) : mWhat(std::move(what)) {}
  virtual ~Any() = default;
  const std::string& What() const { return mWhat; }

 private:
  std::string mWhat;
};

class ResultError : public Any {
 public:
  explicit ResultError(AAX_Result result) : Any(AsStringResult(result)), mResult(result) {}
  AAX_Result Result() const { return mResult; }

 private:
  AAX_Result mResult;
};

}  // namespace Exception
}  // namespace AAX
