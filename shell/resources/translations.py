#!/usr/bin/env python3
"""The window's text keys and the five translation files that answer them.

    python3 shell/resources/translations.py keys      every key the code looks up, one a line
    python3 shell/resources/translations.py check     lint the five files; exit 1 on any fault
    python3 shell/resources/translations.py missing   the lines each file still needs, ready to fill

A key is a string literal the code hands to the lookup: an argument of `tr` or `trf`, of one
of the helpers below that call `tr` for their caller, or a literal wrapped in `NEEDS_TRANS`
(JUCE's marker for texts that reach `tr` through a table). Literals inside a nested call
(`juce::String ("x")`) are not keys; both branches of a `?:` are.
"""
import pathlib, re, sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent

SOURCE_DIRS = ["shell", "views", "editor", "processor", "music", "songs", "songlab", "platform", "engine"]
SOURCE_SUFFIXES = {".cpp", ".h"}
# Calls whose arguments at these positions (None: every argument) are keys: the lookups,
# the helpers that call tr for their caller (tooltips, captions, the take menu's and the
# suggestions' translators, the keyboard's zones, the key-name formats) and the editor's
# control factories (their caption, their items, their tooltip).
LOOKUPS = {
    "tr": {0}, "trf": {0}, "NEEDS_TRANS": {0}, "translate": {0}, "translated": {0},
    "tip": {1}, "captioned": {1}, "caption": {0}, "zone": {3}, "keyName": {0, 1},
    "setupCombo": {2}, "setupSlider": {2}, "setupToggle": {3}, "setupSegment": {3, 4}, "setupSeg": {2},
    "setupKnob": {4},
}
# The factories that list a choice parameter's own texts, with the position of its id: the
# parameter table's texts of those parameters are keys.
CHOICE_LISTS = {"setupCombo": 1, "list": 2}
PARAMETER_TABLE = "processor/ParameterTable.h"
PARAMETER_IDS = "processor/ParameterIds.h"
PARAMETER_ID = re.compile(r'constexpr\s+const\s+char\s*\*\s*(\w+)\s*=\s*"([^"]*)"')
NOT_LOOKUPS = {"shell/I18n.h", "shell/I18n.cpp"}  # the lookup's own declarations

LANGUAGES = [("de", "German"), ("fr", "French"), ("ja", "Japanese"), ("es", "Spanish"), ("ko", "Korean")]
# Keys a file leaves out on purpose: the word reads the same in that language.
ABSENT = {"de": {"Version"}, "fr": {"Version"}, "ja": {"OK"}}
# Keys that stand twice in a file on purpose: the later line wins.
TWICE = {"ja": {"Chords"}, "ko": {"Chords"}}

def call_pattern(names):
    return re.compile(r"(?<![\w.>])(" + "|".join(names) + r")\s*(<[^<>()]*>)?\s*\(")


CALL = call_pattern(LOOKUPS)
CHOICE_CALL = call_pattern(CHOICE_LISTS)
CHOICE_ROW = re.compile(r"rows::choice\s*\(\s*pid::(\w+)\s*,")
PLACEHOLDER = re.compile(r"%\d")
CPP_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "'": "'", "\\": "\\", "0": "\0"}


def strip_comments(text):
    """Comments become spaces (lines kept); string and character literals stay."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i : j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_literal(text, i):
    """The value of the literal whose opening quote is at i, and the index after it; "\\x"
    escapes are bytes of the UTF-8 text."""
    value, j = bytearray(), i + 1
    while text[j] != '"':
        if text[j] == "\\":
            e = text[j + 1]
            if e == "x":
                m = re.match(r"[0-9a-fA-F]{1,2}", text[j + 2 :])
                value.append(int(m.group(0), 16))
                j += 2 + len(m.group(0))
                continue
            value += CPP_ESCAPES.get(e, e).encode("utf-8")
            j += 2
        else:
            value += text[j].encode("utf-8")
            j += 1
    return value.decode("utf-8", errors="replace"), j + 1


def call_literals(text, start, positions):
    """Keys among the arguments of the call whose '(' is at start: the literals of the
    arguments at `positions` outside nested calls, adjacent literals joined."""
    keys, parens, braces, arg, i, current = [], 0, 0, 0, start + 1, None
    while i < len(text):
        c = text[i]
        if c == '"':
            value, i = read_literal(text, i)
            if parens == 0 and (positions is None or arg in positions):
                current = value if current is None else current + value
            continue
        if c == "'":
            # a character literal ('"' among them) is no key
            i += 1
            while text[i] != "'":
                i += 2 if text[i] == "\\" else 1
            i += 1
            continue
        if not c.isspace() and current is not None and not (c in "8uUL" and text[i + 1] == '"'):
            keys.append(current)
            current = None
        if c == "(":
            parens += 1
        elif c == ")":
            if parens == 0:
                break
            parens -= 1
        elif c in "[{":
            braces += 1
        elif c in "]}":
            braces -= 1
        elif c == "," and parens == 0 and braces == 0:
            arg += 1
        i += 1
    if current is not None:
        keys.append(current)
    return keys


def sources():
    for d in SOURCE_DIRS:
        for path in sorted((ROOT / d).rglob("*")):
            rel = path.relative_to(ROOT).as_posix()
            if path.suffix in SOURCE_SUFFIXES and rel not in NOT_LOOKUPS and path.is_file():
                yield rel, strip_comments(path.read_text(encoding="utf-8"))


def source_keys():
    """{key: [file:line, ...]} over the window's sources."""
    found, listed, table, ids = {}, set(), "", {}

    def add(key, rel, text, at):
        if key:
            found.setdefault(key, []).append(f"{rel}:{text.count(chr(10), 0, at) + 1}")

    for rel, text in sources():
        if rel == PARAMETER_TABLE:
            table = text
        if rel == PARAMETER_IDS:
            ids = dict(PARAMETER_ID.findall(text))
        for m in CALL.finditer(text):
            for key in call_literals(text, m.end() - 1, LOOKUPS[m.group(1)]):
                add(key, rel, text, m.start())
        for m in CHOICE_CALL.finditer(text):
            listed.update(call_literals(text, m.end() - 1, {CHOICE_LISTS[m.group(1)]}))
    for m in CHOICE_ROW.finditer(table):
        if ids.get(m.group(1), m.group(1)) in listed:
            texts = call_literals(table, table.index("(", m.start()), {2})
            for key in texts[0].split("|") if texts else []:
                add(key, PARAMETER_TABLE, table, m.start())
    return found


def file_escape(text):
    return text.replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t").replace("\r", "\\r")


def file_unescape(text):
    # The reading rules' five escapes; any other backslash stays.
    return re.sub(r"\\([\"'trn])", lambda m: {"t": "\t", "r": "\r", "n": "\n"}.get(m.group(1), m.group(1)), text)


PAIR = re.compile(r'^"((?:[^"\\]|\\.)*)" = "((?:[^"\\]|\\.)*)"$')


def read_file(code, name, problems):
    """[(key, translation, line number)] of one file; faults of form go to problems."""
    path = HERE / f"{code}.txt"
    raw = path.read_bytes()
    if raw.startswith(b"\xef\xbb\xbf"):
        problems.append("starts with a byte-order mark")
    if b"\r" in raw:
        problems.append("has carriage returns: lines end in a line feed only")
    if raw and not raw.endswith(b"\n"):
        problems.append("does not end in a line feed")
    try:
        lines = raw.decode("utf-8").split("\n")
    except UnicodeDecodeError as e:
        problems.append(f"is not UTF-8 ({e})")
        return []
    if lines[:3] != [f"language: {name}", f"countries: {code}", ""]:
        problems.append(f'must begin "language: {name}", "countries: {code}", an empty line')
    pairs = []
    for number, line in enumerate(lines[3:], start=4):
        if line == "" and number == len(lines):
            continue
        m = PAIR.match(line)
        if not m:
            problems.append(f'line {number} is not one "key" = "translation" pair: {line}')
            continue
        pairs.append((file_unescape(m.group(1)), file_unescape(m.group(2)), number))
    return pairs


def check_file(code, name, keys, problems):
    pairs = read_file(code, name, problems)
    seen = {}
    for key, value, number in pairs:
        where = f"line {number} {json(key)}"
        if key in seen and key not in TWICE.get(code, set()):
            problems.append(f"{where}: stands again (first on line {seen[key]})")
        seen.setdefault(key, number)
        if key not in keys:
            problems.append(f"{where}: the code looks up no such key")
        if key in ABSENT.get(code, set()):
            problems.append(f"{where}: is left out of this language on purpose")
        if not value.strip():
            problems.append(f"{where}: empty translation")
        if "@@" in value:
            problems.append(f"{where}: the translator's note is left in the translation")
        if sorted(PLACEHOLDER.findall(key.split("@@")[0])) != sorted(PLACEHOLDER.findall(value)):
            problems.append(f"{where}: placeholders {sorted(set(PLACEHOLDER.findall(key)))} "
                            f"become {sorted(set(PLACEHOLDER.findall(value)))}")
        if key.count("\n") != value.count("\n"):
            problems.append(f"{where}: {key.count(chr(10))} line breaks become {value.count(chr(10))}")
        for c in "\t\r":
            if c in value and c not in key:
                problems.append(f"{where}: a {repr(c)} the key lacks")
    for key in TWICE.get(code, set()):
        if sum(1 for k, _, _ in pairs if k == key) != 2:
            problems.append(f"{json(key)} must stand twice")
    missing = [k for k in keys if k not in seen and k not in ABSENT.get(code, set())]
    return missing


def json(text):
    return '"' + file_escape(text) + '"'


SELF_TEST = r'''
    tr (on ? "Stop" : "Rec");                      // both branches
    trf ("%1 of %2", juce::String ("not a key"));  // a nested call's literal is none
    tr (u8"Caf\xc3\xa9 " "joined");               // adjacent literals, one key
    tip (button, "Tip text");                      // the text argument only
    setupCombo (box, "styleId", "Caption");        // the id is no key
    x = c == '"' ? NEEDS_TRANS ("Marked") : "";    // a character literal, a marked text
    // tr ("commented out")
    tr ("Line one\nline \"two\"");
'''
SELF_TEST_KEYS = ["Stop", "Rec", "%1 of %2", "Caf\u00e9 joined", "Tip text", "Caption", "Marked", 'Line one\nline "two"']


def self_test():
    text = strip_comments(SELF_TEST)
    got = [k for m in CALL.finditer(text) for k in call_literals(text, m.end() - 1, LOOKUPS[m.group(1)])]
    if got != SELF_TEST_KEYS:
        print(f"the extractor reads {got}\n  where it should read {SELF_TEST_KEYS}")
        return 1
    return 0


def main():
    mode = sys.argv[1] if len(sys.argv) > 1 else "check"
    if self_test():
        return 1
    keys = source_keys()
    if mode == "keys":
        for key in sorted(keys):
            print(json(key))
        return 0
    faults = 0
    for code, name in LANGUAGES:
        problems = []
        missing = check_file(code, name, keys, problems)
        if mode == "missing":
            for key in missing:
                print(f"{code}.txt: {json(key)} = \"\"")
            continue
        for p in problems:
            print(f"{code}.txt: {p}")
        if missing:
            print(f"{code}.txt: {len(missing)} keys missing:")
            for key in missing:
                print(f"    {json(key)}    ({keys[key][0]})")
        faults += len(problems) + len(missing)
    if mode == "check":
        print(f"{len(keys)} keys; {'no faults' if faults == 0 else f'{faults} faults'}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
