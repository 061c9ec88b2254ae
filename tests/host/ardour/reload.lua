-- Opens the session that session.lua saved and finds the plug-in as it was left.
AudioEngine:set_backend ("None (Dummy)", "", "")
local dir = os.getenv ("ZEVO_SESSION_DIR")
assert (load_session (dir, "zevo"), "could not open the session in " .. dir)

local track = Session:route_by_name ("ZEVO")
assert (not track:isnil (), "no track ZEVO")
local proc = track:nth_plugin (0)
assert (not proc:isnil (), "the plug-in is not on the track")
assert (proc:name () == "Orvanto Rava - ZEVO", "plug-in " .. proc:name ())
local plug = proc:to_insert ():plugin (0)
local song = -1
for i = 0, plug:parameter_count () - 1 do
    if plug:parameter_label (i) == "Song" then song = i end
end
local value = ARDOUR.LuaAPI.get_processor_param (proc, song, true) * 766
assert (math.abs (value - 500) < 0.01, "Song came back as " .. value)
close_session ()
print ("ZEVO reloaded")
