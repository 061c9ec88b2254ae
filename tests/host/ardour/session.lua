-- Run by ardour_test.sh through Ardour's headless Lua session. Any error() fails the run.
AudioEngine:set_backend ("None (Dummy)", "", "")
local dir = os.getenv ("ZEVO_SESSION_DIR")
assert (create_session (dir, "zevo", 48000), "no session in " .. dir)

local midi = ARDOUR.DataType ("midi")
local audio = ARDOUR.DataType ("audio")
local tracks = Session:new_midi_track (ARDOUR.ChanCount (midi, 1), ARDOUR.ChanCount (audio, 2), false,
    ARDOUR.PluginInfo (), nil, nil, 1, "ZEVO", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false)
assert (tracks:size () == 1, "no MIDI track")
local track = tracks:front ()

local proc = ARDOUR.LuaAPI.new_plugin (Session, "Orvanto Rava - ZEVO", ARDOUR.PluginType.VST3, "")
assert (not proc:isnil (), "Ardour could not create the plug-in")
assert (track:add_processor_by_index (proc, 0, nil, true) == 0, "the plug-in did not go on the track")
local plug = proc:to_insert ():plugin (0)
assert (plug:get_info ().creator == "TOLVANE", "vendor " .. plug:get_info ().creator)
-- Ardour lists the automatable parameters: ours, without JUCE's MIDI CC ones.
assert (plug:parameter_count () == 59, "parameters: " .. plug:parameter_count ())

local song = -1
for i = 0, plug:parameter_count () - 1 do
    if plug:parameter_label (i) == "Song" then song = i end
end
assert (song >= 0, "no parameter named Song")
assert (ARDOUR.LuaAPI.set_processor_param (proc, song, 500 / 766), "could not set Song")

Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep (1000000)
assert (Session:transport_rolling (), "the transport is not rolling")
assert (Session:transport_sample () > 24000, "the transport did not move: " .. Session:transport_sample ())
assert (proc:active (), "the plug-in is no longer active")
Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
ARDOUR.LuaAPI.usleep (100000)
assert (not Session:transport_rolling (), "the transport did not stop")

assert (Session:save_state ("", false, false, false, false, false) == 0, "the session was not saved")
close_session ()
print ("ZEVO closed")
