#!/usr/bin/env python3
"""Golden values of the engine's two seeded hashes, written from the prose rules
alone: the seed a form step is entered with, and the way home's variation hash.
Prints the table way_golden.txt holds:  python3 way_golden.py > way_golden.txt"""

M = 0xFFFFFFFF

def fmix(h):
    h ^= h >> 16
    h = (h * 0x85EBCA6B) & M
    h ^= h >> 13
    h = (h * 0xC2B2AE35) & M
    h ^= h >> 16
    return h

KINDS = "ABCIOPS"          # kind numbers in letter order
OWN_PART = {"A": 0, "P": 1, "B": 2, "C": 3}
GOAL_OF_PART = {0: 3, 1: 4, 2: 2, 3: 1}   # verse, pre-chorus, chorus, bridge
GOAL_AFTER_PART = {0: 4, 1: 2, 2: 3, 3: 3}

def steps_of(form):
    """A form as letter/variation pairs, e.g. 'A B#5 I@A O'."""
    out = []
    for word in form.split():
        letter = word[0]
        variation = int(word.split("#")[1]) if "#" in word else 0
        plays_on = {"A": 0, "P": 1, "B": 2, "C": 3}[word.split("@")[1][0]] if "@" in word else (0 if letter == "S" else 2)
        out.append((letter, variation, plays_on))
    return out

def part_of(step):
    letter, _, plays_on = step
    return OWN_PART.get(letter, plays_on)

def entered_seed(steps, index, variation):
    if steps and index < len(steps):
        letter, step_var, _ = steps[index]
        kind = KINDS.index(letter)
        c = step_var if step_var > 0 else variation
        earlier = sum(1 for s in steps[:index] if s[0] == letter)
        salt = 0x9E377A2A + earlier + kind * 64
    else:
        c = variation
        salt = 0x9E377A2A
    x = fmix(((c + 305989684) & M) ^ 0x05CA4BEE)
    x ^= (salt + ((x << 6) & M) + (x >> 2)) & M
    x = fmix(x)
    return x if x != 0 else 1

def way_hash(steps, index, variation, arrivals, target, current_part, salt):
    follows = target < 0
    at_end = follows and bool(steps) and (index >= len(steps) - 1 or (index < len(steps) and steps[index][0] == "O"))
    if not follows:
        goal = min(target, 4)
    elif not steps:
        goal = GOAL_AFTER_PART.get(current_part, 0)
    elif not at_end:
        goal = GOAL_OF_PART[part_of(steps[index + 1])]
    else:
        goal = 0
    valid = bool(steps) and index < len(steps)
    v = steps[index][1] if valid and steps[index][1] > 0 else variation
    if valid:
        letter = steps[index][0]
        c = 1000 + 64 * KINDS.index(letter) + sum(1 for s in steps[:index] if s[0] == letter)
    elif steps:
        c = 1000
    else:
        c = arrivals
    t = 0 if at_end else 2 * goal
    e = 1 if at_end else 0

    def mix(h, value):
        return fmix(h ^ ((((h << 6) & M) + (h >> 2) + value) & M))

    h = fmix(((v + 0x123D0834) & M) ^ 0x05CA4BEE)
    h = mix(h, 0x9E38448E)
    if h == 0:
        h = 1
    h = mix(h, (c + 0x9E3779B9) & M)
    h = mix(h, ((salt & M) + 0x9E3779BA) & M)
    return mix(h, (t + e + 0x9E3779B9) & M)

# name | form | step | variation | arrivals | target | part | salt
CASES = [
    ("no form", "", 0, 7, 0, -1, -1, 4),
    ("no form, after two arrivals, from the verse", "", 0, 7, 2, -1, 0, 9),
    ("no form, target chorus, no chord", "", 0, 999, 0, 2, -1, -1),
    ("first verse", "A B A O", 0, 7, 0, -1, 0, 2),
    ("second verse", "A B A O", 2, 7, 0, -1, 0, 2),
    ("chorus with its own variation", "A B#5 A O", 1, 7, 0, -1, 2, 0),
    ("the outro ends the song", "A B A O", 3, 7, 0, -1, 0, 11),
    ("an outro before the last step", "A O B", 1, 42, 0, -1, 0, 3),
    ("the last step", "I@A A B", 2, 1, 0, -1, 2, 7),
    ("past the last step", "A B", 5, 300, 3, -1, 2, 5),
    ("a solo before the chorus", "A S B", 1, 9999, 0, -1, 0, 1),
    ("fixed target inside a form", "A B#12 A", 1, 77, 0, 1, 2, 6),
]

print("# name | form | step | variation | arrivals | target | part | salt | enteredPart seed | wayHash")
for name, form, step, variation, arrivals, target, part, salt in CASES:
    steps = steps_of(form)
    seed = entered_seed(steps, step, variation)
    h = way_hash(steps, step, variation, arrivals, target, part, salt)
    print(f"{name} | {form} | {step} | {variation} | {arrivals} | {target} | {part} | {salt} | 0x{seed:08X} | 0x{h:08X}")
print(f"# murmurMix(1) = 0x{fmix(1):08X}")
