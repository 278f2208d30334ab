#!/usr/bin/env python3
"""Random but seeded key input for the headless runner (tools/soak.sh): an input script on stdout.

The keys a player uses, each group on its own clock, so the script holds no key twice: the arrows
held in random sets for random spans, fire (Z, sometimes Shift) held most of the time, a bomb (X or
Ctrl) now and then, Enter and the level select's F keys for the title and the level select, Y or N
for the continue prompt, Space to leave the ending, S twice for a short pause, and R (restart of the
first stage as a replay) when asked for. Esc quits the program from any scene, so it comes only on
the last turn, to end the run through the program's own exit. Spans are in seconds of play and
become turns by the frame time.
"""
import argparse
import random


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--seed", type=int, required=True)
    p.add_argument("--frames", type=int, required=True)
    p.add_argument("--frame-ms", type=int, required=True)
    p.add_argument("--fkeys", required=True, help="F keys for the level select, e.g. F1,F3")
    p.add_argument("--restart", choices=["yes", "no"], default="no")
    a = p.parse_args()

    rng = random.Random(a.seed)
    last = a.frames
    events = []  # (turn, order, verb, key)

    def turns(seconds):
        return max(1, round(seconds * 1000 / max(a.frame_ms, 1)))

    def tap(turn, key, hold=0.05):
        if turn + turns(hold) >= last:
            return
        events.append((turn, len(events), "down", key))
        events.append((turn + turns(hold), len(events), "up", key))

    # The arrows: a set held for a span, then the next set.
    sets = [(), ("LEFT",), ("RIGHT",), ("UP",), ("DOWN",),
            ("LEFT", "UP"), ("LEFT", "DOWN"), ("RIGHT", "UP"), ("RIGHT", "DOWN")]
    weights = [3, 2, 2, 1.5, 2, 0.5, 0.7, 0.5, 0.7]
    held, t = set(), 1
    while t < last:
        want = set(rng.choices(sets, weights)[0])
        for key in sorted(held - want):
            events.append((t, len(events), "up", key))
        for key in sorted(want - held):
            events.append((t, len(events), "down", key))
        held = want
        t += turns(rng.uniform(0.1, 3.0))

    # Fire held for long spans with short breaks.
    t = 1
    while t < last:
        key = "Z" if rng.random() < 0.9 else "SHIFT"
        span = turns(rng.uniform(5, 60))
        if t + span >= last:
            span = last - 1 - t
        if span > 0:
            events.append((t, len(events), "down", key))
            events.append((t + span, len(events), "up", key))
        t += span + turns(rng.uniform(0.1, 3))

    def every(low, high, action):
        t = 1 + turns(rng.uniform(0, low))
        while t < last:
            action(t)
            t += turns(rng.uniform(low, high))

    every(15, 60, lambda t: tap(t, "X" if rng.random() < 0.8 else "CONTROL", rng.uniform(0.05, 0.3)))
    every(2, 10, lambda t: tap(t, "RETURN"))
    fkeys = a.fkeys.split(",")
    every(2, 10, lambda t: tap(t, rng.choice(fkeys)))
    every(3, 20, lambda t: tap(t, "Y" if rng.random() < 0.6 else "N"))
    every(30, 150, lambda t: tap(t, "SPACE"))

    def pause(t):
        tap(t, "S")
        tap(t + turns(rng.uniform(0.5, 5)), "S")

    every(60, 240, pause)
    if a.restart == "yes":
        every(60, 200, lambda t: tap(t, "R"))

    events.append((last, len(events), "down", "ESCAPE"))
    events.sort()
    print(f"# soak keys: seed {a.seed}, {a.frames} frames of {a.frame_ms} ms, {a.fkeys}, restart {a.restart}")
    for turn, _, verb, key in events:
        print(f"{turn} {verb} {key}")


if __name__ == "__main__":
    main()
