# SPDX-License-Identifier: MIT
"""The menu, the About page, links, ad tiles, location and level select."""
import math

from svglib import *
from ui import (plate, disc, board, ribbon, round_button, icon_arrow, icon_home, icon_info,
                icon_play, text_button, WHITE, GREEN, BLUE, ORANGE, PURPLE, RED, GOLD,
                TEAL, SLATE, SAND, WELL)
import backgrounds as bgs


# ------------------------------------------------------------------ menu
def logo(bird):
    """SKYSHOT, the O a gun sight, a bird sitting on the K."""
    w, h = 500, 180
    size = 70
    k = size / 6
    cy = 104
    parts = ["SKY", "SH", None, "T"]
    widths = [text_width(p, size) if p else 6 * k for p in parts]
    gap = 1.7 * k
    x = (w - (sum(widths) + gap * 3)) / 2
    s = ""
    # a swoosh behind the letters
    s += (f'<path d="M20 150 Q250 190 480 120" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>'
          f'<path d="M20 150 Q250 190 480 120" fill="none" stroke="#8ecae6" stroke-width="9" stroke-linecap="round"/>')
    fills = ["#ffffff", "#ffd23f", None, "#ffd23f"]
    pos = []
    for p, wd, fill in zip(parts, widths, fills):
        pos.append(x)
        if p:
            s += label(p, x, cy, size, fill=fill, weight=15, ow=4.5, anchor="start", shadow=6)
        else:
            r = 3 * k
            cx = x + r
            s += f'<circle cx="{fmt(cx)}" cy="{fmt(cy + 6)}" r="{fmt(r + 2)}" fill="{INK}"/>'
            s += f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r + 2)}" fill="{INK}"/>'
            s += f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r - 5)}" fill="#ffffff" stroke="{RED}" stroke-width="9"/>'
            s += f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r * 0.36)}" fill="none" stroke="{RED}" stroke-width="5"/>'
            for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
                s += (f'<path d="M{fmt(cx + dx * r * 0.2)} {fmt(cy + dy * r * 0.2)} L{fmt(cx + dx * (r + 8))} {fmt(cy + dy * (r + 8))}" '
                      f'stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
                      f'<path d="M{fmt(cx + dx * r * 0.2)} {fmt(cy + dy * r * 0.2)} L{fmt(cx + dx * (r + 8))} {fmt(cy + dy * (r + 8))}" '
                      f'stroke="{RED}" stroke-width="3" stroke-linecap="round"/>')
        x += wd + gap
    # the bird sits on top of the K
    kx = pos[0] + text_width("S", size) + gap + 2 * k
    s += f'<g transform="translate({fmt(kx - 44)} {fmt(cy - size / 2 - 64)}) scale(0.9)">{bird}</g>'
    return w, h, s


def play_button():
    w, h = 240, 96
    s = plate(1.5, 1.5, w - 3, h - 3, GREEN, r=28, lip=8)
    s += icon_play(48, 43, 18)
    s += label("PLAY", 148, 44, 40, weight=8.5)
    return w, h, s


def about_button():
    return round_button(76, BLUE, icon_info)


def back_button():
    w, h = 164, 66
    s = plate(1.5, 1.5, w - 3, h - 3, BLUE, lip=6)
    s += icon_arrow(34, 30, 17, left=True)
    s += label("BACK", 100, 31, 24, weight=5.5)
    return w, h, s


def about_page(birds):
    """The About page, 720 x 400: how to play, what each target is worth."""
    w, h = 720, 400
    s = board(6, 6, w - 12, h - 12)
    s += ribbon(w / 2, 30, 220, PURPLE, "ABOUT")
    s += label("TAP THE BIRDS BEFORE THE CLOCK RUNS OUT", w / 2, 84, 17, fill=WHITE, weight=3.8, ow=2.5)
    s += label("EVERY TAP COSTS ONE SHOT", w / 2, 112, 17, fill=SAND, weight=3.8, ow=2.5)
    # six birds with their points, two rows of three
    cells = [(birds[0], "+30"), (birds[1], "+20"), (birds[2], "+50"),
             (birds[3], "+70"), (birds[4], "+60"), (birds[5], "+90")]
    for i, ((bw, bh, body), pts) in enumerate(cells):
        col, row = i % 3, i // 3
        cx = 130 + col * 200
        cy = 170 + row * 80
        k = 0.7
        s += f'<g transform="translate({fmt(cx - 60 - bw * k / 2)} {fmt(cy - bh * k / 2)}) scale({k})">{body}</g>'
        s += label(pts, cx + 40, cy, 26, fill="#ffd23f", weight=5.5, ow=3)
    (pw, ph, plane), crate = birds[6], birds[7]
    s += f'<g transform="translate(46 292) scale(0.55)">{plane}</g>'
    s += label("-150", 196, 308, 26, fill="#ff4d5a", weight=5.5, ow=3)
    s += label("DON'T HIT PLANES", 170, 338, 13, fill=WHITE, weight=3, ow=2)
    cw, ch, cbody = crate
    s += f'<g transform="translate(392 282) scale(0.62)">{cbody}</g>'
    s += label("+10 SHOTS", 526, 312, 22, fill="#7ee08a", weight=5, ow=3)
    s += label("SKYSHOT BY QUILLFEN", w / 2, 370, 14, fill=SAND, weight=3.2, ow=2)
    return w, h, s


# ------------------------------------------------------------------ links
# Five square icons of one size, so that they stand in a row of 64-pixel steps.
LINK = 60


def square_icon(color, d):
    s = plate(1.5, 1.5, LINK - 3, LINK - 3, color, r=15, lip=5)
    return LINK, LINK, s + d


def lower_letter(path, x, y, k, fill=WHITE):
    """A letter given on the 4 x 6 grid, drawn k pixels per unit at (x, y)."""
    import re
    out = []
    nums = []
    for t in re.findall(r"[MLQZ]|-?\d+(?:\.\d+)?", path):
        if t.isalpha():
            out.append(t)
        else:
            nums.append(float(t))
            if len(nums) == 2:
                out.append(f"{fmt(x + nums[0] * k)} {fmt(y + nums[1] * k)}")
                nums = []
    d = " ".join(out)
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{fmt(1.5 * k + 6)}" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{fill}" stroke-width="{fmt(1.5 * k)}" stroke-linecap="round" stroke-linejoin="round"/>')


def caption(text):
    return label(text, LINK / 2, 44, 10, weight=2.6, ow=2)


def link_f():
    return square_icon("#3b62c4", lower_letter("M3.8 0.4 Q3.3 0 2.6 0 Q1.5 0 1.5 1.5 L1.5 6 M0.2 2.4 L3.4 2.4", 20, 12, 5.8))


def link_t():
    return square_icon("#23a6e8", lower_letter("M1.6 0 L1.6 4.5 Q1.6 6 3 6 Q3.6 6 4 5.7 M0 2 L3.6 2", 19, 12, 5.8))


def link_site():
    """The maker's web site: a quill over the caption WEB."""
    q = (f'<path d="M18 34 Q22 16 44 6 Q38 26 22 36 Z" {st("#ffffff", sw=2.5)}/>'
         f'<path d="M20 36 Q28 22 42 9" fill="none" stroke="{INK}" stroke-width="1.6"/>'
         f'<path d="M20 35 L15 40" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>')
    return square_icon(TEAL, q + caption("WEB"))


def link_rate():
    return square_icon(ORANGE, star(30, 21, 15, GOLD, sw=2.5) + caption("RATE"))


def link_more():
    tiles = "".join(f'<rect x="{x}" y="{y}" width="12" height="12" rx="3" {st(c, sw=2)}/>'
                    for x, y, c in ((16, 7, "#ffd23f"), (32, 7, "#7ee08a"), (16, 22, "#4cc9f0"), (32, 22, "#ff5d8f")))
    return square_icon(PURPLE, tiles + caption("MORE"))


# ------------------------------------------------------------------ ad tiles
# Group A: posters 128 x 96, their origin at (100, 80) so that the box lies
# up and to the left of the tile spot. Group B: badges 72 x 72, origin at
# (12, 12), hanging down and to the right. The badge covers only the poster's
# bottom-right corner; a press on the spot itself reaches both.
AW, AH, AOX, AOY = 128, 96, 100, 80
BW, BH, BOX, BOY = 72, 72, 12, 12


def poster(title, c1, c2, art):
    s = f'<rect x="1.5" y="1.5" width="125" height="93" rx="12" {st(c1)}/>'
    s += f'<rect x="6" y="30" width="116" height="60" rx="8" fill="{c2}"/>'
    s += art
    size = fit_size(title, 112, 15)
    s += label(title, 64, 16, size, fill=WHITE, weight=3.4, ow=2.2)
    return AW, AH, s


def ad_poster():
    """Every tile of group A: the menu swaps its tiles in every frame, so all
    sixteen share this one picture and the spot stays still."""
    pad = (f'<path d="M30 56 Q30 46 42 46 L86 46 Q98 46 98 56 L102 76 Q104 88 94 88 Q88 88 84 80 '
           f'L44 80 Q40 88 34 88 Q24 88 26 76 Z" {st("#e8e8f0", sw=2.5)}/>'
           f'<path d="M40 58 L40 70 M34 64 L46 64" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
           f'<circle cx="82" cy="60" r="4" fill="{RED}"/><circle cx="90" cy="68" r="4" fill="#3a86ff"/>'
           f'<circle cx="12" cy="44" r="2" fill="#fff"/><circle cx="114" cy="40" r="2" fill="#fff"/>'
           f'<circle cx="110" cy="84" r="1.6" fill="#fff"/><circle cx="18" cy="82" r="1.6" fill="#fff"/>')
    return poster("MORE GAMES", "#6a3fb5", "#3b2a7a", pad)


def badge(word, c1, art):
    s = f'<circle cx="36" cy="36" r="34" {st(c1)}/>'
    s += f'<circle cx="36" cy="36" r="27" fill="none" stroke="#ffffff" stroke-width="2" stroke-dasharray="4 4" stroke-opacity="0.7"/>'
    s += art
    size = fit_size(word, 50, 11)
    s += f'<rect x="{fmt(36 - text_width(word, size) / 2 - 7)}" y="47" width="{fmt(text_width(word, size) + 14)}" height="18" rx="9" {st("#ffd23f", sw=2)}/>'
    s += label(word, 36, 56, size, fill=INK, outline=None, weight=2.6)
    return BW, BH, s


def ad_badge():
    """Every tile of group B: one picture for all eight, as for group A."""
    return badge("FREE", "#e63946",
                 f'<polygon points="{star_points(36, 27, 15, 7)}" {st("#ffd23f", sw=2.5)}/>')


# ------------------------------------------------------------------ location select
PLACE_COLOR = {"mountains": "#4f7cac", "tropics": "#1fa99a", "city": "#7b6cd9", "desert": "#e08f2e"}


def mini_scene(place, t, x, y, w, h, key):
    """A small picture of a place at a time of day inside the box; the
    shapes are drawn to stay inside it."""
    T = bgs.TIMES[t]
    defs = lin(f"ms{key}", T["sky"])
    s = f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="10" fill="url(#ms{key})"/>'
    L = lambda c: bgs.land(c, t)  # noqa: E731
    X = lambda u: x + u * w  # noqa: E731
    Y = lambda v: y + v * h  # noqa: E731
    # lights
    if t == "day":
        s += f'<circle cx="{fmt(X(0.74))}" cy="{fmt(Y(0.22))}" r="{fmt(w * 0.11)}" {st("#ffe45c", sw=2.5)}/>'
    elif t == "night":
        s += f'<circle cx="{fmt(X(0.72))}" cy="{fmt(Y(0.22))}" r="{fmt(w * 0.1)}" {st("#f4f1de", sw=2.5)}/>'
        s += f'<circle cx="{fmt(X(0.77))}" cy="{fmt(Y(0.18))}" r="{fmt(w * 0.085)}" fill="{T["sky"][0][1]}"/>'
        for u, v in ((0.15, 0.15), (0.3, 0.3), (0.48, 0.12), (0.9, 0.4), (0.2, 0.45)):
            s += f'<circle cx="{fmt(X(u))}" cy="{fmt(Y(v))}" r="1.8" fill="#ffffff"/>'
    elif t == "sunset":
        s += f'<circle cx="{fmt(X(0.5))}" cy="{fmt(Y(0.62))}" r="{fmt(w * 0.2)}" {st("#ffcf5a", sw=2.5)}/>'
    else:
        s += f'<circle cx="{fmt(X(0.3))}" cy="{fmt(Y(0.64))}" r="{fmt(w * 0.14)}" {st("#fff1b8", sw=2.5)}/>'
        for a in (-150, -120, -90, -60, -30):
            r = math.radians(a)
            cx, cy = X(0.3), Y(0.64)
            s += (f'<path d="M{fmt(cx + math.cos(r) * w * 0.19)} {fmt(cy + math.sin(r) * w * 0.19)} '
                  f'L{fmt(cx + math.cos(r) * w * 0.27)} {fmt(cy + math.sin(r) * w * 0.27)}" stroke="#fff1b8" stroke-width="4" stroke-linecap="round"/>')

    def poly(pts_, c):
        return f'<polygon points="{" ".join(f"{fmt(X(u))},{fmt(Y(v))}" for u, v in pts_)}" fill="{c}"/>'
    bottom = [(1, 1), (0, 1)]
    if place == "mountains":
        s += poly([(0, 0.66), (0.22, 0.42), (0.4, 0.6), (0.62, 0.34), (0.84, 0.58), (1, 0.48)] + bottom, L("#a9c1dc"))
        s += poly([(0.52, 0.43), (0.62, 0.34), (0.72, 0.44), (0.66, 0.42), (0.62, 0.46), (0.58, 0.42)], L("#f4f8ff"))
        s += poly([(0, 0.8), (0.3, 0.66), (0.6, 0.8), (1, 0.7)] + bottom, L("#5d9e4f"))
        for u in (0.14, 0.8):
            s += poly([(u - 0.07, 0.94), (u, 0.7), (u + 0.07, 0.94)], L("#22553a"))
    elif place == "tropics":
        s += f'<rect x="{fmt(x)}" y="{fmt(Y(0.7))}" width="{fmt(w)}" height="{fmt(h * 0.3)}" fill="{L("#2d8fc4")}"/>'
        s += poly([(0, 0.88), (0.5, 0.84), (1, 0.9)] + bottom, L("#e7c58c"))
        tx = X(0.78)
        s += (f'<path d="M{fmt(tx)} {fmt(Y(0.9))} Q{fmt(tx - 6)} {fmt(Y(0.6))} {fmt(tx + 4)} {fmt(Y(0.38))}" '
              f'fill="none" stroke="{L("#8a5a34")}" stroke-width="6" stroke-linecap="round"/>')
        for dx, dy in ((-30, 8), (-22, -14), (24, -12), (30, 10)):
            s += (f'<path d="M{fmt(tx + 4)} {fmt(Y(0.38))} Q{fmt(tx + 4 + dx * 0.6)} {fmt(Y(0.38) + dy - 6)} '
                  f'{fmt(tx + 4 + dx)} {fmt(Y(0.38) + dy)}" fill="none" stroke="{L("#2f8f4e")}" stroke-width="7" stroke-linecap="round"/>')
    elif place == "city":
        far = L("#8aa0bf")
        near = L("#56657f")
        for u0, u1, v in ((0, 0.16, 0.5), (0.18, 0.3, 0.36), (0.32, 0.5, 0.56), (0.52, 0.64, 0.3), (0.66, 0.82, 0.48), (0.84, 1, 0.4)):
            s += poly([(u0, v), (u1, v), (u1, 1), (u0, 1)], far)
        for u0, u1, v in ((0.04, 0.26, 0.7), (0.3, 0.46, 0.62), (0.5, 0.7, 0.74), (0.74, 0.96, 0.64)):
            s += poly([(u0, v), (u1, v), (u1, 1), (u0, 1)], near)
            lit = "#ffd866" if t != "day" else "#cfe6f5"
            for uu in (u0 + 0.04, u0 + 0.1):
                s += f'<rect x="{fmt(X(uu))}" y="{fmt(Y(v + 0.06))}" width="6" height="7" fill="{lit}" fill-opacity="0.85"/>'
    else:  # desert
        s += poly([(0.08, 0.74), (0.14, 0.52), (0.42, 0.52), (0.48, 0.74)], L("#cf7f56"))
        s += poly([(0, 0.78), (0.4, 0.72), (0.8, 0.8), (1, 0.76)] + bottom, L("#f0c27b"))
        s += poly([(0, 0.92), (0.5, 0.86), (1, 0.94)] + bottom, L("#d99a55"))
        cx = X(0.78)
        c = L("#4a8a3c")
        s += (f'<path d="M{fmt(cx)} {fmt(Y(0.9))} L{fmt(cx)} {fmt(Y(0.5))} M{fmt(cx)} {fmt(Y(0.7))} L{fmt(cx - 12)} {fmt(Y(0.7))} '
              f'L{fmt(cx - 12)} {fmt(Y(0.6))} M{fmt(cx)} {fmt(Y(0.64))} L{fmt(cx + 11)} {fmt(Y(0.64))} L{fmt(cx + 11)} {fmt(Y(0.54))}" '
              f'fill="none" stroke="{c}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>')
    s += f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="5" fill="none" stroke="{INK}" stroke-width="{LINE + 1}"/>'
    return defs, s


# 200 wide: the city card (at x 792) ends at 892, left of the page arrow at 920
CARD_W, CARD_H = 200, 320


def card_frame(color, title_lines):
    w, h = CARD_W, CARD_H
    s = f'<rect x="1.5" y="1.5" width="{w - 3}" height="{h - 3}" rx="22" {st(shade(color, -0.25))}/>'
    s += f'<rect x="1.5" y="1.5" width="{w - 3}" height="{h - 9}" rx="22" fill="{color}"/>'
    s += f'<rect x="22" y="6" width="{w - 44}" height="5" rx="2.5" fill="#ffffff" fill-opacity="0.35"/>'
    if len(title_lines) == 1:
        t = title_lines[0]
        size = fit_size(t, w - 36, 28)
        s += label(t, w / 2, 276, size, weight=max(4.5, size * 0.22))
    else:
        for i, t in enumerate(title_lines):
            s += label(t, w / 2, 262 + i * 30, 22, weight=5)
    return s


def location_card(place, title):
    defs, scene = mini_scene(place, "day", 12, 12, CARD_W - 24, 232, "card" + place)
    s = card_frame(PLACE_COLOR[place], [title])
    return (CARD_W, CARD_H, s + scene), defs


def coming_card(color, key):
    s = card_frame(color, ["COMING", "SOON"])
    s += f'<rect x="12" y="12" width="{CARD_W - 24}" height="232" rx="10" {st(shade(color, -0.45))}/>'
    for i in range(5):
        s += f'<circle cx="{30 + i * 35}" cy="{40 + (i * 53) % 170}" r="2" fill="#ffffff" fill-opacity="0.5"/>'
    c = CARD_W / 2
    s += label("?", c, 118, 110, fill="#ffd23f", weight=20, ow=4.5, shadow=5)
    # a padlock below the question mark
    arch = f"M{fmt(c - 14)} 206 L{fmt(c - 14)} 196 Q{fmt(c - 14)} 184 {fmt(c)} 184 Q{fmt(c + 14)} 184 {fmt(c + 14)} 196 L{fmt(c + 14)} 206"
    s += f'<path d="{arch}" fill="none" stroke="{INK}" stroke-width="9"/>'
    s += f'<path d="{arch}" fill="none" stroke="#ced4da" stroke-width="4"/>'
    s += f'<rect x="{fmt(c - 22)}" y="202" width="44" height="32" rx="6" {st(GOLD)}/>'
    s += f'<circle cx="{fmt(c)}" cy="215" r="4" fill="{INK}"/><rect x="{fmt(c - 2)}" y="216" width="4" height="10" fill="{INK}"/>'
    return CARD_W, CARD_H, s


def location_play():
    return round_button(104, GREEN, lambda cx, cy, r: icon_play(cx + r * 0.15, cy, r))


def arrow_button(left, color=ORANGE):
    # 52 across: at x 920 it spans 894 .. 946, clear of the city card
    return round_button(52, color, lambda cx, cy, r: icon_arrow(cx, cy, r * 1.1, left=left))


def home_button():
    return round_button(64, PURPLE, lambda cx, cy, r: icon_home(cx, cy, r))


# ------------------------------------------------------------------ level select
LVL_W, LVL_H = 180, 170


def level_button(place, t, number):
    color = PLACE_COLOR[place]
    w, h = LVL_W, LVL_H
    s = f'<rect x="1.5" y="1.5" width="{w - 3}" height="{h - 3}" rx="22" {st(shade(color, -0.25))}/>'
    s += f'<rect x="1.5" y="1.5" width="{w - 3}" height="{h - 9}" rx="22" fill="{color}"/>'
    defs, scene = mini_scene(place, t, 11, 11, w - 22, h - 30, f"lv{number}")
    s += scene
    # the level's number on a badge at the top left
    s += f'<circle cx="30" cy="30" r="19" {st("#ffd23f")}/>'
    s += label(str(number), 30, 31, fit_size(str(number), 24, 20), fill=INK, outline=None, weight=4.2)
    return (w, h, s), defs


def lock_icon():
    """Lays over a locked level button: a dark veil and a padlock."""
    w, h = LVL_W, LVL_H
    s = f'<rect x="1.5" y="1.5" width="{w - 3}" height="{h - 3}" rx="22" fill="#14162a" fill-opacity="0.55"/>'
    cx, cy = w / 2, h / 2 + 6
    s += f'<path d="M{cx - 22} {cy - 10} L{cx - 22} {cy - 26} Q{cx - 22} {cy - 50} {cx} {cy - 50} Q{cx + 22} {cy - 50} {cx + 22} {cy - 26} L{cx + 22} {cy - 10}" fill="none" stroke="{INK}" stroke-width="16"/>'
    s += f'<path d="M{cx - 22} {cy - 10} L{cx - 22} {cy - 26} Q{cx - 22} {cy - 50} {cx} {cy - 50} Q{cx + 22} {cy - 50} {cx + 22} {cy - 26} L{cx + 22} {cy - 10}" fill="none" stroke="#ced4da" stroke-width="8"/>'
    s += f'<rect x="{cx - 36}" y="{cy - 16}" width="72" height="56" rx="10" {st(GOLD)}/>'
    s += f'<rect x="{cx - 30}" y="{cy - 11}" width="60" height="8" rx="4" fill="#ffffff" fill-opacity="0.4"/>'
    s += f'<circle cx="{cx}" cy="{cy + 8}" r="7" fill="{INK}"/><path d="M{cx - 4} {cy + 10} L{cx + 4} {cy + 10} L{cx + 3} {cy + 26} L{cx - 3} {cy + 26} Z" fill="{INK}"/>'
    return w, h, s


def back_round():
    return round_button(64, BLUE, lambda cx, cy, r: icon_arrow(cx, cy, r * 1.05, left=True))


def window_icon(bird):
    """The window icon: a bird inside the gun sight."""
    w = h = 128
    s = f'<rect x="2" y="2" width="124" height="124" rx="28" fill="url(#iconsky)"/>'
    s += f'<rect x="2" y="2" width="124" height="124" rx="28" fill="none" stroke="{INK}" stroke-width="{LINE + 1}"/>'
    s += f'<g transform="translate(22 32) scale(0.92)">{bird}</g>'
    s += f'<circle cx="64" cy="64" r="44" fill="none" stroke="{INK}" stroke-width="10"/>'
    s += f'<circle cx="64" cy="64" r="44" fill="none" stroke="{RED}" stroke-width="5"/>'
    for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
        a = f'M{64 + dx * 30} {64 + dy * 30} L{64 + dx * 54} {64 + dy * 54}'
        s += f'<path d="{a}" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>'
        s += f'<path d="{a}" stroke="{RED}" stroke-width="4" stroke-linecap="round"/>'
    return w, h, s
