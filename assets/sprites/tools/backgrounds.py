# SPDX-License-Identifier: MIT
"""Room backgrounds: four places at four times of day, the menus' skies."""
import math
import random

from svglib import *
import ui

W, H = 960, 540

# sky gradient, sun/moon and the colour cast laid over the land
TIMES = {
    "day": dict(sky=[(0, "#3b86cc"), (0.55, "#74b9e6"), (1, "#bfe3f4")],
                cast=None, cast_k=0.0),
    "night": dict(sky=[(0, "#0a1330"), (0.6, "#1b2a58"), (1, "#31457c")],
                  cast="#0c1838", cast_k=0.62),
    "sunset": dict(sky=[(0, "#35285e"), (0.42, "#a9466d"), (0.72, "#ec8350"), (1, "#ffc46a")],
                   cast="#4a1d3f", cast_k=0.42),
    "dawn": dict(sky=[(0, "#5568ad"), (0.5, "#b897c6"), (0.8, "#f7c1ae"), (1, "#ffe4bf")],
                 cast="#6a5a90", cast_k=0.28),
}


def land(c, t):
    k = TIMES[t]
    return mix(c, k["cast"], k["cast_k"]) if k["cast"] else c


def pts(p):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in p)


def ridge(points, fill, bottom=H):
    p = [(points[0][0], bottom)] + points + [(points[-1][0], bottom)]
    return f'<polygon points="{pts(p)}" fill="{fill}"/>'


def wave(y0, amp, period, phase, fill, x0=-10, x1=W + 10, step=40, bottom=H):
    d = f"M{x0} {bottom} L{x0} {fmt(y0 + amp * math.sin(phase))}"
    x = x0
    while x < x1:
        xa = x + step / 2
        xb = x + step
        ya = y0 + amp * math.sin(phase + 2 * math.pi * xa / period)
        yb = y0 + amp * math.sin(phase + 2 * math.pi * xb / period)
        d += f" Q{fmt(xa)} {fmt(ya)} {fmt(xb)} {fmt(yb)}"
        x = xb
    d += f" L{x1} {bottom} Z"
    return f'<path d="{d}" fill="{fill}"/>'


def sky_at(t, y):
    """The sky's colour at height y, read off its gradient."""
    stops = TIMES[t]["sky"]
    f = y / H
    for (o1, c1), (o2, c2) in zip(stops, stops[1:]):
        if f <= o2:
            return mix(c1, c2, (f - o1) / (o2 - o1))
    return stops[-1][1]


CUR_T = ["day"]


def cloud(x, y, s, fill="#ffffff", op=0.85):
    # opaque, its colour blended with the sky behind it: overlapping puffs of
    # a translucent cloud would show their seams
    fill = mix(sky_at(CUR_T[0], y), fill, op)
    c = [(0, 0, 22), (24, -10, 26), (52, -2, 20), (28, 8, 20), (-18, 6, 14), (70, 8, 12)]
    body = "".join(f'<circle cx="{fmt(x + dx * s)}" cy="{fmt(y + dy * s)}" r="{fmt(r * s)}"/>'
                   for dx, dy, r in c)
    return f'<g fill="{fill}">{body}</g>'


def streak(x, y, w, h, fill, op):
    return f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(h / 2)}" fill="{fill}" fill-opacity="{fmt(op)}"/>'


def sky(t, key, sun_at=None):
    """Sky gradient plus its lights. Returns (defs, body)."""
    k = TIMES[t]
    CUR_T[0] = t
    defs = lin(f"sky{key}", k["sky"])
    body = f'<rect width="{W}" height="{H}" fill="url(#sky{key})"/>'
    rnd = random.Random(f"{key}{t}")
    if t == "day":
        sx, sy = sun_at or (820, 92)
        defs += rad(f"halo{key}", [(0, "#fff7c2", 0.9), (0.45, "#fff2a8", 0.35), (1, "#fff2a8", 0)])
        body += f'<circle cx="{sx}" cy="{sy}" r="100" fill="url(#halo{key})"/>'
        body += f'<circle cx="{sx}" cy="{sy}" r="36" fill="#ffe45c"/>'
        body += cloud(560, 92, 1.1) + cloud(120, 150, 0.8, op=0.7) + cloud(690, 230, 0.9, op=0.35)
        body += cloud(300, 300, 0.7, op=0.25)
    elif t == "night":
        for _ in range(46):
            x, y = rnd.uniform(10, 950), rnd.uniform(10, 330)
            body += (f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(rnd.choice([1, 1.2, 1.6, 2]))}" '
                     f'fill="#ffffff" fill-opacity="{fmt(rnd.uniform(0.35, 0.85))}"/>')
        defs += rad(f"halo{key}", [(0, "#dfe7ff", 0.45), (1, "#dfe7ff", 0)])
        body += f'<circle cx="812" cy="92" r="80" fill="url(#halo{key})"/>'
        body += f'<circle cx="812" cy="92" r="30" fill="#f4f1de"/>'
        body += f'<circle cx="826" cy="82" r="27" fill="{TIMES["night"]["sky"][0][1]}" fill-opacity="0"/>'
        body += '<circle cx="802" cy="84" r="6" fill="#d9d4bd"/><circle cx="820" cy="104" r="4.5" fill="#d9d4bd"/>'
        body += '<circle cx="824" cy="80" r="3" fill="#d9d4bd"/>'
        body += cloud(600, 140, 0.9, "#43558c", 0.45)
    elif t == "sunset":
        sx, sy = sun_at or (650, 392)
        defs += rad(f"halo{key}", [(0, "#fff0b0", 0.8), (0.4, "#ffb36b", 0.35), (1, "#ff9a5a", 0)])
        body += f'<circle cx="{sx}" cy="{sy}" r="190" fill="url(#halo{key})"/>'
        body += f'<circle cx="{sx}" cy="{sy}" r="62" fill="#ffe08a"/>'
        body += streak(420, 200, 260, 10, "#ff9e80", 0.35) + streak(520, 226, 200, 8, "#ffc09a", 0.3)
        body += streak(90, 130, 220, 10, "#c86a8a", 0.4) + streak(720, 150, 180, 9, "#c86a8a", 0.35)
    else:  # dawn
        sx, sy = sun_at or (330, 410)
        defs += rad(f"halo{key}", [(0, "#fffbe0", 0.85), (0.4, "#ffe3b8", 0.35), (1, "#ffd7b0", 0)])
        body += f'<circle cx="{sx}" cy="{sy}" r="170" fill="url(#halo{key})"/>'
        body += f'<circle cx="{sx}" cy="{sy}" r="46" fill="#fff1b8"/>'
        body += cloud(600, 120, 1.0, "#fbe3f0", 0.6) + cloud(150, 190, 0.7, "#f4d3e6", 0.45)
        body += streak(640, 250, 200, 8, "#ffe6e0", 0.4)
    return defs, body


# ------------------------------------------------------------------ places

def mountains(t, key):
    defs, s = sky(t, key)
    far = land("#a9c1dc", t)
    snow = land("#f4f8ff", t)
    mid = land("#6b8fae", t)
    hill = land("#5d9e4f", t)
    near = land("#3f7e3c", t)
    pine = land("#22553a", t)
    peaks = [(-10, 330), (60, 300), (140, 250), (210, 300), (280, 270), (370, 214), (450, 290),
             (530, 262), (620, 300), (700, 236), (790, 300), (870, 262), (970, 310)]
    s += ridge(peaks, far)
    # snow caps on the high peaks
    for (x, y) in [(140, 250), (370, 214), (700, 236), (530, 262), (870, 262)]:
        s += f'<polygon points="{pts([(x - 22, y + 22), (x, y), (x + 24, y + 24), (x + 10, y + 18), (x, y + 26), (x - 10, y + 18)])}" fill="{snow}"/>'
    s += ridge([(-10, 390), (80, 340), (170, 376), (260, 330), (360, 382), (460, 344), (560, 386),
                (650, 348), (760, 390), (850, 350), (970, 380)], mid)
    s += wave(428, 10, 520, 0.5, hill)
    s += wave(470, 14, 380, 2.0, near)
    for i, x in enumerate([18, 70, 250, 300, 620, 700, 760, 900, 940]):
        h = 70 + (i * 37) % 40
        y = 540 - (i * 13) % 24
        s += f'<polygon points="{pts([(x - 22, y - 8), (x, y - h), (x + 22, y - 8)])}" fill="{pine}"/>'
        s += f'<rect x="{x - 4}" y="{y - 10}" width="8" height="12" fill="{land("#4b3423", t)}"/>'
    return defs, s


def tropics(t, key):
    defs, s = sky(t, key)
    sea_top = land("#3aa6d8", t)
    sea_bot = land("#1c6a9e", t)
    defs += lin(f"sea{key}", [(0, sea_top), (1, sea_bot)])
    s += f'<rect x="0" y="392" width="{W}" height="148" fill="url(#sea{key})"/>'
    isle = land("#4f8f6a", t)
    s += f'<path d="M520 394 Q560 360 610 372 Q650 350 700 394 Z" fill="{isle}"/>'
    s += f'<path d="M150 394 Q190 376 240 394 Z" fill="{isle}"/>'
    # glints on the water
    glint = "#ffffff" if t != "sunset" else "#ffd59a"
    for x, y, w in [(380, 412, 60), (470, 426, 40), (620, 418, 50), (760, 436, 70), (300, 440, 36)]:
        s += streak(x, y, w, 3, glint, 0.35)
    sand = land("#e7c58c", t)
    s += wave(478, 8, 600, 1.0, sand)
    # dark foliage at the bottom left, a palm on the right
    bush = land("#1f6b45", t)
    s += f'<path d="M-10 540 L-10 420 Q40 380 90 420 Q130 380 190 418 Q250 392 300 440 Q340 430 360 470 L380 540 Z" fill="{bush}"/>'
    s += f'<path d="M-10 540 L-10 460 Q60 440 120 470 Q200 450 270 490 L290 540 Z" fill="{shade(bush, -0.25)}"/>'
    trunk = land("#8a5a34", t)
    leaf = land("#2f8f4e", t)
    s += f'<path d="M880 540 Q868 380 900 232 L912 234 Q886 380 904 540 Z" fill="{trunk}"/>'
    for d in ["M906 232 Q860 200 812 232 Q860 214 906 240",
              "M906 232 Q870 170 836 170 Q872 190 904 236",
              "M906 232 Q930 176 970 180 Q936 196 910 238",
              "M906 232 Q950 220 974 260 Q940 236 908 240",
              "M906 232 Q880 240 850 282 Q886 248 908 240"]:
        s += f'<path d="{d} Z" fill="{leaf}"/>'
    s += f'<circle cx="902" cy="240" r="6" fill="{land("#6b4226", t)}"/><circle cx="913" cy="243" r="6" fill="{land("#6b4226", t)}"/>'
    return defs, s


def city(t, key):
    defs, s = sky(t, key)
    rnd = random.Random("city" + key)
    far = land("#8aa0bf", t)
    near = land("#56657f", t)
    street = land("#2f3447", t)
    lit = "#ffd866" if t in ("night", "dawn") else ("#ffcf7a" if t == "sunset" else "#cfe6f5")
    lit_op = 0.9 if t == "night" else 0.55
    x = -10
    while x < W:
        w = rnd.choice([40, 52, 60, 72])
        h = rnd.choice([60, 80, 100, 120, 140])
        y = 400 - h
        s += f'<rect x="{x}" y="{y}" width="{w}" height="{h + 140}" fill="{far}"/>'
        if rnd.random() < 0.25:
            s += f'<rect x="{x + w // 2 - 2}" y="{y - 24}" width="4" height="24" fill="{far}"/>'
        x += w + rnd.choice([0, 4, 10])
    x = -6
    wins = ""
    while x < W:
        w = rnd.choice([64, 80, 96, 110])
        h = rnd.choice([60, 80, 100, 120])
        y = 450 - h
        s += f'<rect x="{x}" y="{y}" width="{w}" height="{h + 100}" fill="{near}"/>'
        for wy in range(y + 14, 460, 22):
            for wx in range(x + 10, x + w - 14, 20):
                if rnd.random() < (0.5 if t == "night" else 0.35):
                    wins += f'<rect x="{wx}" y="{wy}" width="9" height="11"/>'
        x += w + rnd.choice([6, 12, 20])
    s += f'<g fill="{lit}" fill-opacity="{fmt(lit_op)}">{wins}</g>'
    s += f'<rect x="0" y="470" width="{W}" height="70" fill="{street}"/>'
    s += f'<rect x="0" y="466" width="{W}" height="6" fill="{shade(street, 0.18)}"/>'
    for lx in range(60, W, 180):
        s += f'<rect x="{lx}" y="402" width="5" height="66" fill="{shade(street, 0.1)}"/>'
        s += f'<circle cx="{lx + 2.5}" cy="400" r="6" fill="{lit if t != "day" else shade(street, 0.3)}"/>'
    for mx in range(20, W, 90):
        s += f'<rect x="{mx}" y="506" width="44" height="5" fill="{land("#9aa3b5", t)}" fill-opacity="0.6"/>'
    return defs, s


def desert(t, key):
    defs, s = sky(t, key)
    mesa = land("#cf7f56", t)
    mesa_d = land("#a85e3e", t)
    dune1 = land("#f0c27b", t)
    dune2 = land("#d99a55", t)
    dune3 = land("#a96634", t)
    cactus = land("#4a8a3c", t)
    s += f'<path d="M40 400 L60 330 L70 322 L190 322 L202 332 L220 400 Z" fill="{mesa}"/>'
    s += f'<path d="M150 322 L190 322 L202 332 L220 400 L170 400 Z" fill="{mesa_d}"/>'
    s += f'<path d="M600 400 L618 350 L626 344 L700 344 L708 352 L740 400 Z" fill="{mesa}"/>'
    s += f'<path d="M680 344 L700 344 L708 352 L740 400 L700 400 Z" fill="{mesa_d}"/>'
    s += f'<path d="M760 400 L770 372 L830 372 L842 400 Z" fill="{mesa_d}"/>'
    s += wave(410, 10, 700, 0.3, dune1)
    s += wave(448, 14, 540, 2.4, dune2)
    s += wave(490, 12, 460, 4.0, dune3)
    # a rock and a saguaro at the bottom left, a small one on the right
    s += f'<path d="M-10 540 L-10 450 Q40 420 110 440 Q190 432 250 470 Q300 480 330 540 Z" fill="{shade(dune3, -0.3)}"/>'

    def saguaro(x, y, h, c):
        a = (f'<rect x="{x - 9}" y="{y - h}" width="18" height="{h}" rx="9" fill="{c}"/>'
             f'<path d="M{x - 9} {y - h * 0.45} L{x - 22} {y - h * 0.45} Q{x - 30} {y - h * 0.45} {x - 30} {y - h * 0.55} L{x - 30} {y - h * 0.75}" '
             f'fill="none" stroke="{c}" stroke-width="14" stroke-linecap="round"/>'
             f'<path d="M{x + 9} {y - h * 0.6} L{x + 20} {y - h * 0.6} Q{x + 28} {y - h * 0.6} {x + 28} {y - h * 0.7} L{x + 28} {y - h * 0.85}" '
             f'fill="none" stroke="{c}" stroke-width="14" stroke-linecap="round"/>')
        return a
    s += saguaro(60, 470, 120, cactus)
    s += saguaro(880, 500, 80, shade(cactus, -0.1))
    return defs, s


PLACES = {"mountains": mountains, "tropics": tropics, "city": city, "desert": desert}


def level_bg(place, t, key):
    defs, body = PLACES[place](t, key)
    return (W, H, body), defs


# ------------------------------------------------------------------ menus

def menu_bg():
    defs, s = sky("day", "m", sun_at=(110, 90))
    s += cloud(640, 300, 1.2, op=0.5) + cloud(330, 380, 0.9, op=0.6)
    s += wave(430, 16, 640, 0.2, "#7cc46a")
    s += wave(470, 14, 420, 1.8, "#5aa653")
    s += wave(505, 10, 300, 3.1, "#3f8a45")
    # little birds far away
    for x, y, k in [(240, 250, 1.0), (280, 236, 0.8), (700, 330, 0.9), (740, 318, 0.7)]:
        s += (f'<path d="M{x - 12 * k} {y} Q{x - 6 * k} {y - 8 * k} {x} {y} Q{x + 6 * k} {y - 8 * k} {x + 12 * k} {y}" '
              f'fill="none" stroke="#2b4a6f" stroke-width="3" stroke-linecap="round"/>')
    return (W, H, s), defs


def seasons_bg():
    defs, s = sky("dawn", "s", sun_at=(480, 560))
    s += wave(500, 10, 600, 0.4, "#9b86b8")
    s += wave(520, 8, 400, 2.1, "#7e6aa0")
    s += label("CHOOSE A PLACE", 480, 62, 34, fill="#ffffff", weight=6.5, ow=3, shadow=2)
    return (W, H, s), defs


def select_bg(place, title, star_y):
    """A level select screen: the place by day, dimmed, with its title, star
    sockets and plates behind the best scores."""
    defs, s = PLACES[place]("day", "sel" + place)
    s += f'<rect width="{W}" height="{H}" fill="#1b1e34" fill-opacity="0.35"/>'
    s += label(title, 480, 46, 36, fill="#ffffff", weight=7, ow=3, shadow=2)
    # the best scores are written at (120 | 340 | 595 | 825, 307)
    for i, x in enumerate((120, 340, 595, 825), start=1):
        px, py, pw, ph = ui.score_plate_box(x, 307, ui.MENU_SCORE_INK)
        s += (f'<rect id="score_plate_{i}" x="{fmt(px)}" y="{fmt(py)}" width="{fmt(pw)}" height="{fmt(ph)}" '
              f'rx="{fmt(ph / 2)}" fill="#1b1e34" fill-opacity="0.55"/>')
    # the sockets lie under the earned stars, which hang below their place
    cy = star_y - ui.SLOT_OY + 25
    for x in (64, 128, 192, 288, 352, 416, 544, 608, 672, 768, 832, 896):
        s += (f'<polygon points="{star_points(x, cy, 25, 12)}" fill="#1b1e34" fill-opacity="0.45" '
              f'stroke="#ffffff" stroke-opacity="0.5" stroke-width="2.5" stroke-linejoin="round"/>')
    return (W, H, s), defs
