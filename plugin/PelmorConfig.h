// Pelmor's identity and capabilities: the configuration record handed to the
// framework at construction. The bindings read it too; nothing repeats it.
#pragma once

#include "IPlugConfig.h"
#include "PelmorParameters.h"

constexpr iplug::PluginConfig MakePelmorConfig()
{
  iplug::PluginConfig config;
  config.ParamCount = kNumParams;
  config.PresetCount = 1;
  config.ChannelIO = "1-1 2-2";
  config.PluginName = "Pelmor";
  config.ProductName = "Pelmor";
  config.MakerName = "Tarnquill";
  config.VendorVersion = 0x00020000; // 2.0.0
  config.PluginCode = iplug::FourCharCode("Pmr1");
  config.MakerCode = iplug::FourCharCode("Tarq");
  config.Latency = 0;
  config.MidiIn = false;
  config.MidiOut = false;
  config.Mpe = false;
  config.StateChunks = true;
  config.PluginKind = 0; // effect
  config.HasEditor = true;
  config.DefaultWidth = 1258; // pixels at draw scale 1.0
  config.DefaultHeight = 359;
  config.MinWidth = 629;
  config.MaxWidth = 2516;
  config.MinHeight = 179;
  config.MaxHeight = 718;
  config.HostResize = false;
  config.BundleId = "";
  return config;
}
