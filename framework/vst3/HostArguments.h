// Guards for arguments that hosts pass by reference: at the binary interface a reference is a
// pointer, and a faulty host may pass null. Callers hand over the reference's address; it is
// read back through a volatile so that the test is really made.
#pragma once

namespace Steinberg
{
template <typename T>
inline bool IsNullAddress(const T* address)
{
  const T* volatile checked = address;
  return checked == nullptr;
}
} // namespace Steinberg
