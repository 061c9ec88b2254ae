// An independent scorer of the next-chord suggestions, written from the rules as the
// design states them. It reads the contexts a C++ driver dumped (the first line holds
// the chord tables that fill codes read), ranks each one again and compares keys,
// reasons, scores (exact tenths), glow masks, colour and the TRY NEXT text.
import { readFileSync } from "node:fs";

const lines = readFileSync(process.argv[2], "utf8").split("\n").filter((l) => l.length > 0);
const tables = JSON.parse(lines[0]);

const mod12 = (v) => ((v % 12) + 12) % 12;
const DOMINANT = new Set([3, 5, 6, 7, 10, 20, 23]);
const MINOR = new Set([1, 2, 4, 8, 12, 16, 19, 21]);
const isDom = (q) => DOMINANT.has(q);
const isMin = (q) => MINOR.has(q);
const isMaj = (q) => !DOMINANT.has(q) && !MINOR.has(q);
const SCALE_STEP = { 0: 0, 2: 1, 4: 2, 5: 3, 7: 4, 9: 5, 11: 6 };
const KEY_FOR_ENTRY = [0, 2, 4, 5, 7, 9, 11, 1, 3, 6, 8, 10];
const ENTRY_FOR_KEY = [0, 7, 1, 8, 2, 3, 9, 4, 10, 5, 11, 6];
const SHARPS = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"];
const COLOURS = [0xff4aa3df, 0xff53c7bd, 0xff7d8cff, 0xffe07aa8];
const INTRO = 0, VERSE = 1, PRE = 2, CHORUS = 3, BRIDGE = 4, OUTRO = 5;
const POP = new Set([6, 7, 10, 11, 14, 15]);
const GROOVE = new Set([2, 4, 5]);

function homeChord(code, minor, sound) {
  if (!minor && code in SCALE_STEP) return tables.styleMajor[Math.min(Math.max(sound, 0), 9)][SCALE_STEP[code]];
  return minor ? tables.homeMinor[code] : tables.homeMajor[code];
}

// [root, quality, label] of an entry [root, quality, weight, fill, label].
function resolve(entry, minor, sound) {
  const fill = entry[3];
  if (fill >= 100) return tables.colour[Math.min(fill - 100, 11)];
  if (fill < 0) return [entry[0], entry[1], entry[4]];
  return homeChord(Math.min(fill, 11), minor, sound);
}

function functionOf(r, q, keyMinor) {
  if ((isDom(q) && r !== 0 && r !== 7) || r === 1 || r === 7 || r === 11) return "dominant";
  if (keyMinor ? [0, 3].includes(r) : [0, 4, 9].includes(r)) return "tonic";
  return "away";
}

function score(ctx) {
  const { sound, section, octave, keyMinor, parallel, root, quality, recentRoots } = ctx;
  const recentCount = recentRoots.length;
  const n = ctx.sectionChordCount;
  const src = { kind: ctx.source, entries: ctx.entries ?? [], steps: ctx.steps ?? [], group: ctx.group };

  // Step 2: the twelve slots.
  const slots = new Array(12).fill(null);
  let songMinor;
  if (src.kind === "key") {
    songMinor = keyMinor;
    for (let k = 0; k < 12; k++) {
      const c = homeChord(k, keyMinor, sound);
      slots[k] = { root: c[0], quality: c[1], weight: k in SCALE_STEP ? 1 : 0, label: c[2] ?? "" };
    }
  } else {
    songMinor = ctx.songMinor;
    src.entries.forEach((e, j) => {
      const c = resolve(e, songMinor, sound);
      slots[KEY_FOR_ENTRY[Math.min(j, 11)]] = { root: c[0], quality: c[1], weight: e[2], label: c[2] ?? "" };
    });
  }

  // Step 3: family.
  const g = src.kind === "song" ? src.group : sound;
  const family = POP.has(g) ? "pop" : GROOVE.has(g) ? "groove" : "jazz";

  // Step 4: the song's next chord.
  let nextKey = -1, nextReason = "";
  if (src.kind === "song" && src.steps.length > 0) {
    const steps = src.steps;
    const rootOfStep = (p) => {
      const e = src.entries[steps[p]];
      return e ? mod12(resolve(e, songMinor, sound)[0]) : -1;
    };
    let p = -1;
    if (recentCount > 1)
      p = steps.findIndex((_, i) => rootOfStep(i) === root && rootOfStep((i - 1 + steps.length) % steps.length) === mod12(recentRoots[1]));
    if (p < 0) p = steps.findIndex((_, i) => rootOfStep(i) === root);
    if (steps.length >= 2 && p >= 0) {
      nextKey = KEY_FOR_ENTRY[Math.min(Math.max(steps[(p + 1) % steps.length], 0), 11)];
      nextReason = p + 1 === steps.length ? "back to the start" : "the song's next chord";
    }
  }

  // Step 5.
  const playedFn = functionOf(root, quality, keyMinor);
  const playedDomQ = isDom(quality);

  // Step 6.
  const scored = [];
  for (let key = 0; key < 12; key++) {
    const slot = slots[key];
    if (!slot || mod12(slot.root) === root) continue;
    const o = slot.root, q = slot.quality;
    const am = mod12(o - root);
    const fn = functionOf(o, q, keyMinor);
    const fits = songMinor ? isMin(q) : isMaj(q);
    let t = 0; // tenths
    let why = "";
    const add = (tenths, reason) => { t += tenths; if (reason !== undefined) why = reason; };

    if (am === 5) add(30, "strong pull");
    else if (am === 2 || am === 10) add(15, "smooth step");
    else if (am === 7) add(10, "opens up");
    else if ([3, 4, 8, 9].includes(am)) add(10, "shares notes");
    else if (am === 6) add(isDom(q) ? 15 : -10, "spicy");

    if (playedDomQ && am === 5) add(30, "resolves");
    if (root === 7 && playedDomQ && (o === 8 || o === 9)) add(15, "unexpected turn");
    if (isDom(q) && o !== 7 && playedFn === "tonic") add(5);

    if (section === INTRO || section === VERSE) {
      add({ tonic: 20, away: 15, dominant: 5 }[fn]);
      if (playedFn === "dominant" && o === 0) add(10, "home");
      if (fn === "away" && why === "") why = "gentle move away";
    } else if (section === PRE) {
      if (fn === "dominant") add(n >= 2 ? 45 : 15);
      if (fn === "away") add(n >= 2 ? 10 : 25, "builds");
      if (fn === "tonic") add(-5);
      if (o === 0) add(-15);
      if (n >= 2 && fn === "dominant") why = "sets up the chorus";
    } else if (section === CHORUS) {
      if (n === 0) {
        add(fits ? 15 : -20);
        if (!songMinor) {
          if (fits && o === 5) add(40, "lift - the most energy");
          if (o === 8 || o === 10) add(25, "big lift (borrowed)");
          if (o === 0) add(20, "arrives home");
        } else {
          if (o === 0) add(15, "arrives home");
          if (o === 3 && !isMin(q)) add(30, "the relative major's light");
          if (o === 5) add(20, "lift");
          if (o === 8 && !isMin(q)) add(40, "lift - the most energy");
        }
      }
      if (playedFn === "dominant" && o === 0) add(40, "lands home");
      if (fits && o === 5) { add(18); if (n >= 1) why = "lift"; }
      if (fn === "dominant" && playedFn === "away") add(18, "drives to I");
      if (o === 0 && playedFn !== "dominant") add(8);
    } else if (section === BRIDGE) {
      if (o === 0 && !(parallel && songMinor && !isMin(q))) add(-30);
      let colourWord = null;
      if (!songMinor && !parallel && [2, 4, 9].includes(o) && isMin(q)) colourWord = "relative minor";
      if (!songMinor && parallel && ([3, 8, 10].includes(o) || (o === 5 && isMin(q)))) colourWord = "borrowed from minor";
      if (songMinor && !parallel && [3, 8, 10].includes(o) && !isMin(q)) colourWord = "relative major";
      if (songMinor && parallel && (([0, 5].includes(o) && isMaj(q)) || (o === 7 && !isMin(q)))) colourWord = "turns major";
      if (colourWord) add(22, colourWord);
      if (o === 7 && n > 2) add(30, "back to the chorus");
    } else if (section === OUTRO) {
      if (o === 0) add(25, root === 5 ? "plagal amen" : "home");
      if (o === 5) add(15, "plagal");
      if (o === 8 || o === 10) add(12, "soft landing");
    }

    if (slot.weight === 2) add(12);
    if (slot.weight === 1) add(6);

    const next = key === nextKey;
    let noPenalty = false;
    if (next) {
      if (family === "pop") { add(40, nextReason); noPenalty = true; }
      else { add(15); if (why === "") why = nextReason; }
    }

    const homeSection = [INTRO, VERSE, CHORUS].includes(section);
    if (family === "groove" && homeSection && o === 0) {
      if (!(next && why !== "")) why = "back to the groove";
      add(10);
    } else {
      if (family === "jazz" && homeSection) {
        const standsIn = keyMinor ? [3, 8].includes(o) && isMaj(q) : [4, 9].includes(o) && isMin(q);
        if (n % 4 === 3) {
          if (o === 0) add(playedFn === "dominant" ? 30 : 15, "ends the phrase");
        } else if (n > 0) {
          if (o === 0) add(-20);
          if (standsIn) { add(12); if (am !== 5) why = "stands in for home"; }
        }
      }
      if (!noPenalty) for (let i = 1; i < recentCount; i++) if (mod12(recentRoots[i]) === o) add(-15);
    }
    scored.push({ key, t, why, label: slot.label });
  }

  // Step 7.
  const best = [];
  for (const c of scored) {
    let place = 0;
    while (place < best.length && !(c.t > best[place].t)) place++;
    if (place < 3) { best.splice(place, 0, c); if (best.length > 3) best.pop(); }
  }

  // Step 8.
  let bestMask = 0n, otherMask = 0n;
  best.forEach((b, i) => {
    const bit = 1n << BigInt(b.key + 12 * octave);
    if (i === 0) bestMask |= bit; else otherMask |= bit;
  });
  const labelOf = (key) => {
    if (src.kind === "key") return homeChord(key, keyMinor, sound)[2] ?? "";
    const e = src.entries[ENTRY_FOR_KEY[key]];
    return e ? (resolve(e, songMinor, sound)[2] ?? "") : "";
  };
  const list = best.map((b) => `${SHARPS[b.key]}${octave + 1} ${labelOf(b.key)}` + (b.why ? `  (${b.why})` : "")).join("    ");
  return {
    best: best.map((b) => [b.key, b.t, b.why]),
    bestMask: bestMask.toString(), otherMask: otherMask.toString(),
    colour: COLOURS[octave] >>> 0,
    text: best.length ? "TRY NEXT  " + list : "",
  };
}

// The octave and section a form gives: the part last played wins over the form when it
// is not the octave of the form's current step; letters I, O and S play on their own octave.
const LETTERS = "ABCIOPS";
const clamp = (v, lo, hi) => Math.min(Math.max(v, lo), hi);
const SECTION_OF_PART = [VERSE, PRE, CHORUS, BRIDGE];
const SECTION_OF_LETTER = { A: VERSE, B: CHORUS, C: BRIDGE, I: INTRO, O: OUTRO, P: PRE, S: VERSE };
const OCTAVE_OF_LETTER = { A: 0, B: 2, C: 3, P: 1 };

function currentStep(form, count) {
  const i = clamp(form.step, 0, count - 1);
  return { letter: LETTERS[clamp(form.kinds[i], 0, 6)], playsOn: form.playsOn[i] };
}
function stepOctave(form, count) {
  const s = currentStep(form, count);
  return s.letter in OCTAVE_OF_LETTER ? OCTAVE_OF_LETTER[s.letter] : clamp(s.playsOn, 0, 3);
}
function octaveFor(lastPart, form, count, sectionParam) {
  if (lastPart >= 0) return lastPart;
  if (count > 0) return stepOctave(form, count);
  return { [PRE]: 1, [CHORUS]: 2, [BRIDGE]: 3 }[sectionParam] ?? 0;
}
function sectionFor(lastPart, form, count, sectionParam) {
  if (lastPart >= 0 && (count === 0 || stepOctave(form, count) !== lastPart)) return SECTION_OF_PART[lastPart];
  if (count > 0) return SECTION_OF_LETTER[currentStep(form, count).letter];
  return sectionParam;
}

let failures = 0, ties = 0, total = 0, withForm = 0, sequences = 0, rankings = 0;
const differ = (what, line, mine) => {
  failures++;
  if (failures <= 10) console.log(`DIFFER (${what}) ${line}\n  scorer ${JSON.stringify(mine)}`);
};

// A sequence replayed as the window's tick meets it: a chord ranks at once, and a
// moved context (section + 10 x bridge way) ranks again, a new section starting its
// chord count at 0.
function replay(seq) {
  const form = { ...seq.form };
  let way = seq.bridgeWay, lastPart = -1, lastQuality = 0, n = 0, context = -1;
  const roots = [];
  const mod10 = (v) => ((v % 10) + 10) % 10;
  const rankNow = (root, quality) => {
    const octave = octaveFor(lastPart, form, seq.formCount, seq.sectionParam);
    const section = sectionFor(lastPart, form, seq.formCount, seq.sectionParam);
    const src = [seq.verse, seq.pre, seq.chorus, seq.bridge[way]][octave];
    rankings++;
    return score({
      sound: seq.sound, section, octave, keyMinor: seq.keyMinor, parallel: way === 1, root, quality,
      recentRoots: roots.slice(), sectionChordCount: n, source: src.source, entries: src.entries, steps: src.steps,
      group: src.group, songMinor: src.source === "key" ? seq.keyMinor : src.songMinor,
    });
  };
  return seq.events.map((ev) => {
    const made = [];
    if ("step" in ev) form.step = ev.step;
    else if ("way" in ev) way = ev.way;
    else {
      lastPart = ev.part;
      lastQuality = ev.quality;
      roots.unshift(ev.root);
      if (roots.length > 4) roots.pop();
      n++;
      made.push(rankNow(ev.root, ev.quality));
    }
    const c = sectionFor(lastPart, form, seq.formCount, seq.sectionParam) + 10 * way;
    if (c !== context) {
      if (mod10(c) !== mod10(context)) n = 0;
      context = c;
      if (roots.length > 0) made.push(rankNow(roots[0], lastQuality));
    }
    return made;
  });
}

for (const line of lines.slice(1)) {
  const ctx = JSON.parse(line);
  if (ctx.sequence) {
    sequences++;
    const mine = replay(ctx);
    const theirs = ctx.events.map((ev) => ev.cpp);
    if (JSON.stringify(mine) !== JSON.stringify(theirs)) differ("sequence", line, mine);
    continue;
  }
  total++;
  if (ctx.form) {
    withForm++;
    const octave = octaveFor(ctx.lastPart, ctx.form, ctx.formCount, ctx.sectionParam);
    const section = sectionFor(ctx.lastPart, ctx.form, ctx.formCount, ctx.sectionParam);
    if (octave !== ctx.octave || section !== ctx.section) {
      differ("octave and section", line, { octave, section });
      continue;
    }
  }
  const mine = score(ctx);
  const theirs = ctx.cpp;
  if (mine.best.length >= 2 && mine.best[0][1] === mine.best[1][1]) ties++;
  if (JSON.stringify(mine) !== JSON.stringify(theirs)) differ("context", line, mine);
}
console.log(`${total} contexts (${withForm} with a form, ${ties} with a tie at the top) and ${sequences} sequences `
  + `(${rankings} rankings) compared: ${failures} failed`);
process.exit(failures || total === 0 || sequences === 0 ? 1 : 0);
