// The editor delegate of the graphics layer. It holds the two functions a plug-in stores for
// its editor (the graphics factory and the layout function), owns the drawing context while
// the editor is open, and connects the framework's editor seam to it: opening and closing
// the window, the live size and scale, and values sent to the controls.
// Every method runs on the main (editor) thread.
#pragma once

#include <functional>
#include <memory>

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

  // The host opens the editor inside `pParent` (a platform window; null draws offscreen):
  // makes the drawing context if there is none, applies the remembered size and scale, and
  // lets the context make its window, which lays the editor out. Returns the platform window.
  void* OpenWindow(void* pParent) override;
  // Remembers the closing editor's size and scale, then deletes the context with its
  // controls and images.
  void CloseWindow() override;
  bool IsEditorOpen() const override;
  void GetOpenEditorSize(int& width, int& height, float& scale) const override;
  void ResizeOpenEditor(int width, int height, float scale) override;
  // Shows the value on the controls bound to the parameter, when an editor is open.
  void SendParamValueToEditor(int paramIdx, double value, bool normalized = false) override;

  // Runs the layout function once on a new context; called by the context's window layer.
  void LayoutUI(IGraphics* pGraphics);
  // The open editor's drawing context, or null.
  IGraphics* GetUI() const { return mGraphics.get(); }

private:
  // Calls the graphics factory.
  void MakeEditorGraphics();

  std::unique_ptr<IGraphics> mGraphics;
};

} // namespace iplug::igraphics
