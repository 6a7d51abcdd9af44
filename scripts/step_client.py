#!/usr/bin/env python3
"""A small client of `prowl --step` (standard library only).

    from step_client import StepGame
    with StepGame("--headless", "--scene", "GamePlay", "--level", "1") as game:
        seen = game.hold("W Shift", 0.25)   # every call answers what the player sees
        print(seen["animals"])

Each call sends one command and returns the game's answer as a dict; an answer with
"error" raises StepError (the game is left as it was). `python3 step_client.py --example`
runs the example below: walk toward the nearest deer on screen and bite it.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_PROWL = os.path.join(HERE, "..", "build", "src", "app", "prowl")


class StepError(Exception):
    """The game refused a command; the message says why."""


class StepGame:
    """The game in step mode: paused between calls, one command a call."""

    def __init__(self, *args, prowl=DEFAULT_PROWL):
        self.proc = subprocess.Popen([prowl, "--step", *args], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True, bufsize=1)
        self.last = None

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer:
            raise StepError("the game has ended")
        seen = json.loads(answer)
        if "error" in seen:
            raise StepError(seen["error"])
        self.last = seen
        return seen

    @staticmethod
    def _keys(keys):
        return " ".join(keys) if isinstance(keys, (list, tuple)) else keys

    def hold(self, keys, seconds):
        """Hold keys ("W Shift" or ["W", "Shift"]) for seconds of game time."""
        return self.send(f"hold {self._keys(keys)} {seconds}")

    def tap(self, keys):
        return self.send(f"tap {self._keys(keys)}")

    def touch(self, x, y, seconds):
        return self.send(f"touch {x} {y} {seconds}")

    def drag(self, x1, y1, x2, y2, seconds):
        return self.send(f"drag {x1} {y1} {x2} {y2} {seconds}")

    def press(self, label):
        return self.send(f"press {label}")

    def wait(self, seconds):
        return self.send(f"wait {seconds}")

    def look(self):
        return self.send("look")

    def shot(self, path):
        return self.send(f"shot {path}")

    def close(self):
        if self.proc.poll() is None:
            try:
                self.proc.stdin.close()  # end of input: the game quits with status 0
            except BrokenPipeError:
                pass
        return self.proc.wait(timeout=60)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def nearest(seen, species):
    """The nearest animal of `species` in the answer, or None."""
    shown = [a for a in seen["animals"] if a["species"] == species]
    return min(shown, key=lambda a: a["distance"], default=None)


def example(prowl, data_dir):
    """Walks toward the nearest deer on screen and bites; returns the last answer."""
    with StepGame("--headless", "--scene", "GamePlay", "--level", "1", "--seed", "3", "--data-dir", data_dir,
                  prowl=prowl) as game:
        game.wait(0.1)
        seen = game.press("PLAY")
        for _ in range(240):  # a decision every 0.25 s, one minute of play
            deer = nearest(seen, "deer")
            if deer is None:  # none in sight: turn to look round
                seen = game.hold("D", 0.25)
                continue
            turn = ["D"] if deer["bearing"] > 10 else ["A"] if deer["bearing"] < -10 else []
            bite = ["J"] if deer["distance"] < 3 else []
            seen = game.hold(["W", "Shift"] + turn + bite, 0.25)
            if seen["kills"] > 0:
                break
        return seen


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--prowl", default=DEFAULT_PROWL, help="the game's program")
    parser.add_argument("--example", action="store_true", help="run the example hunt")
    args = parser.parse_args()
    if not args.example:
        parser.print_help()
        return 0
    # A data directory of its own: the player's progress is left alone.
    with tempfile.TemporaryDirectory(prefix="prowl-step-") as data_dir:
        seen = example(args.prowl, data_dir)
    print(f"time {seen['time']} s, kills {seen['kills']}/{seen['target']}, health {seen['health']}")
    return 0 if seen["kills"] > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
