-- Loads the session that render_session.lua saved, exports the same four channels again and
-- prints "PARAM <label>=<value>" for every control input of the plug-in on the processed track,
-- then "RELOAD DONE" once the session is closed.
--
-- Environment: as render_session.lua (PLUGIN_PARAMS is not used).

local common = dofile(os.getenv("SCRIPT_DIR") .. "/session_common.lua")

local function reload()
  local rate = tonumber(os.getenv("SAMPLE_RATE"))
  common.start_engine(rate)
  assert(load_session(os.getenv("SESSION_DIR"), os.getenv("SESSION_NAME")), "load_session failed")

  local dry = Session:route_by_name("Dry")
  assert(not dry:isnil(), "no dry track")
  local wet = Session:route_by_name("Processed")
  assert(not wet:isnil(), "no processed track")
  local plugin = wet:nth_plugin(0)
  assert(not plugin:isnil(), "plug-in not restored")
  ARDOUR.LuaAPI.usleep(500000)

  common.check_routing(dry, wet, Session:master_out())
  common.print_params(plugin)
  common.export(rate, tonumber(os.getenv("EXPORT_SECONDS")))
end

common.run(reload, "RELOAD DONE")
