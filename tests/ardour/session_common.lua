-- Helpers shared by the session scripts: engine start on the dummy backend, the plug-in's
-- control inputs by label, the float export and the parameter listing.

local common = {}

-- Starts the dummy backend with its uniform white-noise generator on every capture port.
function common.start_engine(rate)
  ARDOUR.config():set_hide_dummy_backend(false)
  local backend = AudioEngine:set_backend("None (Dummy)", "", "")
  assert(not backend:isnil(), "no dummy backend")
  backend:set_device_name("Uniform White Noise")
  backend:set_sample_rate(rate)
  backend:set_buffer_size(512)
  assert(AudioEngine:start(false) == 0, "engine did not start")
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
-- float preset that the test installs in the configuration folder.
function common.export(rate, seconds)
  local export = Session:simple_export()
  export:set_name(os.getenv("EXPORT_NAME"))
  export:set_preset(os.getenv("EXPORT_PRESET"))
  export:set_folder(os.getenv("EXPORT_DIR"))
  export:set_range(rate, rate * (1 + seconds))
  assert(export:check_outputs(), "export outputs not ready")
  assert(export:run_export(), "export failed")
end

return common
