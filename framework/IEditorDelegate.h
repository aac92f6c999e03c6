// The part of the plug-in that the editor talks to: the parameter list, the
// parameter-change hooks, the editor's remembered size and scale with their
// state bytes, and the seam where the editor layer plugs in its window.
//
// Editor state bytes (appended by SerializeEditorState, read back by
// UnserializeEditorState): int32 width, int32 height, float32 scale, 12 bytes.
// Width and height are the layout size before scaling, scale is the draw scale.
#pragma once

#include <vector>

#include "IByteChunk.h"
#include "IParam.h"
#include "IPlugConstants.h"

namespace iplug
{

class IEditorDelegate
{
public:
  // Draw-scale limits of the editor (1.0 = base size).
  static constexpr float kMinDrawScale = 0.5f;
  static constexpr float kMaxDrawScale = 2.0f;
  // Size of the editor state bytes.
  static constexpr int kEditorStateSize = 12;

  explicit IEditorDelegate(int nParams);
  virtual ~IEditorDelegate();
  IEditorDelegate(const IEditorDelegate&) = delete;
  IEditorDelegate& operator=(const IEditorDelegate&) = delete;

  // ---- Parameters ----
  int NParams() const { return static_cast<int>(mParams.size()); }
  // nullptr for an index outside 0 .. NParams() - 1.
  IParam* GetParam(int paramIdx);
  const IParam* GetParam(int paramIdx) const;

  // ---- Parameter-change hooks ----
  // Any thread that announces a change. Passes the index on, drops source and offset.
  virtual void OnParamChange(int paramIdx, ParameterChangeSource source, int sampleOffset = -1);
  // The plug-in's hook; does nothing here.
  virtual void OnParamChange(int paramIdx);
  // Per-parameter editor hook; does nothing here.
  virtual void OnParamChangeUI(int paramIdx, ParameterChangeSource source = kUnknown);
  // Announces every parameter in index order: OnParamChange(i, source, -1), then OnParamChangeUI(i, source).
  virtual void OnParamReset(ParameterChangeSource source);

  // ---- Editor edits (editor's thread) ----
  virtual void BeginInformHostOfParamChangeFromUI(int paramIdx);
  // Sets the parameter from a normalised value, runs OnParamChange(idx, kUI, -1)
  // and OnParamChangeUI(idx, kUI). The host-facing base also informs the host.
  virtual void SendParameterValueFromUI(int paramIdx, double normalizedValue);
  virtual void EndInformHostOfParamChangeFromUI(int paramIdx);

  // ---- Framework to editor (main thread) ----
  // Shows a value on the editor's controls; does nothing without an open editor.
  virtual void SendParamValueToEditor(int paramIdx, double value, bool normalized = false);
  // Every parameter's normalised value to the editor, when one is open.
  void SendCurrentParamValuesToEditor();

  // ---- Editor seam: the editor layer overrides these (main thread) ----
  virtual void* OpenWindow(void* pParent);
  virtual void CloseWindow();
  virtual bool IsEditorOpen() const;
  // Live width, height (unscaled pixels) and draw scale of the open editor.
  virtual void GetOpenEditorSize(int& width, int& height, float& scale) const;
  // Applies an already clamped size and scale to the open editor.
  virtual void ResizeOpenEditor(int width, int height, float scale);

  // ---- Editor size and remembered state (main thread) ----
  // Keeps the smaller of each pair as the lowest and the larger as the highest value.
  void SetEditorSizeLimits(int minWidth, int maxWidth, int minHeight, int maxHeight);
  int ClampEditorWidth(int width) const;
  int ClampEditorHeight(int height) const;
  // Keeps the scale within the draw-scale limits; a scale that is not a number gives 1.0.
  static float ClampEditorScale(float scale);
  // Clamps to the limits and resizes the open editor; without an editor it does nothing.
  void Resize(int width, int height, float scale);

  int GetRememberedWidth() const { return mRememberedWidth; }
  int GetRememberedHeight() const { return mRememberedHeight; }
  float GetRememberedScale() const { return mRememberedScale; }
  void RememberEditorSize(int width, int height, float scale);
  // For the editor layer: OpenWindow applies the remembered size when all three
  // values are non-zero; CloseWindow remembers the closing editor's size.
  void ApplyRememberedEditorSize();
  void RememberOpenEditorSize();

  // Appends width, height, scale: the open editor's, else the remembered ones.
  bool SerializeEditorState(IByteChunk& chunk) const;
  // Reads width, height, scale at startPos. Without an editor the values become the
  // remembered ones; with one, Resize applies them when all three are non-zero. A
  // field whose bytes are missing reads as 0. Returns startPos + 12 or -1.
  int UnserializeEditorState(const IByteChunk& chunk, int startPos);

private:
  std::vector<IParam> mParams;
  int mRememberedWidth = 0;
  int mRememberedHeight = 0;
  float mRememberedScale = 0.0f;
  int mMinWidth = 0;
  int mMaxWidth = 0;
  int mMinHeight = 0;
  int mMaxHeight = 0;
};

} // namespace iplug
