// AAX_CString: the text type that the library and its hosts pass texts in.
#pragma once

#include <string>

class AAX_CString {
 public:
  AAX_CString() = default;
  explicit AAX_CString(const char* text) : mText(text ? text : "") {}
  explicit AAX_CString(std::string text) : mText(std::move(text)) {}

  const char* Get() const { return mText.c_str(); }
  void Set(const char* text) { mText = text ? text : ""; }
  const std::string& StdString() const { return mText; }

  bool operator==(const AAX_CString& other) const { return mText == other.mText; }
  bool operator==(const char* other) const { return other && mText == other; }

 private:
  std::string mText;
};
