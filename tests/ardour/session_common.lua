-- Helpers shared by the session scripts: engine start on the dummy backend, the session's
-- life around the script's work, the routing check, the plug-in's control inputs by label,
-- the float export and the parameter listing.

local common = {}

-- Every line reaches the test's log when it is printed, also from a run that dies later.
io.stdout:setvbuf("line")

-- Starts the dummy backend with its uniform white-noise generator on every capture port.
-- Ardour connects nothing by itself: its auto-connect thread would otherwise wire new tracks
-- to the capture ports and the master bus some time after they are made, racing the scripts'
-- own connections.
function common.start_engine(rate)
  local config = ARDOUR.config()
  config:set_input_auto_connect(ARDOUR.AutoConnectOption.ManualConnect)
  config:set_output_auto_connect(ARDOUR.AutoConnectOption.ManualConnect)
  config:set_auto_connect_standard_busses(false)
  config:set_hide_dummy_backend(false)
  local backend = AudioEngine:set_backend("None (Dummy)", "", "")
  assert(not backend:isnil(), "no dummy backend")
  backend:set_device_name("Uniform White Noise")
  backend:set_sample_rate(rate)
  backend:set_buffer_size(512)
  assert(AudioEngine:start(false) == 0, "engine did not start")
end

-- Runs `work`, which opens the session and holds every reference to its objects (routes,
-- ports, plug-ins, the export handle) in its own locals, then closes the session and prints
-- the done marker. Those references are released and collected before the session closes:
-- a route or an export handle that the collector frees later runs its destructor against a
-- session that is gone. A failed step is reported only after the session is closed.
function common.run(work, done_marker)
  local ok, failure = pcall(work)
  collectgarbage()
  close_session()
  assert(ok, failure)
  print(done_marker)
end

-- Every audio port of the engine that `port` is connected to, by full name.
local function connections(port)
  local _, refs = AudioEngine:get_backend_ports("", ARDOUR.DataType.audio(), 0, C.StringVector())
  local result = {}
  for name in refs[4]:iter() do
    if port:connected_to(name) then
      table.insert(result, name)
    end
  end
  return result
end

local function expect_connection(port, other_name)
  local found = connections(port)
  print(string.format("PORT %s -> %s", port:name(), table.concat(found, ", ")))
  assert(#found == 1 and port:connected_to(other_name), port:name() .. " is not connected to " .. other_name .. " alone")
end

-- Each track reads the two capture channels; the dry track feeds master inputs 1 and 2, the
-- processed track master inputs 3 and 4, and nothing else reaches these ports.
function common.check_routing(dry, wet, master)
  for ch = 0, 1 do
    local capture = "system:capture_" .. (ch + 1)
    expect_connection(dry:input():audio(ch), capture)
    expect_connection(wet:input():audio(ch), capture)
    expect_connection(dry:output():audio(ch), master:input():audio(ch):name())
    expect_connection(wet:output():audio(ch), master:input():audio(ch + 2):name())
    expect_connection(master:input():audio(ch), dry:output():audio(ch):name())
    expect_connection(master:input():audio(ch + 2), wet:output():audio(ch):name())
  end
end

-- Maps each control input's label to the index that set/get_processor_param take.
function common.control_inputs(proc)
  local plug = proc:to_insert():plugin(0)
  local result = {}
  local n = 0
  for j = 0, plug:parameter_count() - 1 do
    if plug:parameter_is_control(j) then
      if plug:parameter_is_input(j) then
        result[plug:parameter_label(j)] = n
      end
      n = n + 1
    end
  end
  return result
end

function common.print_params(proc)
  for label, index in pairs(common.control_inputs(proc)) do
    print(string.format("PARAM %s=%.17g", label, ARDOUR.LuaAPI.get_processor_param(proc, index, true)))
  end
end

-- Exports the master bus from one second into the session for the given length, with the
-- float preset that the test installs in the configuration folder. Returns the export handle,
-- which the caller keeps until it has saved the session.
function common.export(rate, seconds)
  local export = Session:simple_export()
  export:set_name(os.getenv("EXPORT_NAME"))
  export:set_preset(os.getenv("EXPORT_PRESET"))
  export:set_folder(os.getenv("EXPORT_DIR"))
  export:set_range(rate, rate * (1 + seconds))
  assert(export:check_outputs(), "export outputs not ready")
  assert(export:run_export(), "export failed")
  return export
end

return common
