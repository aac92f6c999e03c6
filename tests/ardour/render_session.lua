-- Builds a headless Ardour session that runs white noise through a dry stereo track and a
-- stereo track with the plug-in under test, sets the plug-in's parameters, exports four
-- channels (dry left, dry right, processed left, processed right) as float WAV at the session
-- rate and saves the session.
--
-- Environment: SESSION_DIR, SESSION_NAME, EXPORT_DIR, EXPORT_NAME, PLUGIN_NAME,
-- PLUGIN_PARAMS ("Label=value;Label=value", values in the parameter's own units, applied in
-- order), SAMPLE_RATE (Hz), EXPORT_SECONDS.
-- Prints "PORT <port> -> <connections>" for the routing, "PARAM <label>=<value>" for every
-- control input of the plug-in before it saves, and "RENDER DONE" once the session is closed.

local common = dofile(os.getenv("SCRIPT_DIR") .. "/session_common.lua")

local function new_track(name)
  local track = Session:new_audio_track(2, 2, nil, 1, name, ARDOUR.PresentationInfo.max_order,
                                        ARDOUR.TrackMode.Normal, false):front()
  assert(not track:isnil(), "new_audio_track failed")
  track:monitoring_control():set_value(ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
  track:panner_shell():set_bypassed(true)
  return track
end

local function render()
  local rate = tonumber(os.getenv("SAMPLE_RATE"))
  common.start_engine(rate)
  assert(create_session(os.getenv("SESSION_DIR"), os.getenv("SESSION_NAME"), rate), "create_session failed")

  -- The master bus carries four channels; every panner is bypassed, so that each track
  -- channel reaches the export unchanged.
  local master = Session:master_out()
  for _ = 1, 2 do
    master:input():add_port("", nil, ARDOUR.DataType.audio())
  end
  assert(master:n_outputs():n_audio() == 4, "master bus has no four outputs")
  master:panner_shell():set_bypassed(true)

  local dry = new_track("Dry")
  local wet = new_track("Processed")

  local plugin = ARDOUR.LuaAPI.new_plugin(Session, os.getenv("PLUGIN_NAME"), ARDOUR.PluginType.VST3, "")
  assert(not plugin:isnil(), "plug-in not found: " .. os.getenv("PLUGIN_NAME"))
  assert(wet:add_processor_by_index(plugin, 0, nil, true) == 0, "add_processor_by_index failed")

  -- Both tracks read the same two capture channels.
  for _, route in ipairs({dry, wet, master}) do
    route:input():disconnect_all(nil)
  end
  for _, track in ipairs({dry, wet}) do
    track:output():disconnect_all(nil)
  end
  for ch = 0, 1 do
    local capture = "system:capture_" .. (ch + 1)
    assert(dry:input():audio(ch):connect(capture) == 0)
    assert(wet:input():audio(ch):connect(capture) == 0)
    assert(dry:output():audio(ch):connect(master:input():audio(ch):name()) == 0)
    assert(wet:output():audio(ch):connect(master:input():audio(ch + 2):name()) == 0)
  end

  -- One setting per process cycle or more: the plug-in sees them in this order.
  local params = common.control_inputs(plugin)
  for label, value in string.gmatch(os.getenv("PLUGIN_PARAMS"), "([^=;]+)=([^;]+)") do
    assert(params[label] ~= nil, "no control input labelled " .. label)
    assert(ARDOUR.LuaAPI.set_processor_param(plugin, params[label], tonumber(value)), "cannot set " .. label)
    ARDOUR.LuaAPI.usleep(100000)
  end
  -- Let the values reach the plug-in before the export range and the save.
  ARDOUR.LuaAPI.usleep(500000)

  common.check_routing(dry, wet, master)
  -- The export handle lives until this function returns, after the save: once collected, it
  -- leaves its export settings in the session, and the saved file would depend on when the
  -- collector ran.
  local export = common.export(rate, tonumber(os.getenv("EXPORT_SECONDS")))
  common.print_params(plugin)
  Session:save_state("", false, false, false, false, false)
end

common.run(render, "RENDER DONE")
