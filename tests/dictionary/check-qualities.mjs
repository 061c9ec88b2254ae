// Every tone of our qualities must be a tone of the dictionary's chord of that
// name, and the third and the seventh must agree. Known, intended differences
// are listed: m7b5 carries a flat thirteenth, and five voicings leave out the
// fifth or the ninth.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
const require = createRequire(import.meta.url);
const chordType = require("@tonaljs/chord-type");

const ours = JSON.parse(readFileSync(process.argv[2], "utf8"));
const dictionaryName = { "": "M", "13sus": "13sus4", "m6/9": "m69", "m(add9)": "madd9" };
const expectedExtra = { m7b5: [8] };
const expectedMissing = { m11: [2], "13sus": [7], 13: [7], "maj9#11": [7], "9#11": [7] };

const semitones = { "1P": 0, "2M": 2, "3m": 3, "3M": 4, "4P": 5, "5d": 6, "5P": 7, "5A": 8, "6M": 9, "7m": 10, "7M": 11,
                    "9M": 2, "9A": 3, "11P": 5, "11A": 6, "13M": 9 };
let failures = 0;
const fail = (msg) => { console.log("FAIL " + msg); failures++; };

for (const q of ours) {
  const name = dictionaryName[q.suffix] ?? q.suffix;
  const chord = chordType.get(name);
  if (chord.empty) { fail(`${q.suffix}: the dictionary has no chord ${name}`); continue; }
  const dict = chord.intervals.map((i) => {
    if (!(i in semitones)) throw new Error(`unknown interval ${i}`);
    return semitones[i];
  });
  const mine = new Set([0, ...q.intervals.map((i) => i % 12)]);
  const extra = [...mine].filter((t) => !dict.includes(t)).sort((a, b) => a - b);
  const missing = dict.filter((t) => !mine.has(t)).sort((a, b) => a - b);
  const same = (a, b) => JSON.stringify(a) === JSON.stringify(b ?? []);
  if (!same(extra, expectedExtra[q.suffix])) fail(`${q.suffix}: tones outside ${name}: ${extra}`);
  if (!same(missing, expectedMissing[q.suffix])) fail(`${q.suffix}: leaves out ${missing} of ${name}`);
  for (const part of ["3", "7"]) {
    const wanted = chord.intervals.find((i) => i.startsWith(part));
    if (wanted && !mine.has(semitones[wanted])) fail(`${q.suffix}: no ${wanted}`);
  }
}
console.log(`${ours.length} qualities checked, ${failures} failures`);
process.exit(failures ? 1 : 0);
