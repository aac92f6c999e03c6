// Guards for arguments that hosts pass by reference: at the binary interface a reference is a
// pointer, and a faulty host may pass null. The check reads the address through a volatile so
// that it is really made.
#pragma once

namespace Steinberg
{
template <typename T>
inline bool IsNullReference(const T& ref)
{
  const T* volatile address = &ref;
  return address == nullptr;
}
} // namespace Steinberg
