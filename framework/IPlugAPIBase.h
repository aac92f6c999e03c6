// The host-facing plug-in base: the idle timer with the idle hook, the path of
// editor edits to the host, and the queue of parameter values from other
// threads to the editor. The binding layers override the Inform* calls.
#pragma once

#include <array>
#include <atomic>

#include "IPlugTimer.h"
#include "IPluginBase.h"

namespace iplug
{

class IPlugAPIBase : public IPluginBase
{
public:
  explicit IPlugAPIBase(const PluginConfig& config);
  ~IPlugAPIBase() override;

  // ---- Idle ----
  // The plug-in's idle hook; called on the main thread by the idle timer after the
  // queue to the editor has been drained. Does nothing here.
  virtual void OnIdleTick();
  // The 20 ms idle timer, for the layer that drives it.
  Timer& GetIdleTimer() { return mIdleTimer; }

  // ---- Informing the host (the binding layers override these) ----
  virtual void BeginInformHostOfParamChange(int paramIdx);
  virtual void InformHostOfParamChange(int paramIdx, double normalizedValue);
  virtual void EndInformHostOfParamChange(int paramIdx);

  // ---- Editor edits (editor's thread) ----
  void BeginInformHostOfParamChangeFromUI(int paramIdx) override;
  // Sets the parameter, informs the host, runs OnParamChange(idx, kUI, -1), sets
  // the parameter again and runs OnParamChangeUI(idx, kUI). A value that is not a
  // number does nothing.
  void SendParameterValueFromUI(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChangeFromUI(int paramIdx) override;

  // ---- Values for the editor from other threads ----
  // Lock-free; one producing thread at a time. A pair is dropped when the queue is full.
  void QueueParamValueForEditor(int paramIdx, double value, bool normalized);

private:
  struct ParamTransfer
  {
    int Index;
    double Value;
    bool Normalized;
  };
  static constexpr int kQueueCapacity = 512;

  void OnIdleTimer();

  Timer mIdleTimer;
  std::array<ParamTransfer, kQueueCapacity> mQueue{};
  std::atomic<unsigned> mQueueHead{0}; // next slot to read, main thread
  std::atomic<unsigned> mQueueTail{0}; // next slot to write, producer
};

} // namespace iplug
