// The framework's VST3 plug-in base: the plug-in side, the VST3 processor and controller
// bases and the single-component effect joined in one object, which is the component, the
// audio processor and the edit controller that a VST3 host sees. It builds the buses from the
// channel configurations, registers the host parameters, identifies the host, processes audio
// and writes and reads the state stream: the plug-in's state chunk followed by an int32 flag,
// 1 when the host had the plug-in bypassed.
#pragma once

#include "IPlugAPIBase.h"
#include "IPlugConfig.h"
#include "IPlugVST3ControllerBase.h"
#include "IPlugVST3ProcessorBase.h"
#include "SingleComponentEffect.h"
#include "vst3/IInfoListener.h"

namespace iplug
{
class IPlugVST3 : public IPlugAPIBase,
                  public IPlugVST3ProcessorBase,
                  public IPlugVST3ControllerBase,
                  public Steinberg::Vst::SingleComponentEffect,
                  public Steinberg::Vst::IMidiMapping,
                  public Steinberg::Vst::ChannelContext::IInfoListener
{
public:
  // setState reads at most this many bytes from the host's stream.
  static constexpr Steinberg::int32 kMaxStateStreamBytes = 16 * 1024 * 1024;

  IPlugVST3(const InstanceInfo& info, const PluginConfig& config);
  ~IPlugVST3() override;

  // FUnknown (any thread): adds IMidiMapping and IInfoListener to the effect's interfaces.
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
  Steinberg::uint32 PLUGIN_API addRef() override;
  Steinberg::uint32 PLUGIN_API release() override;

  // IPluginBase (host's main thread). Once only (kResultFalse after): builds the buses,
  // registers the parameters, identifies the host through IHostApplication and announces
  // every parameter with source "Reset".
  Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
  Steinberg::tresult PLUGIN_API terminate() override;

  // IAudioProcessor (host's main thread, process on the audio thread)
  Steinberg::tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs,
                                                   Steinberg::int32 numIns,
                                                   Steinberg::Vst::SpeakerArrangement* outputs,
                                                   Steinberg::int32 numOuts) override;
  Steinberg::tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 symbolicSampleSize) override;
  Steinberg::uint32 PLUGIN_API getLatencySamples() override;
  Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
  Steinberg::tresult PLUGIN_API setProcessing(Steinberg::TBool state) override;
  Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) override;

  // IEditController (host's main thread)
  Steinberg::tresult PLUGIN_API setParamNormalized(Steinberg::Vst::ParamID id,
                                                   Steinberg::Vst::ParamValue value) override;
  Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) override;

  // IMidiMapping (host's main thread): no MIDI controller is mapped.
  Steinberg::tresult PLUGIN_API getMidiControllerAssignment(Steinberg::int32 busIndex, Steinberg::int16 channel,
                                                            Steinberg::Vst::CtrlNumber midiControllerNumber,
                                                            Steinberg::Vst::ParamID& id) override;

  // ChannelContext::IInfoListener (host's main thread): the track's name and colour are not used.
  Steinberg::tresult PLUGIN_API setChannelContextInfos(Steinberg::Vst::IAttributeList* list) override;

  // Editor edits (editor's thread): the parameter object takes the value and the host is told
  // through its component handler, when it has set one.
  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;

protected:
  // The component's state stream (host's main thread).
  Steinberg::tresult ReadComponentState(Steinberg::IBStream* state) override;
  Steinberg::tresult WriteComponentState(Steinberg::IBStream* state) override;

private:
  // Builds one input and one output bus list from the channel configurations: for each side
  // the configuration with the most buses (the later one on a tie).
  void BuildBuses(const IOConfig& inputs, const IOConfig& outputs);
  void IdentifyHost(Steinberg::FUnknown* context);
};
} // namespace iplug
