// Every chord name the window shows must parse in the dictionary, name the right
// root, keep the quality's third, and name only tones the engine sounds for that
// chord (the ninth and eleventh a name implies are allowed, and the fifth, which
// the voicings leave out where the colour tones need the room). That holds for the
// tables' names and for the name over the keys of every kind of voicing that sounds. Where the dictionary's
// own chord detection reads the sounded notes otherwise, that is reported, not failed.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
const require = createRequire(import.meta.url);
const chordType = require("@tonaljs/chord-type");
const { detect } = require("@tonaljs/chord-detect");
const { note: noteOf } = require("@tonaljs/pitch-note");
const { interval: intervalOf } = require("@tonaljs/pitch-interval");

const data = JSON.parse(readFileSync(process.argv[2], "utf8"));
// The dictionary writes these two without the punctuation.
const alias = { "m6/9": "m69", "m(add9)": "madd9" };
const PC_NAMES = ["C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"];

// Known: names the sound's voicing does not bear out, semitones above the root it leaves
// out. Funk's maj9 grip has no third (players name that shape maj9).
const knownUnsounded = { "4 0": [4] };
const knownSeen = new Set();

const failures = new Map(); // one line per sound, quality and kind of fault
const fail = (key, msg) => { if (!failures.has(key)) failures.set(key, msg); };

function parse(name) {
  const m = /^([A-G](?:#|b)?)(.*)$/.exec(name);
  if (!m) return null;
  const tonic = noteOf(m[1]).chroma;
  const slash = /^\/([A-G](?:#|b)?)$/.exec(m[2]);
  const suffix = slash ? "" : m[2];
  const type = chordType.get(alias[suffix] ?? suffix);
  if (type.empty) return null;
  return { tonic, bass: slash ? noteOf(slash[1]).chroma : -1, type };
}

let checked = 0;
// One name against the notes that sound under it.
function checkName(root, q, sound, where, name, sounded, rootKey) {
  checked++;
  const p = parse(name);
  if (!p) { fail(`${where} parse`, `${where}: "${name}" does not parse`); return; }
  const rootOk = p.bass >= 0 ? p.bass === root && p.tonic === (root + 2) % 12 : p.tonic === root;
  if (!rootOk) fail(`${where} root ${rootKey}`, `${where}: "${name}" is not on root ${root}`);
  const ivs = p.type.intervals;
  const third = ivs.includes("3m") ? "minor" : ivs.includes("3M") ? "major" : "none";
  if (third !== data.thirds[q]) fail(`${where} third`, `${where}: "${name}" has a ${third} third, the quality a ${data.thirds[q]} one`);
  // The root is named whether a bass plays it or not (rootless voicings leave it out).
  const allowed = sounded | [0, 2, 5, 7].reduce((m, iv) => m | (1 << ((root + iv) % 12)), 0);
  const named = ivs.map((i) => (p.tonic + intervalOf(i).semitones) % 12);
  if (p.bass >= 0) named.push(p.bass);
  const outside = named.filter((pc) => !(allowed & (1 << pc)));
  const heard = PC_NAMES.filter((_, pc) => sounded & (1 << pc)).join(" ");
  const missing = outside.map((pc) => (pc - root + 12) % 12).sort((a, b) => a - b);
  if (outside.length && JSON.stringify(missing) === JSON.stringify(knownUnsounded[`${sound} ${q}`])) {
    if (!knownSeen.has(`${sound} ${q}`)) console.log(`known: ${where}: "${name}" names ${outside.map((pc) => PC_NAMES[pc])}, the engine sounds ${heard}`);
    knownSeen.add(`${sound} ${q}`);
  } else if (outside.length) fail(`${where} tones`, `${where}: "${name}" names ${outside.map((pc) => PC_NAMES[pc])}, the engine sounds ${heard}`);
}

// Every name the tables give, over the notes a fresh voicer sounds.
for (const [root, q, sound, key, minor, name] of data.names)
  checkName(root, q, sound, `sound ${sound} quality ${q}`, name, data.sounded[sound][q][root], `${root} key ${key} ${minor}`);

// The name over the keys for every kind of voicing that sounded, the rootless
// alternative to a fixed shape included.
const rootlessSeen = new Set();
for (const [sound, q, root, rootless, sounded, name] of data.voiced) {
  if (rootless) rootlessSeen.add(sound);
  checkName(root, q, sound, `sound ${sound} quality ${q}${rootless ? " (rootless)" : ""}`, name, sounded, `${root} voiced`);
}
// Neo-soul's fixed shapes give way to the rootless alternative now and then: the runs must meet it.
if (!rootlessSeen.has(3)) fail("rootless unseen", "no Neo-soul voicing took the rootless alternative");

// The dictionary's own reading of the sounded notes, per sound and quality on C.
let disagreements = 0;
const examples = [];
for (let sound = 0; sound < data.sounded.length; sound++)
  for (let q = 0; q < data.sounded[sound].length; q++) {
    const set = data.sounded[sound][q][0];
    const notes = [0, ...[...Array(11).keys()].map((i) => i + 1).filter((pc) => set & (1 << pc))].map((pc) => PC_NAMES[pc]);
    const ours = data.names.find((n) => n[0] === 0 && n[1] === q && n[2] === sound)[5];
    const found = detect(notes);
    const sameRoot = found.some((d) => {
      const m = /^([A-G](?:#|b)?)/.exec(d);
      return m && noteOf(m[1]).chroma === 0;
    });
    if (!sameRoot) {
      disagreements++;
      if (examples.length < 12) examples.push(`sound ${sound} ${ours} [${notes.join(" ")}] -> ${found.join(", ") || "nothing"}`);
    }
  }
console.log(`chord detection reads ${disagreements} of ${data.sounded.length * 24} sounded chords on another root (reported only)`);
for (const e of examples) console.log("  " + e);

for (const msg of failures.values()) console.log("FAIL " + msg);
console.log(`${checked} chord names checked: ${failures.size ? 0 : 1} passed, ${failures.size ? 1 : 0} failed (${failures.size} faults)`);
process.exit(failures.size || checked === 0 ? 1 : 0);
