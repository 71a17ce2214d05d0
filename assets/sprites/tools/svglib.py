# SPDX-License-Identifier: MIT
"""Small helpers for writing the game's SVG sprites by hand.

Only plain shapes, solid colours and simple gradients are used, so that the
small rasteriser of SDL_image draws them the same way a browser does.
"""
import re

INK = "#2b2d42"      # the one outline colour
LINE = 3             # the one outline width, in room pixels


def fmt(v):
    s = f"{v:.1f}"
    s = s.rstrip("0").rstrip(".") if "." in s else s
    return "0" if s in ("-0", "") else s


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{body}</svg>\n')


def pc(v):
    return fmt(v * 100) + "%"


def lin(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"/>' for o, c in stops)
    # fractions of the shape's box are written as percentages: the small
    # rasteriser reads a bare number there as pixels
    return (f'<linearGradient id="{gid}" x1="{pc(x1)}" y1="{pc(y1)}" x2="{pc(x2)}" '
            f'y2="{pc(y2)}">{s}</linearGradient>')


def rad(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(
        f'<stop offset="{fmt(o)}" stop-color="{c}"' +
        (f' stop-opacity="{fmt(a)}"' if a != 1 else "") + '/>'
        for o, c, a in stops)
    return (f'<radialGradient id="{gid}" cx="{pc(cx)}" cy="{pc(cy)}" r="{pc(r)}">'
            f'{s}</radialGradient>')


def st(fill, stroke=INK, sw=LINE, extra=""):
    """Attributes for a filled shape with the common outline."""
    a = f'fill="{fill}"'
    if stroke:
        a += f' stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round" stroke-linecap="round"'
    return a + (" " + extra if extra else "")


# ---------------------------------------------------------------- colours

def hex2rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb2hex(t):
    return "#" + "".join(f"{max(0, min(255, int(round(v)))):02x}" for v in t)


def mix(a, b, t):
    """Blend colour a towards b by t (0..1)."""
    A, B = hex2rgb(a), hex2rgb(b)
    return rgb2hex(tuple(A[i] + (B[i] - A[i]) * t for i in range(3)))


def shade(c, k):
    """Darken (k < 0) or lighten (k > 0) a colour."""
    return mix(c, "#000000", -k) if k < 0 else mix(c, "#ffffff", k)


# ---------------------------------------------------------------- letters
# A stroke alphabet on a grid 4 wide and 6 high (y down), drawn with round
# caps. Each glyph: (advance width, path in grid units).
GLYPHS = {
    "A": (4, "M0 6 L2 0 L4 6 M0.8 4 L3.2 4"),
    "B": (4, "M0 3 L0 0 L2.5 0 Q3.8 0 3.8 1.5 Q3.8 3 2.5 3 L0 3 L0 6 L2.7 6 Q4 6 4 4.5 Q4 3 2.5 3"),
    "C": (4, "M4 1 Q3.3 0 2.2 0 Q0 0 0 3 Q0 6 2.2 6 Q3.3 6 4 5"),
    "D": (4, "M0 0 L0 6 L1.8 6 Q4 6 4 3 Q4 0 1.8 0 Z"),
    "E": (3.6, "M3.6 0 L0 0 L0 6 L3.6 6 M0 3 L2.9 3"),
    "F": (3.6, "M3.6 0 L0 0 L0 6 M0 3 L2.9 3"),
    "G": (4, "M4 1 Q3.3 0 2.2 0 Q0 0 0 3 Q0 6 2.2 6 Q4 6 4 3.6 L2.4 3.6"),
    "H": (4, "M0 0 L0 6 M4 0 L4 6 M0 3 L4 3"),
    "I": (0, "M0 0 L0 6"),
    "J": (3.6, "M3.6 0 L3.6 4.2 Q3.6 6 1.8 6 Q0 6 0 4.4"),
    "K": (4, "M0 0 L0 6 M4 0 L0 3.6 M1.4 2.4 L4 6"),
    "L": (3.4, "M0 0 L0 6 L3.4 6"),
    "M": (5, "M0 6 L0 0 L2.5 3.8 L5 0 L5 6"),
    "N": (4, "M0 6 L0 0 L4 6 L4 0"),
    "O": (4.4, "M2.2 0 C5.1 0 5.1 6 2.2 6 C-0.7 6 -0.7 0 2.2 0 Z"),
    "P": (4, "M0 6 L0 0 L2.5 0 Q4 0 4 1.7 Q4 3.4 2.5 3.4 L0 3.4"),
    "Q": (4.4, "M2.2 0 C5.1 0 5.1 6 2.2 6 C-0.7 6 -0.7 0 2.2 0 Z M2.8 4.4 L4.4 6.2"),
    "R": (4, "M0 6 L0 0 L2.5 0 Q4 0 4 1.7 Q4 3.4 2.5 3.4 L0 3.4 M2.2 3.4 L4 6"),
    "S": (4, "M3.9 0.9 Q3.3 0 2 0 Q0.1 0 0.1 1.6 Q0.1 3 2 3 Q4 3 4 4.5 Q4 6 2 6 Q0.6 6 0 5.1"),
    "T": (4, "M0 0 L4 0 M2 0 L2 6"),
    "U": (4, "M0 0 L0 4 Q0 6 2 6 Q4 6 4 4 L4 0"),
    "V": (4.4, "M0 0 L2.2 6 L4.4 0"),
    "W": (5.6, "M0 0 L1.3 6 L2.8 2 L4.3 6 L5.6 0"),
    "X": (4, "M0 0 L4 6 M4 0 L0 6"),
    "Y": (4.4, "M0 0 L2.2 3.2 L4.4 0 M2.2 3.2 L2.2 6"),
    "Z": (4, "M0 0 L4 0 L0 6 L4 6"),
    "0": (4, "M2 0 C4.7 0 4.7 6 2 6 C-0.7 6 -0.7 0 2 0 Z"),
    "1": (3, "M0.2 1.2 L1.8 0 L1.8 6"),
    "2": (4, "M0.2 1.2 Q0.8 0 2 0 Q3.9 0 3.9 1.8 Q3.9 3 0 6 L4 6"),
    "3": (4, "M0.2 0.8 Q0.9 0 2 0 Q3.8 0 3.8 1.5 Q3.8 2.9 1.8 2.9 Q4 2.9 4 4.5 Q4 6 2 6 Q0.8 6 0 5.2"),
    "4": (4, "M3 6 L3 0 L0 4.2 L4 4.2"),
    "5": (4, "M3.8 0 L0.4 0 L0.2 2.8 Q1 2.3 2 2.3 Q4 2.3 4 4.2 Q4 6 2 6 Q0.8 6 0 5.2"),
    "6": (4, "M3.6 0.6 Q3 0 2 0 Q0 0 0 3.5 Q0 6 2 6 Q4 6 4 4.2 Q4 2.5 2 2.5 Q0.6 2.5 0 3.6"),
    "7": (4, "M0 0 L4 0 L1.5 6"),
    "8": (4, "M2 2.9 Q0.2 2.9 0.2 1.45 Q0.2 0 2 0 Q3.8 0 3.8 1.45 Q3.8 2.9 2 2.9 Q0 2.9 0 4.45 Q0 6 2 6 Q4 6 4 4.45 Q4 2.9 2 2.9 Z"),
    "9": (4, "M0.4 5.4 Q1 6 2 6 Q4 6 4 2.5 Q4 0 2 0 Q0 0 0 1.8 Q0 3.5 2 3.5 Q3.4 3.5 4 2.4"),
    "+": (4, "M0.3 3 L3.7 3 M2 1.3 L2 4.7"),
    "-": (3.4, "M0.2 3 L3.2 3"),
    ".": (0, "M0 5.9 L0 6"),
    "!": (0, "M0 0 L0 3.9 M0 5.9 L0 6"),
    "?": (3.6, "M0 1.2 Q0.4 0 1.8 0 Q3.6 0 3.6 1.6 Q3.6 2.7 1.8 3.4 L1.8 4.1 M1.8 5.9 L1.8 6"),
    "'": (0, "M0 0 L0 1.6"),
    ":": (0, "M0 1.9 L0 2 M0 5.9 L0 6"),
    "/": (3, "M0 6 L3 0"),
    " ": (2.6, ""),
}
GAP = 1.7  # space between letters, grid units

_tok = re.compile(r"[MLQCZ]|-?\d+(?:\.\d+)?")


def text_width(text, size):
    """Width in pixels of a text whose letters are size pixels tall."""
    k = size / 6.0
    w = sum(GLYPHS[c][0] for c in text) + GAP * (len(text) - 1)
    return w * k


def text_d(text, x, y, size, anchor="middle", skew=0.0):
    """Path data of a text with its letters size pixels tall, its baseline
    middle (or start) at x and its vertical centre at y."""
    k = size / 6.0
    w = text_width(text, size)
    x0 = x - w / 2 if anchor == "middle" else (x - w if anchor == "end" else x)
    y0 = y - size / 2
    out = []
    pen = 0.0
    for c in text:
        adv, d = GLYPHS[c]
        nums = []
        for t in _tok.findall(d):
            if t.isalpha():
                out.append(t)
            else:
                nums.append(float(t))
                if len(nums) == 2:
                    gx, gy = nums
                    px = x0 + (pen + gx) * k + (6 - gy) * k * skew
                    out.append(f"{fmt(px)} {fmt(y0 + gy * k)}")
                    nums = []
        pen += adv + GAP
    return " ".join(out)


def label(text, x, y, size, fill="#ffffff", outline=INK, weight=None, ow=None,
          anchor="middle", skew=0.0, shadow=None):
    """A text drawn as thick strokes with a dark outline around them."""
    weight = weight if weight is not None else max(2.0, size * 0.2)
    ow = ow if ow is not None else LINE
    d = text_d(text, x, y, size, anchor, skew)
    cap = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    s = ""
    if shadow:
        d2 = text_d(text, x, y + shadow, size, anchor, skew)
        s += f'<path d="{d2}" {cap} stroke="{outline}" stroke-width="{fmt(weight + 2 * ow)}"/>'
    if outline:
        s += f'<path d="{d}" {cap} stroke="{outline}" stroke-width="{fmt(weight + 2 * ow)}"/>'
    s += f'<path d="{d}" {cap} stroke="{fill}" stroke-width="{fmt(weight)}"/>'
    return s


def fit_size(text, max_w, max_size):
    """The largest letter height, up to max_size, at which text fits in max_w."""
    w1 = text_width(text, 6.0) / 6.0
    return min(max_size, max_w / w1)


# ---------------------------------------------------------------- shapes

def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    import math
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append(f"{fmt(cx + r * math.cos(a))},{fmt(cy + r * math.sin(a))}")
    return " ".join(pts)


def star(cx, cy, r, fill="#ffc53d", stroke=INK, sw=LINE, inner=0.48):
    return f'<polygon points="{star_points(cx, cy, r, r * inner)}" {st(fill, stroke, sw)}/>'
