// Pelmor's editor: the graphics factory, the layout function and the display scale of a
// window. The editor is a fixed picture of film strips on a 1258 x 359 unscaled-pixel
// background: 14 knobs and 4 switches, one per parameter, the value bubble and a corner grip
// that rescales the whole editor.
#pragma once

#include <array>
#include <cstddef>

#include "PelmorParameters.h"
#include "igraphics/IGEditorDelegate.h"
#include "igraphics/IGraphics.h"

enum class EditorControlKind
{
  kKnob,
  kSwitch
};

// One row of the layout: the parameter's control, its film strip and where it sits.
struct EditorControlSpec
{
  int Param;
  EditorControlKind Kind;
  const char* Image; // name asked for; the module carries its "@2x" variant
  int Frames;        // one per step of the parameter
  int X;             // top-left corner, unscaled pixels
  int Y;
};

// Every knob is dragged vertically; a drag over this many times its height sweeps its range.
inline constexpr double kKnobGearing = 4.0;

// The controls in attach order, parameter 0 to 17. Each right-hand control sits 623 pixels
// to the right of its left-hand twin.
inline constexpr std::array<EditorControlSpec, kNumParams> kEditorControls = {{
  {kLowGainLeft, EditorControlKind::kKnob, "LHG.png", 21, 83, 53},
  {kLowGainRight, EditorControlKind::kKnob, "LHG.png", 21, 706, 53},
  {kLowFreqLeft, EditorControlKind::kKnob, "LF.png", 6, 101, 208},
  {kLowFreqRight, EditorControlKind::kKnob, "LF.png", 6, 724, 208},
  {kMidGainLeft, EditorControlKind::kKnob, "MG.png", 21, 267, 70},
  {kMidGainRight, EditorControlKind::kKnob, "MG.png", 21, 890, 70},
  {kMidFreqLeft, EditorControlKind::kKnob, "MF.png", 6, 284, 207},
  {kMidFreqRight, EditorControlKind::kKnob, "MF.png", 6, 907, 207},
  {kHighGainLeft, EditorControlKind::kKnob, "LHG.png", 21, 419, 53},
  {kHighGainRight, EditorControlKind::kKnob, "LHG.png", 21, 1042, 53},
  {kHighFreqLeft, EditorControlKind::kKnob, "HF.png", 6, 441, 210},
  {kHighFreqRight, EditorControlKind::kKnob, "HF.png", 6, 1064, 210},
  {kOutputLeft, EditorControlKind::kKnob, "OUT.png", 21, 358, 288},
  {kOutputRight, EditorControlKind::kKnob, "OUT.png", 21, 981, 288},
  {kBypassLeft, EditorControlKind::kSwitch, "SW.png", 2, 207, 289},
  {kBypassRight, EditorControlKind::kSwitch, "SW.png", 2, 830, 289},
  {kMidSide, EditorControlKind::kSwitch, "SW.png", 2, 595, 100},
  {kLink, EditorControlKind::kSwitch, "SW.png", 2, 595, 227},
}};

// The graphics factory: a new drawing context of 1258 x 359 unscaled pixels at 60 frames per
// second and draw scale 1.0, with `plugin` as its editor delegate, finding its images in this
// module (gModuleInstance). Main thread, inside the host's request to open the editor.
iplug::igraphics::IGraphics* CreateGraphics(iplug::igraphics::IGEditorDelegate& plugin);

#ifdef _WIN32
// The display scale for a DPI that Windows reports: exactly 1.0 at 96, and 1.0 for 0 (no
// answer); otherwise the DPI divided by 96 in single precision. ScaleForWindow's last step.
float ScaleForDpi(unsigned dpi);
#endif

// The layout function: grip, background, mouse-over, multi-touch, bubble, font and the 18
// controls, in that order. Runs once on each new drawing context. Main thread.
void LayoutEditor(iplug::igraphics::IGraphics* pGraphics);
