// Shows the editor's composed frame with OpenGL 2: one texture of the frame's size, updated
// only where the frame changed, drawn as a quad at 1:1 pixels over the whole viewport. Used by
// the window layers (GLX on Linux, WGL on Windows) with their context current.
#pragma once

#include "IGraphicsRaster.h"

namespace iplug::igraphics
{
class GLFrame
{
public:
  // Uploads `frame` (the whole of it when the texture is new or its size changed, else only
  // `changed`, device pixels) and draws it. The caller swaps the buffers.
  void Present(const RasterImage& frame, const PixelRect& changed);
  // Deletes the texture; the context must be current.
  void Release();

private:
  unsigned int mTexture = 0;
  int mTextureWidth = 0;  // pixels
  int mTextureHeight = 0; // pixels
};
} // namespace iplug::igraphics
