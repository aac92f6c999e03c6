// The library's assertion and trace services: forward to the host's services object, if any.
#include "AAX_Services.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "AAX_IACFInterfaces.h"

namespace AAX {
namespace {

// The host's services object as installed, or null. It is atomic so that any thread can read it
// while the start-up export stores it. With null, every report is dropped.
std::atomic<AAX_IACFHostServices*> gHostServices{nullptr};

}  // namespace

void SetHostServices(AAX_IACFHostServices* services) { gHostServices.store(services); }

void ReportAssertion(const char* sourcePath, int32_t line, const char* condition, int32_t kind) {
  if (AAX_IACFHostServices* services = gHostServices.load())
    services->HandleAssertFailure(sourcePath, line, condition, kind);
}

void Trace(const char* format, ...) {
  AAX_IACFHostServices* services = gHostServices.load();
  if (!services) return;
  va_list args;
  va_start(args, format);
  va_list sizing;
  va_copy(sizing, args);
  // The first pass with a null buffer and size 0 only measures the formatted length. It consumes
  // its va_list, which is why it runs on the copy and args stays unread for the second pass.
  const int length = std::vsnprintf(nullptr, 0, format, sizing);
  va_end(sizing);
  std::string message(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  // The string's own terminator slot makes room for size()+1 bytes, so vsnprintf writes all the
  // text and its null. For example, "%d" with 42 gives length 2 and a buffer of 3. A negative
  // length sends an empty text.
  if (length > 0) std::vsnprintf(message.data(), message.size() + 1, format, args);
  va_end(args);
  services->Trace(message.c_str());
}

}  // namespace AAX
