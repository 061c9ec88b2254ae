#!/usr/bin/python3
"""Reads every exported take in a folder with two readers of our own choosing
(mido and midicsv) and a byte walker, and checks it against the notes the export
computed (NAME.mid.notes: one "on off channel pitch velocity" line per note, ticks,
channel 0..15). Prints one line per fault; exit status 1 when there is any."""

import glob
import os
import subprocess
import sys

import mido

faults = []


def fault(path, text):
    faults.append(f"{os.path.basename(path)}: {text}")


def expected_notes(path):
    with open(path + ".notes") as f:
        return sorted(tuple(int(x) for x in line.split()) for line in f if line.strip())


def paired(path, reader, events):
    """events: (tick, kind, channel, note, value); kind 'on', 'off' or 'cc'.
    Pairs each note-on with the next note-off of its channel and key."""
    sounding = {}
    notes = []
    for tick, kind, channel, note, value in events:
        key = (channel, note)
        if kind == "on":
            if not 1 <= value <= 127:
                fault(path, f"{reader}: note-on velocity {value}")
            if key in sounding:
                fault(path, f"{reader}: note-on of {key} at {tick} while it sounds")
            sounding[key] = (tick, value)
        elif kind == "off":
            if value != 0:
                fault(path, f"{reader}: note-off velocity {value}")
            if key not in sounding:
                fault(path, f"{reader}: note-off of {key} at {tick} with no note")
                continue
            on, velocity = sounding.pop(key)
            notes.append((on, tick, channel, note, velocity))
    if sounding:
        fault(path, f"{reader}: {len(sounding)} notes never end")
    return sorted(notes)


def read_mido(path):
    midi = mido.MidiFile(path)
    if midi.type != 1 or len(midi.tracks) != 1 or midi.ticks_per_beat != 960:
        fault(path, f"mido: type {midi.type}, {len(midi.tracks)} tracks, division {midi.ticks_per_beat}")
    events = []
    tick = 0
    track = midi.tracks[0] if midi.tracks else []
    for i, msg in enumerate(track):
        tick += msg.time
        if msg.type == "end_of_track":
            if i != len(track) - 1:
                fault(path, "mido: end of track before the last event")
        elif msg.type == "note_on":
            events.append((tick, "on", msg.channel, msg.note, msg.velocity))
        elif msg.type == "note_off":
            events.append((tick, "off", msg.channel, msg.note, msg.velocity))
        elif msg.type == "control_change":
            events.append((tick, "cc", msg.channel, msg.control, msg.value))
        else:
            fault(path, f"mido: unexpected {msg.type}")
    if not track or track[-1].type != "end_of_track":
        fault(path, "mido: no end of track last")
    return paired(path, "mido", events)


def read_midicsv(path):
    run = subprocess.run(["midicsv", path], capture_output=True, text=True)
    if run.returncode != 0:
        fault(path, f"midicsv failed: {run.stderr.strip()}")
        return []
    events = []
    ends = 0
    for line in run.stdout.splitlines():
        fields = [f.strip() for f in line.split(",")]
        track, tick, kind = int(fields[0]), int(fields[1]), fields[2]
        if kind == "Header":
            if fields[3:6] != ["1", "1", "960"]:
                fault(path, f"midicsv: header {fields[3:]}")
        elif kind == "Note_on_c":
            events.append((tick, "on", int(fields[3]), int(fields[4]), int(fields[5])))
        elif kind == "Note_off_c":
            events.append((tick, "off", int(fields[3]), int(fields[4]), int(fields[5])))
        elif kind == "Control_c":
            events.append((tick, "cc", int(fields[3]), int(fields[4]), int(fields[5])))
        elif kind == "End_track":
            ends += 1
        elif kind not in ("Start_track", "End_of_file"):
            fault(path, f"midicsv: unexpected {kind}")
    if ends != 1:
        fault(path, f"midicsv: {ends} ends of track")
    return paired(path, "midicsv", events)


def walk_bytes(path):
    """The file's own bytes: chunk sizes, only note-on, note-off (0x80) and controller
    messages, running status wherever a status repeats, the end of track last."""
    data = open(path, "rb").read()
    if data[:8] != b"MThd\x00\x00\x00\x06" or data[8:14] != b"\x00\x01\x00\x01\x03\xc0" or data[14:18] != b"MTrk":
        fault(path, "bytes: header")
        return
    length = int.from_bytes(data[18:22], "big")
    if 22 + length != len(data):
        fault(path, f"bytes: track length {length}, file {len(data)}")
        return
    i, status, end = 22, None, len(data)
    while i < end:
        delta = 0
        for _ in range(4):
            b = data[i]
            i += 1
            delta = (delta << 7) | (b & 0x7F)
            if b < 0x80:
                break
        else:
            fault(path, "bytes: delta time longer than four bytes")
            return
        b = data[i]
        if b == 0xFF:
            if data[i:i + 3] != b"\xff\x2f\x00" or i + 3 != end:
                fault(path, "bytes: a meta event other than the last end of track")
            return
        if b >= 0x80:
            if b == status:
                fault(path, f"bytes: status {b:#x} repeated instead of running")
            if b >> 4 not in (0x8, 0x9, 0xB):
                fault(path, f"bytes: status {b:#x}")
                return
            status = b
            i += 1
        elif status is None:
            fault(path, "bytes: running status with no status")
            return
        if data[i] > 127 or data[i + 1] > 127:
            fault(path, "bytes: data byte above 127")
        if status >> 4 == 0x8 and data[i + 1] != 0:
            fault(path, "bytes: note-off with a velocity")
        i += 2
    fault(path, "bytes: no end of track")


def main(folder):
    files = sorted(glob.glob(os.path.join(folder, "*.mid")))
    if not files:
        print("no files")
        return 1
    for path in files:
        want = expected_notes(path)
        walk_bytes(path)
        for reader, notes in (("mido", read_mido(path)), ("midicsv", read_midicsv(path))):
            if notes != want:
                fault(path, f"{reader}: {len(notes)} notes, the export computed {len(want)}; first difference "
                      + str(next(((a, b) for a, b in zip(notes, want) if a != b), None)))
    for line in faults[:40]:
        print(line)
    print(f"{len(files)} files, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
