# SPDX-License-Identifier: MIT
"""Buttons, panels, pickups and the other pieces of the screens."""
from svglib import *

WHITE = "#ffffff"
GREEN = "#4cba5a"
BLUE = "#3a86ff"
ORANGE = "#fb8c1c"
PURPLE = "#8e5cd9"
RED = "#e63946"
GOLD = "#ffc53d"
TEAL = "#1fa99a"
SLATE = "#3d405b"
WELL = "#23253a"
SAND = "#f2cc8f"

BTN_W, BTN_H = 164, 66   # the common text button


def plate(x, y, w, h, color, r=None, lip=6):
    """A raised rounded plate: outline, darker lip below, soft highlight."""
    r = min(h / 2.6, 20) if r is None else r
    s = f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" {st(shade(color, -0.28))}/>'
    s += f'<rect x="{fmt(x + 1.5)}" y="{fmt(y + 1.5)}" width="{fmt(w - 3)}" height="{fmt(h - 3 - lip)}" rx="{fmt(r - 1.5)}" fill="{color}"/>'
    s += (f'<rect x="{fmt(x + r * 0.6)}" y="{fmt(y + 5)}" width="{fmt(w - r * 1.2)}" height="{fmt((h - lip) * 0.24)}" '
          f'rx="{fmt((h - lip) * 0.12)}" fill="#ffffff" fill-opacity="0.28"/>')
    return s


def disc(cx, cy, r, color, lip=5):
    s = f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {st(shade(color, -0.28))}/>'
    s += f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy - lip / 2)}" rx="{fmt(r - 1.5)}" ry="{fmt(r - 1.5 - lip / 2)}" fill="{color}"/>'
    s += (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy - r * 0.52)}" rx="{fmt(r * 0.55)}" ry="{fmt(r * 0.2)}" '
          f'fill="#ffffff" fill-opacity="0.3"/>')
    return s


def text_button(text, color, w=BTN_W, h=BTN_H, size=24):
    lip = 6
    s = plate(1.5, 1.5, w - 3, h - 3, color, lip=lip)
    size = fit_size(text, w - 30, size)
    s += label(text, w / 2, (h - lip) / 2 + 1, size, weight=max(4, size * 0.22))
    return w, h, s


# ------------------------------------------------------------------ icons
def icon_play(cx, cy, r, fill=WHITE):
    p = [(cx - r * 0.55, cy - r * 0.8), (cx + r * 0.85, cy), (cx - r * 0.55, cy + r * 0.8)]
    return f'<polygon points="{" ".join(f"{fmt(a)},{fmt(b)}" for a, b in p)}" {st(fill)}/>'


def icon_arrow(cx, cy, r, left=False, fill=WHITE):
    k = -1 if left else 1
    p = [(-0.8, -0.3), (0.05, -0.3), (0.05, -0.8), (0.85, 0), (0.05, 0.8), (0.05, 0.3), (-0.8, 0.3)]
    q = " ".join(f"{fmt(cx + k * x * r)},{fmt(cy + y * r)}" for x, y in p)
    return f'<polygon points="{q}" {st(fill)}/>'


def icon_pause(cx, cy, r, fill=WHITE):
    w, h = r * 0.42, r * 1.4
    return (f'<rect x="{fmt(cx - r * 0.62)}" y="{fmt(cy - h / 2)}" width="{fmt(w)}" height="{fmt(h)}" rx="3" {st(fill)}/>'
            f'<rect x="{fmt(cx + r * 0.2)}" y="{fmt(cy - h / 2)}" width="{fmt(w)}" height="{fmt(h)}" rx="3" {st(fill)}/>')


def icon_home(cx, cy, r, fill=WHITE):
    p = [(0, -0.85), (0.9, 0), (0.62, 0), (0.62, 0.8), (-0.62, 0.8), (-0.62, 0), (-0.9, 0)]
    q = " ".join(f"{fmt(cx + x * r)},{fmt(cy + y * r)}" for x, y in p)
    return (f'<polygon points="{q}" {st(fill)}/>'
            f'<rect x="{fmt(cx - r * 0.2)}" y="{fmt(cy + r * 0.25)}" width="{fmt(r * 0.4)}" height="{fmt(r * 0.55)}" fill="{INK}"/>')


def icon_info(cx, cy, r, fill=WHITE):
    return (f'<circle cx="{fmt(cx)}" cy="{fmt(cy - r * 0.62)}" r="{fmt(r * 0.2)}" {st(fill, sw=2.5)}/>'
            f'<path d="M{fmt(cx - r * 0.3)} {fmt(cy - r * 0.2)} L{fmt(cx + r * 0.12)} {fmt(cy - r * 0.2)} '
            f'L{fmt(cx + r * 0.12)} {fmt(cy + r * 0.7)} M{fmt(cx - r * 0.3)} {fmt(cy + r * 0.7)} L{fmt(cx + r * 0.4)} {fmt(cy + r * 0.7)}" '
            f'fill="none" stroke="{INK}" stroke-width="{fmt(r * 0.34 + 6)}" stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="M{fmt(cx - r * 0.3)} {fmt(cy - r * 0.2)} L{fmt(cx + r * 0.12)} {fmt(cy - r * 0.2)} '
            f'L{fmt(cx + r * 0.12)} {fmt(cy + r * 0.7)} M{fmt(cx - r * 0.3)} {fmt(cy + r * 0.7)} L{fmt(cx + r * 0.4)} {fmt(cy + r * 0.7)}" '
            f'fill="none" stroke="{fill}" stroke-width="{fmt(r * 0.34)}" stroke-linecap="round" stroke-linejoin="round"/>')


def round_button(d, color, icon):
    r = d / 2 - 1.5
    return d, d, disc(d / 2, d / 2, r, color) + icon(d / 2, d / 2 - 2.5, r * 0.52)


# ------------------------------------------------------------------ level
def start_button():
    w, h = 260, 100
    s = plate(1.5, 1.5, w - 3, h - 3, GREEN, r=28, lip=8)
    s += icon_play(46, 45, 20)
    s += label("START", 158, 46, 38, weight=8)
    return w, h, s


def pause_button():
    return round_button(64, BLUE, lambda cx, cy, r: icon_pause(cx, cy, r * 1.25))


def resume_button():
    return round_button(112, GREEN, lambda cx, cy, r: icon_play(cx + r * 0.15, cy, r))


def ammo_crate():
    """A crate of bullets hanging from a small parachute."""
    w, h = 72, 92
    s = ""
    # canopy
    s += f'<path d="M4 34 Q4 2 36 2 Q68 2 68 34 Q60 28 52 34 Q44 28 36 34 Q28 28 20 34 Q12 28 4 34 Z" {st(RED)}/>'
    s += f'<path d="M20 34 Q22 10 36 3 Q50 10 52 34 Q44 28 36 34 Q28 28 20 34 Z" fill="#ffffff"/>'
    s += f'<path d="M20 34 Q22 10 36 3 Q50 10 52 34" fill="none" stroke="{INK}" stroke-width="2"/>'
    s += f'<path d="M6 35 L20 56 M66 35 L52 56 M36 34 L36 56" stroke="{INK}" stroke-width="1.8"/>'
    # crate
    s += f'<rect x="14" y="54" width="44" height="36" rx="3" {st("#c98a4b")}/>'
    s += f'<path d="M14 62 L58 62 M14 82 L58 82" stroke="{INK}" stroke-width="2"/>'
    s += f'<rect x="22" y="64" width="28" height="16" rx="2" fill="#8a5a2b"/>'
    for bx in (27, 33, 39, 45):
        s += (f'<path d="M{bx - 2} 78 L{bx - 2} 70 Q{bx} 65 {bx + 2} 70 L{bx + 2} 78 Z" '
              f'fill="{GOLD}" stroke="{INK}" stroke-width="1.2"/>')
    return w, h, s


def slow_token():
    """A golden coin with an hourglass."""
    w = h = 60
    s = f'<circle cx="30" cy="30" r="27" {st(GOLD)}/>'
    s += f'<circle cx="30" cy="30" r="21" fill="none" stroke="#e09b1a" stroke-width="3"/>'
    s += f'<path d="M20 15 L40 15 M20 45 L40 45" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
    s += f'<path d="M22 16 L38 16 Q38 24 30 30 Q38 36 38 44 L22 44 Q22 36 30 30 Q22 24 22 16 Z" {st("#e8f6ff", sw=2.5)}/>'
    s += f'<path d="M25 20 L35 20 Q34 25 30 27 Q26 25 25 20 Z M24 42 Q26 36 30 35 Q34 36 36 42 Z" fill="#f4a259"/>'
    s += f'<path d="M30 30 L30 35" stroke="#f4a259" stroke-width="1.6"/>'
    s += '<ellipse cx="20" cy="14" rx="6" ry="3" fill="#ffffff" fill-opacity="0.5" transform="rotate(-30 20 14)"/>'
    return w, h, s


# ------------------------------------------------------------------ panels
def board(x, y, w, h, face=SLATE, frame=SAND):
    s = f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="26" {st(frame)}/>'
    s += f'<rect x="{fmt(x + 12)}" y="{fmt(y + 12)}" width="{fmt(w - 24)}" height="{fmt(h - 24)}" rx="16" {st(face, sw=2.5)}/>'
    s += (f'<rect x="{fmt(x + 24)}" y="{fmt(y + 4)}" width="{fmt(w - 48)}" height="4" rx="2" '
          f'fill="#ffffff" fill-opacity="0.45"/>')
    return s


def ribbon(cx, cy, w, color, text, size=30):
    h = 54
    s = (f'<path d="M{fmt(cx - w / 2 - 26)} {fmt(cy - h / 2 + 10)} L{fmt(cx - w / 2 + 6)} {fmt(cy - h / 2 + 10)} '
         f'L{fmt(cx - w / 2 + 6)} {fmt(cy + h / 2 + 8)} L{fmt(cx - w / 2 - 26)} {fmt(cy + h / 2 + 8)} '
         f'L{fmt(cx - w / 2 - 14)} {fmt(cy + 9)} Z" {st(shade(color, -0.3))}/>')
    s += (f'<path d="M{fmt(cx + w / 2 + 26)} {fmt(cy - h / 2 + 10)} L{fmt(cx + w / 2 - 6)} {fmt(cy - h / 2 + 10)} '
          f'L{fmt(cx + w / 2 - 6)} {fmt(cy + h / 2 + 8)} L{fmt(cx + w / 2 + 26)} {fmt(cy + h / 2 + 8)} '
          f'L{fmt(cx + w / 2 + 14)} {fmt(cy + 9)} Z" {st(shade(color, -0.3))}/>')
    s += f'<rect x="{fmt(cx - w / 2)}" y="{fmt(cy - h / 2)}" width="{fmt(w)}" height="{h}" rx="8" {st(color)}/>'
    s += label(text, cx, cy, fit_size(text, w - 30, size), weight=6.5)
    return s


# Where a score's plate goes. The game writes each score with its top left at a
# fixed point and the digits grow to the right, so a plate is centred between
# the narrowest one-digit score ("1") and the widest five-digit one ("88888"),
# with the same room to spare on both sides of those two. The figures are the
# ink of the game's fonts (FreeType, light hinting) at their sizes, measured
# from the text's top left: x from its left end of "1" to the right end of
# "88888", y over the digits (the outline included).
PAUSE_SCORE_INK = (0, 14, 133, 2, 35)   # PauseScore 48: left, right of "1", right of "88888", top, bottom
MENU_SCORE_INK = (-1, 12, 73, 5, 28)    # Menu_score 28 with its 2-pixel outline
PLATE_PAD = 10                          # plate beyond the ink, at the widest score and above and below


def score_plate_box(tx, ty, ink, pad=PLATE_PAD, copies_dy=0):
    """The plate (x, y, w, h) for scores written at (tx, ty). copies_dy: a
    second copy drawn that many pixels higher (the panels' darker copy)."""
    left, right1, right5, top, bottom = ink
    mid = tx + ((left + right1) / 2 + (left + right5) / 2) / 2
    half = tx + right5 + pad - mid
    top_y = ty - copies_dy + top - pad
    bottom_y = ty + bottom + pad
    return mid - half, top_y, 2 * half, bottom_y - top_y


def score_well(tx, ty, caption_y=None, copies_dy=2):
    """The dark slot on which the game writes the score in beige, for the score
    written at (tx, ty) in PauseScore (and its darker copy copies_dy higher)."""
    x, y, w, h = score_plate_box(tx, ty, PAUSE_SCORE_INK, copies_dy=copies_dy)
    s = ""
    if caption_y is not None:
        s += label("SCORE", x + w / 2, caption_y, 20, fill=SAND, weight=4.5, ow=2.5)
    s += (f'<rect id="score_plate" x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="14" '
          f'fill="{WELL}" stroke="#5a5e8a" stroke-width="2.5"/>')
    return s


def star_socket(cx, cy, r):
    return (f'<polygon points="{star_points(cx, cy, r, r * 0.48)}" fill="{WELL}" stroke="#5a5e8a" '
            f'stroke-width="3" stroke-linejoin="round"/>')


def pause_panel(sleeper):
    """The pause overlay's background, 720 x 420, centred at (448, 256).
    The score is written at about (425, 196)."""
    w, h = 720, 420
    ox, oy = 448 - w / 2, 256 - h / 2          # room position of the box
    s = f'<rect x="0" y="0" width="{w}" height="{h}" rx="30" fill="#1b1e34" fill-opacity="0.35"/>'
    s += board(6, 6, w - 12, h - 12)
    s += ribbon(448 - ox, 84 - oy, 250, BLUE, "PAUSED")
    s += score_well(425 - ox, 198 - oy, caption_y=166 - oy)
    # a sleeping owl to keep the left side company
    s += f'<g transform="translate({fmt(150 - ox)} {fmt(230 - oy)}) scale(1.3)">{sleeper}</g>'
    s += label("Z", 268 - ox, 206 - oy, 22, fill=WHITE, weight=4.5, ow=2.5)
    s += label("Z", 290 - ox, 180 - oy, 16, fill=WHITE, weight=3.5, ow=2.5)
    return w, h, s


def end_panel(win):
    """The win or lose panel: a full-screen dim with the board in the middle.
    The score is written at about (455, 225) on the win panel and (455, 215)
    on the lose panel; the win panel shows sockets where the stars land."""
    w, h = 960, 540
    s = f'<rect width="{w}" height="{h}" fill="#14162a" fill-opacity="0.5"/>'
    if win:
        s += board(300, 58, 360, 418)
        s += ribbon(480, 100, 260, GREEN, "YOU WIN!", 32)
        s += score_well(455, 227, caption_y=196)
        s += label("STARS", 480, 322, 18, fill=SAND, weight=4, ow=2.5)
        for x in (380, 475, 570):
            s += star_socket(x, 400, 40)
    else:
        s += board(190, 64, 580, 430)
        s += ribbon(480, 106, 300, RED, "TRY AGAIN", 32)
        s += score_well(455, 217, caption_y=186)
        for x in (410, 480, 550):
            s += star_socket(x, 330, 26)
        s += label("NOT ENOUGH POINTS", 480, 376, 16, fill=SAND, weight=3.6, ow=2.5)
    return w, h, s


def big_star():
    w, h = 84, 80
    s = f'<polygon points="{star_points(42, 43, 40, 19)}" {st(GOLD)}/>'
    s += f'<polygon points="{star_points(42, 43, 27, 12)}" fill="#ffe07a"/>'
    s += '<ellipse cx="30" cy="28" rx="7" ry="4" fill="#ffffff" fill-opacity="0.7" transform="rotate(-35 30 28)"/>'
    return w, h, s


SLOT_OY = 4  # the star slots' origin: 4 pixels below the top of their box


def small_star():
    w, h = 48, 46
    s = f'<polygon points="{star_points(24, 25, 22, 10.5)}" {st(GOLD, sw=2.5)}/>'
    s += f'<polygon points="{star_points(24, 25, 14, 6.5)}" fill="#ffe07a"/>'
    return w, h, s
