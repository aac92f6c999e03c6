// Texture upload of the composed frame and the textured quad that shows it (OpenGL 2).
#include "GLFrame.h"

#ifdef _WIN32
#include <windows.h>
#endif
#include <GL/gl.h>

namespace iplug::igraphics
{
// The row length is the frame's full width, so any sub-rectangle upload below steps through the
// frame's rows; alignment 4 suits tightly packed RGBA bytes.
void GLFrame::Present(const RasterImage& frame, const PixelRect& changed)
{
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, frame.mWidth);
  // A missing texture or a change of frame size needs a full upload; otherwise only the changed
  // rectangle is sent, and an empty rectangle uploads nothing.
  if (mTexture == 0 || mTextureWidth != frame.mWidth || mTextureHeight != frame.mHeight)
  {
    if (mTexture == 0)
      glGenTextures(1, &mTexture);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    // A full upload reads from the frame's first pixel, so skips left by an earlier partial upload
    // are cleared.
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, frame.mWidth, frame.mHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 frame.mPixels.data());
    mTextureWidth = frame.mWidth;
    mTextureHeight = frame.mHeight;
  }
  else if (!changed.Empty())
  {
    glBindTexture(GL_TEXTURE_2D, mTexture);
    // The skips point into the whole frame's pixels. For a changed rectangle (10, 20)-(50, 30), a
    // 40 by 10 block is read from column 10 of row 20 onwards.
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, changed.X0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, changed.Y0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, changed.X0, changed.Y0, changed.X1 - changed.X0, changed.Y1 - changed.Y0, GL_RGBA,
                    GL_UNSIGNED_BYTE, frame.mPixels.data());
  }
  // The unpack state goes back to the defaults, so other uploads in the same context are not
  // offset.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);

  const int w = frame.mWidth;
  const int h = frame.mHeight;
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Top and bottom are swapped, so y grows downward and frame row 0, at texture t = 0, lands at
  // the top of the viewport.
  glOrtho(0.0, w, h, 0.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, mTexture);
  // Replace mode shows the texel as it is, ignoring the current colour and lighting.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glBegin(GL_QUADS);
  glTexCoord2f(0.f, 0.f);
  glVertex2i(0, 0);
  glTexCoord2f(1.f, 0.f);
  glVertex2i(w, 0);
  glTexCoord2f(1.f, 1.f);
  glVertex2i(w, h);
  glTexCoord2f(0.f, 1.f);
  glVertex2i(0, h);
  glEnd();
}

void GLFrame::Release()
{
  if (mTexture != 0)
    glDeleteTextures(1, &mTexture);
  // With the sizes zeroed, the next Present makes a new texture with a full upload.
  mTexture = 0;
  mTextureWidth = 0;
  mTextureHeight = 0;
}
} // namespace iplug::igraphics
