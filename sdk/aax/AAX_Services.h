// The library's assertion and trace services. They forward to the host's services object,
// which the module's start-up export installs; without one every report is dropped.
// Callable from any thread.
#pragma once

#include <cstdint>

class AAX_IACFHostServices;

namespace AAX {

void SetHostServices(AAX_IACFHostServices* services);

// Sends an assertion report (source path, line, condition text, kind) to the host.
void ReportAssertion(const char* sourcePath, int32_t line, const char* condition, int32_t kind);

// Sends a trace text to the host, formatted like printf.
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace AAX
