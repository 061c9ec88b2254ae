#!/usr/bin/env python3
"""Reads the song library (engine/library/*.songs), checks every row and prints
the library's figures: loop lengths, family keys, chords per style and mode.

  tools/library_stats.py            figures for the whole library
  tools/library_stats.py --group 6  rows and figures of one group
  tools/library_stats.py --budget   compare loop lengths with engine/library/budget.txt

A development aid for authoring rows. The build reads the same files itself
(tools/songc, which refuses the same rows and checks the chorus tables too)."""
import argparse, collections, glob, os, re, sys

HERE = os.path.dirname(os.path.abspath(__file__))
LIB = os.path.join(HERE, '..', 'engine', 'library')

SUFFIX = ["maj9", "m9", "m11", "13sus", "m7b5", "7alt", "9", "13", "m6/9", "maj9#11", "7#9", "",
          "m", "sus2", "sus4", "add9", "m(add9)", "6", "maj7", "m7", "7", "dim", "5", "9#11"]
FAMILY = "M" + "mmso777mM7MmssMmMMm7oM7"
NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
MAJ_RAVA = [(0, 0), (2, 2), (4, 4), (5, 5), (7, 7), (9, 9), (11, 11)]
MIN_RAVA = [(0, 0), (2, 2), (4, 3), (5, 5), (7, 7), (9, 8), (11, 10)]
COLOUR_ORDER = [0, 7, 5, 2, 9, 11, 4, 6, 1, 3, 10, 8]
COLOUR_ROOT = [5, 1, 2, 6, 4, 8, 0, 10, 8, 9, 11, 3]
GROUPS = ["Lounge / Chill", "Jazz", "Soul", "Neo-soul", "Funk", "Disco", "Pop", "Rock", "Yacht Rock", "Transitions",
          "Riff", "Studio Pop 85", "Sixties sophisticated", "Brazil", "Modern Pop", "K-pop", "Jazz-Funk"]
HISTOGRAM = {4: 418, 8: 97, 2: 93, 7: 53, 3: 44, 6: 26, 5: 23, 1: 4, 12: 2, 15: 1, 9: 1}


def note(text):
    m = re.fullmatch(r'([A-G])([#b]?)', text)
    if not m:
        raise ValueError(f'not a note name: {text!r}')
    return (NOTE[m.group(1)] + {'': 0, '#': 1, 'b': -1}[m.group(2)]) % 12


def chord(token):
    """'IV/V=F/G' -> (label, root, quality, bass, pillar)."""
    pillar = token.startswith('*')
    label, _, symbol = token[1:].rpartition('=') if pillar else token.rpartition('=')
    if not label or not symbol:
        raise ValueError(f'chord needs label=symbol: {token!r}')
    if label.startswith('*'):
        raise ValueError(f"one '*' marks a pillar: {token!r}")
    bass = -1
    m = re.fullmatch(r'(.*)/([A-G][#b]?)', symbol)
    if m:
        symbol, bass = m.group(1), note(m.group(2))
    m = re.fullmatch(r'([A-G][#b]?)(.*)', symbol)
    if not m or m.group(2) not in SUFFIX:
        raise ValueError(f'unknown chord {symbol!r} in {token!r}')
    if len(label.encode()) > 15:
        raise ValueError(f'label longer than 15 bytes: {label!r}')
    return label, note(m.group(1)), SUFFIX.index(m.group(2)), bass, pillar


class Song:
    pass


def read_library():
    songs, errors = {}, []
    for path in sorted(glob.glob(os.path.join(LIB, '*.songs'))):
        group = None
        for lineno, line in enumerate(open(path, encoding='utf-8'), 1):
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            where = f'{os.path.basename(path)}:{lineno}'
            if line.startswith('group '):
                head = [f.strip() for f in line[6:].split('|')]
                g = int(head[0]) if head[0].isdigit() else -1
                if group is not None:
                    errors.append(f"{where}: a second 'group' line in one file")
                elif not 0 <= g < len(GROUPS) or head[1:] != [GROUPS[g]]:
                    errors.append(f'{where}: a group line is one of "group N | name" with the names of the style groups')
                else:
                    group = g
                continue
            fields = [f.strip() for f in line.split('|')]
            try:
                if len(fields) != 5:
                    raise ValueError('a row has five fields: number | name | mode | chords | steps')
                s = Song()
                s.where, s.group = where, group
                if not fields[0].isdigit() or not 1 <= int(fields[0]) <= 762:
                    raise ValueError(f'song number {fields[0]!r} is not one of 1..762')
                s.number, s.name, s.minor = int(fields[0]), fields[1], fields[2] == 'minor'
                if not s.name:
                    raise ValueError('the song has no name')
                if fields[2] not in ('major', 'minor'):
                    raise ValueError(f'mode is major or minor: {fields[2]!r}')
                if group is None:
                    raise ValueError("a row before the file's 'group' line")
                if (fields[3] == '-') != (fields[4] == '-'):
                    raise ValueError("'-' marks both the chords and the steps of a row not written yet")
                s.authored = fields[3] != '-'
                s.chords = [chord(t) for t in fields[3].split()] if s.authored else []
                if s.authored and not all(t.isdigit() for t in fields[4].split()):
                    raise ValueError('a step is not an entry number')
                s.steps = [int(t) for t in fields[4].split()] if s.authored else []
                check(s)
                if s.number in songs:
                    raise ValueError(f'song {s.number} is already at {songs[s.number].where}')
                songs[s.number] = s
            except ValueError as e:
                errors.append(f'{where}: {e}')
    missing = [n for n in range(1, 763) if n not in songs]
    if missing and not errors:
        errors.append('songs missing from the library: ' + ' '.join(map(str, missing)))
    return songs, errors


def check(s):
    if not s.authored:
        return
    n = len(s.chords)
    if not 1 <= n <= 12:
        raise ValueError(f'{n} own chords (1..12)')
    if not 1 <= len(s.steps) <= 15:
        raise ValueError(f'{len(s.steps)} steps (1..15)')
    if any(not 0 <= i < n for i in s.steps):
        raise ValueError('a step names no own chord')
    first = []
    for i in s.steps:
        if i not in first:
            first.append(i)
    if first != list(range(n)):
        raise ValueError('own chords must be numbered in order of first use, every one used')
    keys = [(c[1], c[2], c[3]) for c in s.chords]
    if len(set(keys)) != n:
        raise ValueError('two own chords are the same chord')
    pillars = sum(c[4] for c in s.chords)
    if pillars != (1 if n == 1 else 2):
        raise ValueError(f'{pillars} pillars (*): two, one in a song of one chord')


def fills(s):
    roots = [c[1] for c in s.chords]
    out = []
    for code, root in (MIN_RAVA if s.minor else MAJ_RAVA):
        if len(roots) < 12 and root not in roots:
            roots.append(root); out.append(code)
    for k in COLOUR_ORDER:
        if len(roots) < 12 and COLOUR_ROOT[k] not in roots:
            roots.append(COLOUR_ROOT[k]); out.append(100 + k)
    assert len(roots) == 12
    return out


def loop_of(s):
    seq = [s.chords[i][1:4] for i in s.steps]
    n = len(seq)
    for p in range(1, n):
        if n % p == 0 and all(seq[k] == seq[k - p] for k in range(p, n)):
            return seq[:p]
    return seq


def family_key(loop):
    text = lambda c: chr(97 + c[0]) + (FAMILY[c[1]] if 0 <= c[1] < 24 else 'M') + ('m' if c[2] < 0 else chr(97 + c[2])) + ' '
    n = len(loop)
    return min(''.join(text(loop[(r + j) % n]) for j in range(n)) for r in range(n))


def name(q):
    return SUFFIX[q] or 'maj'


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--group', type=int)
    ap.add_argument('--budget', action='store_true')
    args = ap.parse_args()
    songs, errors = read_library()
    for e in errors:
        print('ERROR', e)
    authored = [s for s in songs.values() if s.authored]
    print(f'{len(songs)} rows, {len(authored)} authored, {len(errors)} errors')

    hist = collections.Counter(len(loop_of(s)) for s in authored)
    print('loop lengths:', ' '.join(f'{k}:{hist[k]}/{v}' for k, v in sorted(HISTOGRAM.items())),
          ' other:', {k: v for k, v in hist.items() if k not in HISTOGRAM})
    axis = family_key([(0, 11, -1), (7, 11, -1), (9, 12, -1), (5, 11, -1)])
    print('Axis family:', [s.number for s in authored if family_key(loop_of(s)) == axis], '(4 wanted)')
    print('one-chord songs:', [s.number for s in authored if len(loop_of(s)) == 1])
    keys = {family_key(loop_of(s)) for s in authored}
    print('distinct family keys:', len(keys), '(557 wanted)')
    for minor, want in ((False, 182), (True, 92)):
        ch = {c for s in authored if s.minor == minor and len(loop_of(s)) >= 2 for c in loop_of(s)}
        print(f'{"minor" if minor else "major"} loops hold {len(ch)} distinct chords ({want} wanted)')
    pop = [s for s in authored if s.group == 6 and not s.minor and len(loop_of(s)) >= 2]
    print('Pop major:', len(pop), 'loops,', len({c for s in pop for c in loop_of(s)}), 'distinct chords (60/33 wanted)')
    learned = collections.Counter((s.group, s.minor) for s in authored if len(loop_of(s)) >= 2)
    print('learned minor 9/11/12/15/16:', [learned[(g, True)] for g in (9, 11, 12, 15, 16)], '(3, 8, 3, 6, 8 wanted)')
    for s in authored:
        if s.minor and not any(c[1] == 0 and FAMILY[c[2]] in 'mo' and c[3] in (-1, 0) for c in s.chords):
            print(f'WARN {s.where}: minor song {s.number} has no minor tonic on root 0')

    if args.budget:
        budget = read_budget()
        for (g, minor), want in sorted(budget.items()):
            have = collections.Counter(len(loop_of(s)) for s in authored if s.group == g and s.minor == minor)
            if have != want:
                print(f'budget group {g} {"minor" if minor else "major"}: have {dict(sorted(have.items()))} want {dict(sorted(want.items()))}')

    if args.group is not None:
        for s in sorted((s for s in songs.values() if s.group == args.group), key=lambda s: s.number):
            if not s.authored:
                print(f'{s.number:4} {s.name}: -'); continue
            loop = loop_of(s)
            print(f'{s.number:4} {s.name} ({"minor" if s.minor else "major"}) loop {len(loop)}:',
                  ' '.join(s.chords[i][0] for i in s.steps), ' key', family_key(loop).strip())
    return 1 if errors else 0


def read_budget():
    budget = {}
    for line in open(os.path.join(LIB, 'budget.txt')):
        line = line.split('#')[0].strip()
        if not line:
            continue
        g, mode, *cells = line.split()
        budget[(int(g), mode == 'minor')] = collections.Counter({int(k): int(v) for k, v in (c.split(':') for c in cells)})
    return budget


if __name__ == '__main__':
    sys.exit(main())
