// Builds and reads the bytes of the instance's state stream: the 156-byte state chunk (int32
// editor width, int32 editor height, float32 editor scale, 18 float64 parameter values, all
// little-endian) followed by the int32 bypass flag.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "Vst3HostKit.h"

namespace vst3host
{

struct StateBytes
{
  static constexpr size_t kChunkSize = 156;
  static constexpr size_t kStreamSize = 160;
  static constexpr size_t kParamsOffset = 12;

  // The parameters' defaults as stored: steps, in index order.
  static std::vector<double> Defaults()
  {
    return {10, 10, 0, 0, 10, 10, 0, 0, 10, 10, 0, 0, 10, 10, 1, 1, 0, 1};
  }

  static std::vector<double> WithParam(std::vector<double> params, int index, double value)
  {
    params[static_cast<size_t>(index)] = value;
    return params;
  }

  static std::vector<char> Chunk(const std::vector<double>& params, int32_t width = 0, int32_t height = 0,
                                 float scale = 0.0f)
  {
    std::vector<char> bytes;
    Append(bytes, width);
    Append(bytes, height);
    Append(bytes, scale);
    for (double value : params)
      Append(bytes, value);
    return bytes;
  }

  static std::vector<char> Stream(const std::vector<double>& params, int32_t flag)
  {
    std::vector<char> bytes = Chunk(params);
    Append(bytes, flag);
    return bytes;
  }

  // The 18 parameter values of a stream or chunk.
  static std::vector<double> Params(const std::vector<char>& bytes)
  {
    std::vector<double> params(18, -1.0);
    for (size_t i = 0; i < params.size() && kParamsOffset + 8 * (i + 1) <= bytes.size(); ++i)
      std::memcpy(&params[i], bytes.data() + kParamsOffset + 8 * i, 8);
    return params;
  }

  static int32_t Flag(const std::vector<char>& bytes)
  {
    int32_t flag = -1;
    if (bytes.size() >= kStreamSize)
      std::memcpy(&flag, bytes.data() + kChunkSize, 4);
    return flag;
  }

  template <class T>
  static void Append(std::vector<char>& bytes, T value)
  {
    const char* raw = reinterpret_cast<const char*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
  }
};

// The instance's state as getState writes it into a plain stream.
inline std::vector<char> SaveState(Steinberg::Vst::IComponent* component)
{
  MemoryStream stream;
  if (component->getState(&stream) != Steinberg::kResultOk)
    return {};
  return stream.Bytes();
}

} // namespace vst3host
