#!/usr/bin/env python3
"""The soak's figures (tools/soak.sh).

  analyse.py run --dir DIR ...    one run's folder (summary.txt, status.txt, state.jsonl, the address
                                  sanitizer's sanitizer.* and the undefined-behaviour reports in
                                  stderr.txt) to one JSON object on stdout
  analyse.py table --out DIR ...  every run's result.json to the table and the totals; exit status 1
                                  on any fault, growth over the threshold or missing coverage
"""
import argparse
import glob
import json
import os
import re
import sys

STAGES = range(2, 10)
DEATH_LIVES = 16  # a death takes this many lives


HEAP_FLOOR_KB = 256

def read_states(path):
    """The state lines of a run in turn order; a last line with no line end is left out, as a runner
    killed (SIGKILL) in the middle of writing it leaves it cut."""
    lines = {}
    if os.path.exists(path):
        with open(path) as f:
            for text in f:
                if not text.endswith("\n"):
                    break
                d = json.loads(text)
                lines[d["turn"]] = d  # a turn both asked for and a scene change is written twice
    return [lines[t] for t in sorted(lines)]


def sanitizer_reports(folder):
    """The reports of a run: the address sanitizer's files, and its standard error, where the
    undefined-behaviour runtime writes whatever its options say."""
    reports, first = 0, ""
    paths = sorted(glob.glob(os.path.join(folder, "sanitizer*"))) + [os.path.join(folder, "stderr.txt")]
    for path in filter(os.path.exists, paths):
        with open(path, errors="replace") as f:
            text = f.read()
        found = len(re.findall(r"^SUMMARY: \w+Sanitizer", text, re.M))
        # A report cut short (a crash inside the report) still counts.
        found = max(found, 1 if re.search(r"ERROR: \w+Sanitizer|runtime error:", text) else 0)
        if found and not first:
            match = re.search(r"(ERROR: \w+Sanitizer.*|.*runtime error:.*)", text)
            first = f"{os.path.basename(path)}: {match.group(1) if match else text[:200]}"
        reports += found
    return reports, first


def analyse_run(a):
    folder = a.dir
    with open(os.path.join(folder, "status.txt")) as f:
        status, seconds = (int(x) for x in f.read().split())
    with open(os.path.join(folder, "summary.txt"), errors="replace") as f:
        summary = f.read().strip()
    field = lambda name: int(m.group(1)) if (m := re.search(rf"\b{name}=(\d+)", summary)) else None
    errors = field("errors")
    states = read_states(os.path.join(folder, "state.jsonl"))
    reports, first_report = sanitizer_reports(folder)

    sequence = []
    for d in states:
        if not sequence or sequence[-1] != d["SceneNumber"]:
            sequence.append(d["SceneNumber"])

    # The first stage's end: the first line whose scene differs from the first stage scene seen.
    first_stage, at_first = None, None
    for d in states:
        scene = d["SceneNumber"]
        if first_stage is None and scene in STAGES:
            first_stage = scene
        elif first_stage is not None and scene != first_stage:
            at_first = d
            break
    at_end = next((d for d in reversed(states) if d["turn"] == a.frames - 1), None)

    deaths_lives, prompts, game_overs = 0, 0, 0
    levels = set()
    for before, after in zip(states, states[1:]):
        if after["Lives"] < before["Lives"] and after["SceneNumber"] in STAGES:
            deaths_lives += before["Lives"] - after["Lives"]
        prompts += before["ContinuePrompt"] == 0 and after["ContinuePrompt"] == 1
        game_overs += before["GameOver"] == 0 and after["GameOver"] == 1
    for d in states:
        if d["SceneNumber"] in STAGES:
            levels.add((d["GameLevel"], d["ExtraMode"]))

    def ratio(key):
        if not at_first or not at_end or at_first[key] <= 0:
            return None
        return at_end[key] / at_first[key]

    result = {
        "name": a.name, "seed": a.seed, "start": a.start, "level": a.level, "extra": a.extra, "god": a.god,
        "frameMs": a.frame_ms, "frames": a.frames, "turns": field("turns"), "quit": field("quit"),
        "status": status, "seconds": seconds, "errors": errors, "summary": summary,
        "sanitizer": reports, "firstReport": first_report,
        "scenes": sorted(set(sequence)), "sceneChanges": max(0, len(sequence) - 1), "sequence": sequence,
        "levels": sorted(levels), "deaths": round(deaths_lives / DEATH_LIVES), "prompts": prompts,
        "gameOvers": game_overs,
        "firstStage": first_stage, "firstStageEndTurn": at_first["turn"] if at_first else None,
        "peakRssFirst": at_first["PeakRssKb"] if at_first else None,
        "peakRssEnd": at_end["PeakRssKb"] if at_end else None, "rssRatio": ratio("PeakRssKb"),
        "heapFirst": at_first["HeapKb"] if at_first else None,
        "heapEnd": at_end["HeapKb"] if at_end else None, "heapRatio": ratio("HeapKb"),
    }
    faults = []
    if reports:
        faults.append(f"{reports} sanitizer report(s): {first_report}")
    if status != 0:
        faults.append(f"exit status {status}")
    if errors is None or errors > 0:
        faults.append(f"error boxes: {summary}")
    if result["quit"] != a.frames:
        faults.append(f"quit on turn {result['quit']}, not by the Esc of turn {a.frames}")
    if at_first is None or at_end is None:
        faults.append("no first stage end to compare the memory with")
    limit = 1 + a.threshold / 100
    if result["rssRatio"] is not None and result["rssRatio"] > limit:
        faults.append(f"rssRatio {result['rssRatio']:.3f} over {limit:.2f}")
    # Pictures live outside the heap, so the heap in use is about a megabyte, and the blit caches of
    # sprites first drawn in later stages are several percent of it: the heap fails on the ratio only
    # when it also grew by more than HEAP_FLOOR_KB.
    if result["heapRatio"] is not None and result["heapRatio"] > limit \
            and result["heapEnd"] - result["heapFirst"] > HEAP_FLOOR_KB:
        faults.append(f"heapRatio {result['heapRatio']:.3f} over {limit:.2f} "
                      f"({result['heapEnd'] - result['heapFirst']} kB, more than {HEAP_FLOOR_KB} kB)")
    result["faults"] = faults
    json.dump(result, sys.stdout)
    print()


def show(value, fmt="{}"):
    return "-" if value is None else fmt.format(value)


def table(a):
    rows = []
    for name in a.names.split():
        path = os.path.join(a.out, name, "result.json")
        try:
            with open(path) as f:
                rows.append(json.load(f))
        except (OSError, ValueError):
            rows.append({"name": name, "faults": [f"no result ({path})"]})
    header = ["run", "seed", "start", "lvl", "ext", "ship", "ms", "frames", "secs", "scenes visited", "chg",
              "deaths", "prompts", "overs", "errs", "san", "peakRSS@1st", "peakRSS@end", "ratio", "heap@1st",
              "heap@end", "ratio"]
    body = []
    for r in rows:
        if "seed" not in r:
            body.append([r["name"]] + ["-"] * (len(header) - 1))
            continue
        body.append([r["name"], str(r["seed"]), r["start"], str(r["level"]), str(r["extra"]), r["god"],
                     str(r["frameMs"]), str(r["turns"]), str(r["seconds"]),
                     ",".join(str(s) for s in r["scenes"]), str(r["sceneChanges"]), str(r["deaths"]),
                     str(r["prompts"]), str(r["gameOvers"]), show(r["errors"]), str(r["sanitizer"]),
                     show(r["peakRssFirst"], "{} kB"), show(r["peakRssEnd"], "{} kB"),
                     show(r["rssRatio"], "{:.3f}"), show(r["heapFirst"], "{} kB"), show(r["heapEnd"], "{} kB"),
                     show(r["heapRatio"], "{:.3f}")])
    widths = [max(len(x) for x in col) for col in zip(header, *body)]
    for line in [header] + body:
        print("  ".join(x.ljust(w) for x, w in zip(line, widths)).rstrip())

    done = [r for r in rows if "seed" in r]
    total = lambda key: sum(r[key] or 0 for r in done)
    stages = sorted({s for r in done for s in r["scenes"] if s in STAGES})
    levels = {tuple(x) for r in done for x in r["levels"]}
    print()
    print(f"total: {total('turns')} frames in {a.seconds} s ({len(done)} runs), sanitizer reports "
          f"{total('sanitizer')}, error boxes {total('errors')}, deaths {total('deaths')}, continue prompts "
          f"{total('prompts')}, game overs {total('gameOvers')}")
    print(f"stages visited: {','.join(map(str, stages))}; (level, extra) in play: {sorted(levels)}; "
          f"ending reached in {sum(10 in r['scenes'] for r in done)} runs")
    ratios = [r["rssRatio"] for r in done if r.get("rssRatio")]
    heaps = [r["heapRatio"] for r in done if r.get("heapRatio")]
    if ratios:
        print(f"peak RSS end/first-stage: {min(ratios):.3f} to {max(ratios):.3f}; heap in use: "
              f"{min(heaps):.3f} to {max(heaps):.3f} (threshold {1 + a.threshold / 100:.2f}; "
              f"the heap also {HEAP_FLOOR_KB} kB of growth)")

    faults = [f"{r['name']}: {fault}" for r in rows for fault in r["faults"]]
    missing = [s for s in STAGES if s not in stages]
    if missing:
        faults.append(f"stages never reached: {missing}")
    for want in [(1, 0), (2, 0), (1, 1), (2, 1)]:
        if want not in levels:
            faults.append(f"level {want[0]} extra {want[1]} never played")
    if not any(10 in r["scenes"] for r in done):
        faults.append("the ending was never reached")
    for key, what in [("deaths", "death"), ("prompts", "continue prompt"), ("gameOvers", "game over")]:
        if done and total(key) == 0:
            faults.append(f"no {what} in any run")
    if faults:
        print("\nFAULTS:")
        for fault in faults:
            print("  " + fault)
        return 1
    print("\nsoak passed: no sanitizer report, no error box, memory flat")
    return 0


def main():
    p = argparse.ArgumentParser()
    sub = p.add_subparsers(dest="mode", required=True)
    r = sub.add_parser("run")
    for name in ("--dir", "--name", "--start", "--god"):
        r.add_argument(name, required=True)
    for name in ("--seed", "--level", "--extra", "--frame-ms", "--frames"):
        r.add_argument(name, type=int, required=True)
    r.add_argument("--threshold", type=float, default=5)
    t = sub.add_parser("table")
    t.add_argument("--out", required=True)
    t.add_argument("--names", required=True)
    t.add_argument("--seconds", type=int, default=0)
    t.add_argument("--threshold", type=float, default=5)
    a = p.parse_args()
    if a.mode == "run":
        analyse_run(a)
        return 0
    return table(a)


if __name__ == "__main__":
    sys.exit(main())
