// A growable block of bytes for state: values are appended at the end and read
// back at a position. A read of n bytes at p succeeds when p >= 0 and
// p + n <= Size(), yielding the bytes and p + n; otherwise it yields zero bytes
// and -1, so once one read has failed every later read fails too.
// Values are stored in the machine's byte order, which is little-endian here.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace iplug
{

static_assert(std::endian::native == std::endian::little, "state chunks are little-endian");

class IByteChunk
{
public:
  // Appends n bytes. Returns false (and appends nothing) when the chunk cannot grow.
  bool PutBytes(const void* data, int n);

  // Reads n bytes at startPos into buffer; returns the position after them, or -1.
  // On failure the buffer is zero-filled.
  int GetBytes(void* buffer, int n, int startPos) const;

  template <typename T>
  bool Put(const T* value)
  {
    static_assert(std::is_trivially_copyable_v<T>);
    return PutBytes(value, static_cast<int>(sizeof(T)));
  }

  template <typename T>
  int Get(T* value, int startPos) const
  {
    static_assert(std::is_trivially_copyable_v<T>);
    return GetBytes(value, static_cast<int>(sizeof(T)), startPos);
  }

  int Size() const { return static_cast<int>(mBytes.size()); }
  const uint8_t* GetData() const { return mBytes.data(); }
  uint8_t* GetData() { return mBytes.data(); }
  void Clear() { mBytes.clear(); }

private:
  std::vector<uint8_t> mBytes;
};

} // namespace iplug
