// Writes Pelmor's editor, laid out as the host would see it with every parameter at its
// default, to a PNG file at a given draw scale, drawn offscreen by the editor's own
// compositor. Usage: pelmor_render_editor <out.png> [draw scale, default 1.0]
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>

#include "IPlugPlatform.h"
#include "Pelmor.h"
#include "igraphics/IGraphics.h"

int main(int argc, char** argv)
{
  if (argc < 2)
  {
    std::fprintf(stderr, "usage: %s <out.png> [draw scale]\n", argv[0]);
    return 2;
  }
  const float scale = argc > 2 ? std::strtof(argv[2], nullptr) : 1.f;
  // This program is the module that carries the resources.
  gModuleInstance = dlopen(nullptr, RTLD_NOW);
  std::unique_ptr<Pelmor> plugin(CreatePlugin({}));
  plugin->OpenWindow(nullptr);
  plugin->Resize(plugin->GetUI()->Width(), plugin->GetUI()->Height(), scale);
  const bool ok = plugin->GetUI()->WriteFramePng(argv[1]);
  plugin->CloseWindow();
  if (!ok)
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
  return ok ? 0 : 1;
}
