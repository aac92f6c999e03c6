// Appending to and reading from a state chunk.
#include "IByteChunk.h"

#include <cstring>
#include <new>
#include <stdexcept>

namespace iplug
{

bool IByteChunk::PutBytes(const void* data, int n)
{
  // Appending nothing from a null pointer is allowed: n = 0 returns true.
  if (n < 0 || (n > 0 && !data))
    return false;
  try
  {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Appending at the end of the vector either completes or has no effect, so failure leaves the
    // chunk unchanged.
    mBytes.insert(mBytes.end(), bytes, bytes + n);
  }
  catch (const std::bad_alloc&)
  {
    return false;
  }
  catch (const std::length_error&)
  {
    return false;
  }
  return true;
}

int IByteChunk::GetBytes(void* buffer, int n, int startPos) const
{
  // The sum is taken in 64 bits so that a large startPos plus n cannot overflow int. For example,
  // a size of 10 with n = 4 at 8 gives 12 > 10, which fails.
  const bool fits = buffer && n >= 0 && startPos >= 0 &&
                    static_cast<int64_t>(startPos) + static_cast<int64_t>(n) <= static_cast<int64_t>(mBytes.size());
  if (!fits)
  {
    if (buffer && n > 0)
      std::memset(buffer, 0, static_cast<size_t>(n));
    return -1;
  }
  if (n > 0)
    std::memcpy(buffer, mBytes.data() + startPos, static_cast<size_t>(n));
  // The returned position is where the next read starts.
  return startPos + n;
}

} // namespace iplug
