// The editor delegate of the graphics layer: the stored editor functions.
#include "igraphics/IGEditorDelegate.h"

namespace iplug::igraphics
{

IGEditorDelegate::IGEditorDelegate(int nParams)
  : IEditorDelegate(nParams)
{
}

IGEditorDelegate::~IGEditorDelegate() = default;

} // namespace iplug::igraphics
