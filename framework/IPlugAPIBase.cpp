// Idle timer, editor edits reaching the host, and the value queue to the editor.
#include "IPlugAPIBase.h"

#include <cmath>

namespace iplug
{

// Connects editor edits to the host and carries parameter values from other threads to the editor.
// An edit sets the parameter, tells the host through the Inform* overrides and runs both change
// hooks. Another thread posts values into a fixed ring, and the idle timer built here fires
// OnIdleTimer every kIdleTimerIntervalMs. OnIdleTimer drains the ring into SendParamValueToEditor
// and then runs the plug-in's idle hook.
IPlugAPIBase::IPlugAPIBase(const PluginConfig& config)
  : IPluginBase(config)
  , mIdleTimer([this](Timer&) { OnIdleTimer(); }, kIdleTimerIntervalMs)
{
}

IPlugAPIBase::~IPlugAPIBase() = default;

void IPlugAPIBase::OnIdleTick() {}

void IPlugAPIBase::BeginInformHostOfParamChange(int) {}

void IPlugAPIBase::InformHostOfParamChange(int, double) {}

void IPlugAPIBase::EndInformHostOfParamChange(int) {}

void IPlugAPIBase::BeginInformHostOfParamChangeFromUI(int paramIdx)
{
  if (GetParam(paramIdx))
    BeginInformHostOfParamChange(paramIdx);
}

void IPlugAPIBase::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  // A value that is not a number leaves the parameter as it is, so there is nothing to tell.
  IParam* param = GetParam(paramIdx);
  if (!param || std::isnan(normalizedValue))
    return;
  param->SetNormalized(normalizedValue);
  // The host receives normalizedValue as passed, while the parameter itself holds the stepped
  // value.
  InformHostOfParamChange(paramIdx, normalizedValue);
  OnParamChange(paramIdx, kUI, -1);
  param->SetNormalized(normalizedValue);
  OnParamChangeUI(paramIdx, kUI);
}

void IPlugAPIBase::EndInformHostOfParamChangeFromUI(int paramIdx)
{
  if (GetParam(paramIdx))
    EndInformHostOfParamChange(paramIdx);
}

void IPlugAPIBase::QueueParamValueForEditor(int paramIdx, double value, bool normalized)
{
  const unsigned tail = mQueueTail.load(std::memory_order_relaxed);
  const unsigned head = mQueueHead.load(std::memory_order_acquire);
  // The counters are unsigned and wrap, and tail - head still gives the fill level; 512 divides
  // 2^32, so tail % 512 stays continuous across the wrap. Head 10 with tail 522 means full, and
  // the pair is dropped.
  if (tail - head >= static_cast<unsigned>(kQueueCapacity))
    return;
  mQueue[tail % kQueueCapacity] = ParamTransfer{paramIdx, value, normalized};
  mQueueTail.store(tail + 1, std::memory_order_release);
}

void IPlugAPIBase::OnIdleTimer()
{
  unsigned head = mQueueHead.load(std::memory_order_relaxed);
  const unsigned tail = mQueueTail.load(std::memory_order_acquire);
  // Tail is read once, so values queued during the drain wait for the next tick; head is published
  // after each item so its slot is free before the editor call.
  while (head != tail)
  {
    const ParamTransfer item = mQueue[head % kQueueCapacity];
    ++head;
    mQueueHead.store(head, std::memory_order_release);
    SendParamValueToEditor(item.Index, item.Value, item.Normalized);
  }
  OnIdleTick();
}

} // namespace iplug
