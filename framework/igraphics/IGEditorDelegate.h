// The editor delegate of the graphics layer: holds the two functions a plug-in
// stores for its editor, the graphics factory and the layout function.
#pragma once

#include <functional>

#include "IEditorDelegate.h"

namespace iplug::igraphics
{

class IGraphics;

class IGEditorDelegate : public IEditorDelegate
{
public:
  explicit IGEditorDelegate(int nParams);
  ~IGEditorDelegate() override;

  // Makes a new drawing context for the editor; the delegate owns what it returns.
  std::function<IGraphics*()> mCreateGraphicsFunc;
  // Fills a new drawing context with the editor's controls.
  std::function<void(IGraphics*)> mLayoutEditorFunc;
};

} // namespace iplug::igraphics
