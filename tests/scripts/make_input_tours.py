#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the two input tours, keys.sim and gamepad.sim: a player who has only
the keyboard (or only a gamepad) plays from the menu into level 1, wins it,
pauses and resumes on the way, and goes back to the location select.

A small bot plays through skyshot-sim, reading the state line every frame and
answering with key or pad commands only; what it typed becomes the script. The
scripts are kept in the repository, so that a test replays them without the
bot (seed 1, a fresh save folder). Run this again after a change of the game
that moves what the tours meet:

    python3 tests/scripts/make_input_tours.py build/bin/skyshot-sim
"""
import json
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
# The flyers of the flyer table (src/game/flyers/flyer_table.h), each with its
# speed variable: the birds, which the bot shoots, and the planes, which it
# spares. tests/test_content_lists.cpp checks them against the table.
BIRDS = {"o_bird_1": "SPEED1", "o_afro_revers": "SPEED2", "o_orel": "SPEED4", "o_orel_revers": "SPEED3",
         "o_fire_bird": "SPEED6", "o_fire_bird_revers": "SPEED5", "o_colibri": "SPEED8",
         "o_colibri_revers": "SPEED7", "o_sova": "SPEED10", "o_sova_revers": "SPEED9", "o_tukan": "SPEED12",
         "o_tukan_revers": "SPEED11"}
PLANES = {"o_plane": "SPEED13", "o_plane_revers": "SPEED14"}
DEAD_ZONE, STICK_MAX = 0.2, 32.0  # the aim's stick figures (frontend/controls.h)


class Sim:
    def __init__(self, sim, save):
        self.p = subprocess.Popen([sim, "--save-dir", save], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  text=True, bufsize=1)
        self.script = []

    def send(self, *lines):
        for line in lines:
            self.script.append(line)
            self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def state(self, keep=False):
        """The state now; kept in the script only where the test checks it."""
        if keep:
            self.script.append("state")
        self.p.stdin.write("state\n")
        self.p.stdin.flush()
        return json.loads(self.p.stdout.readline())

    def step(self, n=1):
        self.p.stdin.write(f"step {n}\n")
        self.p.stdin.flush()
        if self.script and self.script[-1].startswith("step "):  # runs of frames as one line
            n += int(self.script[-1].split()[1])
            self.script.pop()
        self.script.append(f"step {n}")


def active(s, name):
    return [i for i in s["instances"] if i["object"] == name and i["active"]]


def g_ended(s):
    """The level is over: the clock or the ammunition ran out."""
    return s["globals"]["TIMER"] <= 0 or s["globals"]["SHOOTER"] <= 0


class Player:
    """The keyboard player (pad=False) or the gamepad player (pad=True)."""

    def __init__(self, sim, pad):
        self.sim, self.pad = sim, pad
        self.held = set()

    def trigger(self):
        self.sim.send("pad a" if self.pad else "key space")

    def next_button(self):
        self.sim.send("pad rightshoulder" if self.pad else "key tab")

    def pause_key(self):
        self.sim.send("pad start" if self.pad else "key escape")

    def press_button(self, name, limit=600):
        """Walks the aim from button to button until it stands on `name`, then triggers."""
        for _ in range(limit):
            s = self.sim.state()
            there = [i for i in active(s, name) if 0 <= i["y"] < 540]
            if there and self.landed(there[0]):
                for _ in range(40):
                    a = self.sim.state()["aim"]
                    if (a["x"], a["y"]) == (there[0]["x"], there[0]["y"]):
                        self.trigger()
                        return
                    self.next_button()
                raise SystemExit(f"Tab never reached {name}")
            self.sim.step()
        raise SystemExit(f"{name} never came")

    def landed(self, button):
        """The button stands still (a panel's buttons drop in first)."""
        last, self.last = getattr(self, "last", None), (button["x"], button["y"])
        return last == self.last

    def wait_room(self, room, limit=100):
        for _ in range(limit):
            self.sim.step()
            if self.sim.state()["room"] == room:
                return
        raise SystemExit(f"never reached {room}")

    def move(self, aim, target):
        """Moves the aim toward target in the next frame."""
        dx, dy = target[0] - aim["x"], target[1] - aim["y"]
        if self.pad:
            d = math.hypot(dx, dy)
            m = 0.0 if d < 0.5 else DEAD_ZONE + (1 - DEAD_ZONE) * min(1.0, d / STICK_MAX)
            x, y = (round(m * dx / d, 4), round(m * dy / d, 4)) if m else (0.0, 0.0)
            if (x, y) != getattr(self, "stick", (0.0, 0.0)):
                self.sim.send(f"pad leftx {x}", f"pad lefty {y}")
                self.stick = (x, y)
            return
        want = set()
        if dx > 6: want.add("right")
        if dx < -6: want.add("left")
        if dy > 6: want.add("down")
        if dy < -6: want.add("up")
        for k in sorted(self.held - want):
            self.sim.send(f"key {k} up")
        for k in sorted(want - self.held):
            self.sim.send(f"key {k} down")
        self.held = want

    def stop(self, aim):
        self.move(aim, (aim["x"], aim["y"]))

    def play_level(self):
        paused = False
        for _ in range(3000):
            s = self.sim.state()
            if g_ended(s):
                self.stop(s["aim"])
                return
            g, aim = s["globals"], s["aim"]
            if not paused and g["BONUS"] >= 150:
                # Half way: pause, look at the overlay, resume.
                self.stop(aim)
                self.pause_key()
                self.sim.step(30)
                self.sim.state(keep=True)  # the overlay is up
                self.pause_key()
                self.sim.step(30)
                self.sim.state(keep=True)  # and gone again
                paused = True
                continue
            flyers = [i for i in s["instances"] if i["active"] and i["object"] in BIRDS.keys() | PLANES.keys()]
            under = [f for f in flyers if abs(f["x"] - aim["x"]) < 30 and abs(f["y"] - aim["y"]) < 22]
            if under and all(f["object"] in BIRDS for f in under) and g["SHOOTER"] > 0:
                self.trigger()
            birds = [f for f in flyers if f["object"] in BIRDS and 60 < f["x"] < 900]
            if birds:
                target = min(birds, key=lambda f: math.hypot(f["x"] - aim["x"], f["y"] - aim["y"]))
                # The bird moves by its own speed in the coming frame.
                self.move(aim, (target["x"] + self.speed(s, target), target["y"]))
            else:
                self.move(aim, (480, 290))
            self.sim.step()
        raise SystemExit("the level never ended")

    @staticmethod
    def speed(s, f):
        return s["globals"].get(BIRDS.get(f["object"], ""), 0)


def tour(sim_path, pad):
    with tempfile.TemporaryDirectory() as save:
        sim = Sim(sim_path, save)
        me = Player(sim, pad)
        me.press_button("o_play_btn")
        me.wait_room("seasons")
        me.press_button("o_play_mountains")
        me.wait_room("mountains")
        me.press_button("o_play_m_day")
        me.wait_room("lvl1")
        me.press_button("o_btn_start")
        sim.step()
        me.play_level()
        sim.state(keep=True)  # the panel
        me.press_button("o_win_lvls")
        me.wait_room("seasons")
        sim.state(keep=True)  # back at the location select
        sim.p.stdin.close()
        sim.p.wait()
        return sim.script


def main():
    sim_path = sys.argv[1] if len(sys.argv) > 1 else "build/bin/skyshot-sim"
    for name, pad in (("keys.sim", False), ("gamepad.sim", True)):
        lines = tour(sim_path, pad)
        what = "a gamepad" if pad else "the keyboard"
        head = [f"# Menu -> a won level 1 (paused and resumed on the way) -> the location select,",
                f"# played with {what} alone (seed 1, a fresh save folder).",
                "# Written by make_input_tours.py; the state lines are what the test checks."]
        with open(os.path.join(HERE, name), "w") as out:
            out.write("\n".join(head + lines) + "\n")
        print(f"{name}: {len(lines)} lines")


if __name__ == "__main__":
    main()
