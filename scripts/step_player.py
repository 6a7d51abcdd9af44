#!/usr/bin/env python3
"""A player at a person's pace over `prowl --step` (standard library only).

It decides every 0.25 s of game time from the step answer alone (what the screen and the
mini-map show), with a person's aim error, and plays with the keys under the default
camera steering:
  - the nearest prey on screen: steer toward it (eight key directions), hold Shift while it
    is within 30 m and stamina lasts, bite in reach, now and then pounce from 4-7 m;
  - no prey on screen: follow the mini-map's nearest prey dot;
  - a hunter within 12 m: turn on it and bite or claw it in reach (--careless skips this);
  - --idle: never touches a key.

    ./scripts/step_player.py --levels 1,5,10 --seeds 3
    ./scripts/step_player.py --levels 8-10 --seeds 2 --idle

Prints a line a run: level, seed, outcome (completed, time over, health over...), kills,
time played and health left. Exits 0; --expect-win makes any loss exit 1, --expect-loss any win.
"""
import argparse
import json
import os
import random
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from step_client import DEFAULT_PROWL, StepGame  # noqa: E402

DECISION = 0.25  # seconds of game time between decisions
SECTORS = [["W"], ["W", "D"], ["D"], ["S", "D"], ["S"], ["S", "A"], ["A"], ["W", "A"]]


def direction_keys(degrees):
    """The key pair nearest a direction on screen (0 ahead, positive to the right)."""
    return list(SECTORS[int(((degrees % 360) + 22.5) // 45) % 8])


def decide(seen, rng, noise, careless):
    prey = [a for a in seen["animals"] if not a["hunts"] and a["health"] > 0]
    keys = []
    if prey:
        a = min(prey, key=lambda a: a["distance"])
        keys = direction_keys(a["view"] + rng.gauss(0, noise))
        if a["distance"] < 30 and seen["stamina"] > 0.15:
            keys.append("Shift")
        if a["distance"] < 2.8 and abs(a["bearing"]) < 70:
            keys.append("J")
        elif 4 < a["distance"] < 7 and abs(a["bearing"]) < 30 and rng.random() < 0.3:
            keys.append("L")
    else:
        dots = [m for m in seen["map"] if not m["predator"]]
        if dots:
            keys = direction_keys(min(dots, key=lambda m: m["distance"])["bearing"])
        else:
            keys = ["W", "D"]  # nothing known: walk a wide circle
    hunters = [a for a in seen["animals"] if a["hunts"] and a["distance"] < 12]
    if hunters and not careless:
        h = min(hunters, key=lambda a: a["distance"])
        keys = direction_keys(h["view"] + rng.gauss(0, noise))
        if h["distance"] < 3.2 and abs(h["bearing"]) < 70:
            keys.append(rng.choice(["J", "K"]))
    return keys


def outcome(seen):
    names = [p["name"] for p in seen["panels"]]
    if "CompletePanel" in names:
        return "completed"
    if "GameOverPanel" in names:
        if seen["health"] is not None and seen["health"] <= 0:
            return "health over"
        if seen["thirst"] is not None and seen["thirst"] <= 0:
            return "thirst over"
        return "time over"
    return None


def play(prowl, level, seed, noise=20.0, careless=False, idle=False, unlock=99):
    """One level from PLAY to its end (or 10 minutes of game time); returns a result dict."""
    rng = random.Random(seed * 97 + level)
    with tempfile.TemporaryDirectory(prefix="prowl-player-") as data:
        with open(os.path.join(data, "prefs.json"), "w") as f:
            json.dump({"ints": {"TotalLevelsUnlock": unlock}, "strings": {}, "version": 1}, f)
        with StepGame("--headless", "--scene", "GamePlay", "--level", str(level), "--seed", str(seed),
                      "--data-dir", data, "--ads", "off", prowl=prowl) as game:
            game.wait(0.1)
            seen = game.press("PLAY")
            start = seen["time"]
            while outcome(seen) is None and seen["time"] - start < 600:
                if idle:
                    seen = game.wait(DECISION)
                else:
                    seen = game.hold(decide(seen, rng, noise, careless), DECISION)
    return {"level": level, "seed": seed, "outcome": outcome(seen) or "unfinished",
            "kills": f"{seen['kills']}/{seen['target']}", "played": round(seen["time"] - start, 1),
            "health": seen["health"]}


def level_list(text):
    levels = []
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        levels += range(int(lo), int(hi or lo) + 1)
    return levels


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--prowl", default=DEFAULT_PROWL, help="the game's program")
    parser.add_argument("--levels", default="1", help="levels: 1,5,10 or 8-10")
    parser.add_argument("--seeds", type=int, default=1, help="seeds 1..N for each level")
    parser.add_argument("--noise", type=float, default=20.0, help="aim error, degrees (one sigma)")
    parser.add_argument("--careless", action="store_true", help="never turn on a hunter")
    parser.add_argument("--idle", action="store_true", help="touch nothing")
    parser.add_argument("--expect-win", action="store_true", help="exit 1 unless every run is completed")
    parser.add_argument("--expect-loss", action="store_true", help="exit 1 if any run is completed")
    args = parser.parse_args()
    status = 0
    for level in level_list(args.levels):
        for seed in range(1, args.seeds + 1):
            r = play(args.prowl, level, seed, args.noise, args.careless, args.idle)
            print(f"level {r['level']:2d} seed {r['seed']}: {r['outcome']:<12} kills {r['kills']:<6} "
                  f"played {r['played']:6.1f} s  health {r['health']}", flush=True)
            won = r["outcome"] == "completed"
            if (args.expect_win and not won) or (args.expect_loss and won):
                status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
