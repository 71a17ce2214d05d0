#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A recorded tour for the replay benchmarks: a bot plays every level of the game
through skyshot-sim (tapping the best-paying bird in sight, never a plane), so that
each level's best run lands in SAVE/replays/; then each kept replay is checked with
--verify and its size and the check's speed are printed, one line a level.
Usage: replay_tour.py [path/to/skyshot-sim] [SAVE-DIR]"""
import json, os, subprocess, sys, tempfile, time

sim = sys.argv[1] if len(sys.argv) > 1 else "build/bin/skyshot-sim"
POINTS = {"o_bird_1": 30, "o_afro_revers": 30, "o_orel": 20, "o_orel_revers": 20,
          "o_fire_bird": 50, "o_fire_bird_revers": 50, "o_colibri": 70, "o_colibri_revers": 70,
          "o_sova": 60, "o_sova_revers": 60, "o_tukan": 90, "o_tukan_revers": 90}


def play(save):
    p = subprocess.Popen([sim, "--seed", "7", "--save-dir", save], stdin=subprocess.PIPE,
                         stdout=subprocess.PIPE, text=True, bufsize=1)

    def state():
        p.stdin.write("state\n")
        p.stdin.flush()
        return json.loads(p.stdout.readline())

    def send(text):
        p.stdin.write(text + "\n")

    for level in range(1, 17):
        send(f"room lvl{level}")
        send("step 181")
        send("tap 480 300")
        send("step 2")
        for _ in range(5000):
            s = state()
            g = s["globals"]
            if g.get("winOne") == 1 or g.get("loseOne") == 1:
                break
            birds = [i for i in s["instances"] if i["active"] and i["object"] in POINTS
                     and 40 < i["x"] < 920 and i["vars"].get("hp", 10) > 0]
            if birds and g.get("SHOOTER", 0) > 0:
                b = max(birds, key=lambda i: POINTS[i["object"]])
                send(f"tap {b['x']:.1f} {b['y']:.1f}")
                send("step 3")
            else:
                send("step 2")
        send("step 5")
    p.stdin.close()
    p.wait(timeout=60)


save = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="skyshot-tour-")
play(save)
folder = os.path.join(save, "replays")
print(f"replays of the tour in {folder}")
for level in range(1, 17):
    path = os.path.join(folder, f"lvl{level}.replay")
    if not os.path.exists(path):
        print(f"level {level:2}: no win, no replay")
        continue
    start = time.perf_counter()
    run = subprocess.run([sim, "--verify", path], capture_output=True, text=True)
    took = time.perf_counter() - start
    line = json.loads(run.stdout)
    print(f"level {level:2}: {os.path.getsize(path):5} bytes, {line['stars']} stars, score {line['score']:5}, "
          f"verified {line['verified']}, {line['frames']} frames checked in {took * 1000:.0f} ms "
          f"(process and all)")
