# SPDX-License-Identifier: MIT
"""The birds, the planes and what a kill leaves behind."""
from svglib import *

W = "#ffffff"


def eye(cx, cy, r, look=1.0, white=W):
    """A cartoon eye: white ball, dark pupil towards the heading, a glint."""
    return (f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {st(white, sw=2)}/>'
            f'<circle cx="{fmt(cx + r * 0.35 * look)}" cy="{fmt(cy + r * 0.05)}" r="{fmt(r * 0.5)}" fill="{INK}"/>'
            f'<circle cx="{fmt(cx + r * 0.5 * look)}" cy="{fmt(cy - r * 0.2)}" r="{fmt(r * 0.18)}" fill="{W}"/>')


def blob(circles, fill, sw=LINE):
    """Overlapping circles drawn as one puffy shape with one outer outline."""
    o = "".join(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r + sw / 2)}" fill="{INK}"/>'
                for x, y, r in circles)
    i = "".join(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r - sw / 2)}" fill="{fill}"/>'
                for x, y, r in circles)
    return o + i


# ------------------------------------------------------------------ afro bird
def afro(f):
    body = "#ffc53d"
    wing = "#fb8500"
    hair = "#4a2c2a"
    s = ""
    # tail
    s += f'<path d="M22 42 L5 34 L9 44 L4 52 L23 50 Z" {st(wing)}/>'
    if f == 1:  # far wing, down
        s += f'<path d="M36 48 Q30 62 22 68 Q38 66 48 50 Z" {st(shade(wing, -0.2))}/>'
    s += f'<ellipse cx="42" cy="45" rx="24" ry="19" {st(body)}/>'
    s += '<ellipse cx="48" cy="52" rx="14" ry="9" fill="#fff0c2"/>'
    s += f'<circle cx="66" cy="37" r="14" {st(body)}/>'
    s += blob([(50, 22, 9), (55, 13, 10), (65, 9, 10), (75, 12, 9.5), (81, 20, 8),
               (47, 31, 7), (60, 20, 10), (72, 21, 8)], hair)
    # a few curls for texture
    s += (f'<path d="M56 14 q3 -3 6 0 M66 11 q3 -3 6 0 M73 19 q3 -3 6 0 M52 25 q3 -3 6 0" '
          f'fill="none" stroke="#7a4b45" stroke-width="2" stroke-linecap="round"/>')
    s += '<ellipse cx="70" cy="45" rx="3.5" ry="2.2" fill="#ff8fab"/>'
    s += eye(71, 36, 5.5)
    s += f'<path d="M77 37 L91 42 L77 47 Z" {st(wing)}/>'
    # near wing
    if f == 0:
        s += f'<path d="M34 42 Q26 22 12 10 Q34 12 50 38 Z" {st(wing)}/>'
        s += f'<path d="M30 30 Q24 22 18 17" fill="none" stroke="{shade(wing, -0.25)}" stroke-width="2" stroke-linecap="round"/>'
    else:
        s += f'<path d="M32 44 Q24 58 12 64 Q36 66 50 46 Z" {st(wing)}/>'
        s += f'<path d="M28 54 Q22 59 18 61" fill="none" stroke="{shade(wing, -0.25)}" stroke-width="2" stroke-linecap="round"/>'
    return 92, 72, s


# ------------------------------------------------------------------ eagle
def eagle(f):
    brown = "#7b4a26"
    dark = "#5a3519"
    white = "#f6f1e3"
    yellow = "#ffc300"
    s = ""
    s += f'<path d="M26 36 L3 30 L5 39 L2 47 L26 45 Z" {st(white)}/>'
    if f == 1:
        s += f'<path d="M44 44 L34 62 L42 60 L40 68 L50 62 L52 68 L60 58 L64 44 Z" {st(dark)}/>'
    s += f'<path d="M22 40 Q40 25 70 28 Q86 32 84 42 Q70 56 40 52 Q24 50 22 40 Z" {st(brown)}/>'
    s += f'<path d="M40 50 L44 55 M48 52 L52 57" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>'
    s += f'<path d="M56 50 Q58 56 64 56 L66 51" {st(yellow, sw=2)}/>'
    s += f'<path d="M72 38 Q70 24 84 18 Q96 16 98 27 Q98 36 88 40 Q78 44 72 38 Z" {st(white)}/>'
    s += f'<path d="M94 20 Q108 20 109 31 Q106 28 98 30 Z" {st(yellow)}/>'
    s += f'<path d="M95 27 Q100 28 98 30" fill="none" stroke="{INK}" stroke-width="1.5"/>'
    s += eye(88, 25, 3.6)
    s += f'<path d="M83 20 L93 22" stroke="{INK}" stroke-width="2.5" stroke-linecap="round"/>'
    if f == 0:
        s += f'<path d="M68 33 Q68 14 54 2 L50 9 L44 2 L42 10 L35 5 L36 14 L29 12 Q40 24 42 36 Z" {st(dark)}/>'
        s += f'<path d="M50 30 Q50 22 46 16 M58 30 Q58 20 54 12" fill="none" stroke="{brown}" stroke-width="2" stroke-linecap="round"/>'
    else:
        s += f'<path d="M68 40 Q66 56 54 68 L51 61 L45 68 L43 60 L36 65 L38 56 L31 57 Q42 48 44 40 Z" {st(dark)}/>'
        s += f'<path d="M50 44 Q50 50 47 55 M58 44 Q58 52 55 58" fill="none" stroke="{brown}" stroke-width="2" stroke-linecap="round"/>'
    return 110, 70, s


# ------------------------------------------------------------------ fire bird
def firebird(f):
    red = "#e63946"
    orange = "#fb8500"
    yellow = "#ffd23f"
    s = ""
    # streaming flame tail
    s += f'<path d="M44 38 Q30 24 4 26 Q16 32 14 36 Q2 40 3 48 Q16 44 20 50 Q30 54 46 48 Z" {st(orange)}/>'
    s += f'<path d="M42 40 Q28 31 14 31 Q22 37 18 41 Q26 44 28 48 Q36 49 44 46 Z" fill="{yellow}"/>'
    if f == 1:
        s += f'<path d="M52 46 Q44 60 34 66 Q52 66 62 48 Z" {st(shade(orange, -0.2))}/>'
    s += f'<ellipse cx="56" cy="42" rx="21" ry="14" {st(red)}/>'
    s += '<ellipse cx="60" cy="48" rx="12" ry="6" fill="#ff8a80"/>'
    # crest of flames
    s += f'<path d="M70 26 Q66 14 72 4 Q74 12 78 12 Q78 4 86 0 Q84 10 88 14 Q92 10 96 12 Q90 18 88 26 Z" {st(orange)}/>'
    s += f'<path d="M74 24 Q72 16 75 10 Q77 16 80 16 Q82 10 85 7 Q84 14 87 18 L85 24 Z" fill="{yellow}"/>'
    s += f'<circle cx="80" cy="32" r="12" {st(red)}/>'
    s += eye(84, 30, 4.6)
    s += f'<path d="M79 24 L89 27" stroke="{INK}" stroke-width="2.5" stroke-linecap="round"/>'
    s += f'<path d="M91 30 L103 35 L91 39 Z" {st(yellow)}/>'
    if f == 0:
        s += f'<path d="M66 38 Q66 20 54 4 Q52 12 46 10 Q46 18 38 16 Q42 26 46 38 Z" {st(orange)}/>'
        s += f'<path d="M61 36 Q60 24 54 14 Q52 20 48 19 Q49 26 45 26 Q48 31 50 36 Z" fill="{yellow}"/>'
    else:
        s += f'<path d="M66 44 Q64 58 52 68 Q50 62 44 64 Q46 56 38 58 Q44 50 46 44 Z" {st(orange)}/>'
        s += f'<path d="M61 46 Q60 55 54 61 Q52 58 48 58 Q49 54 45 53 Q48 50 50 46 Z" fill="{yellow}"/>'
    return 104, 70, s


# ------------------------------------------------------------------ hummingbird
def colibri(f):
    green = "#3cb371"
    back = "#217a55"
    throat = "#e0245e"
    wing = "#d8f3ff"
    wa = st(wing, extra='fill-opacity="0.85"')
    wa2 = st(wing, extra='fill-opacity="0.7"')
    s = ""
    s += f'<path d="M20 30 L3 26 L10 33 L4 40 L22 36 Z" {st(back)}/>'
    if f == 1:
        s += f'<path d="M36 28 Q20 48 14 50 Q34 46 44 30 Z" {wa2}/>'
    s += f'<path d="M18 32 Q24 20 42 20 Q56 20 56 28 Q52 38 36 40 Q22 40 18 32 Z" {st(green)}/>'
    s += f'<path d="M26 26 Q36 20 50 22" fill="none" stroke="{back}" stroke-width="3" stroke-linecap="round"/>'
    s += f'<circle cx="56" cy="20" r="9" {st(green)}/>'
    s += f'<path d="M50 25 Q56 34 62 26 Q58 27 56 24 Z" {st(throat, sw=2)}/>'
    s += f'<path d="M63 20 L79 22 L63 23.5 Z" {st(INK, sw=1.5)}/>'
    s += eye(58, 18, 3.4)
    if f == 0:
        s += f'<path d="M34 24 Q22 6 8 2 Q24 2 44 22 Z" {wa}/>'
        s += f'<path d="M36 22 Q26 12 18 8" fill="none" stroke="#9ad8f0" stroke-width="2" stroke-linecap="round"/>'
    else:
        s += f'<path d="M34 30 Q20 42 6 46 Q24 48 44 30 Z" {wa}/>'
        s += f'<path d="M34 34 Q24 40 16 44" fill="none" stroke="#9ad8f0" stroke-width="2" stroke-linecap="round"/>'
    return 80, 52, s


# ------------------------------------------------------------------ owl
def owl_body(f, stunned=False, sleepy=False):
    brown = "#9c6644"
    dark = "#6f4528"
    belly = "#ecd5b4"
    s = ""
    # wings behind the body
    if f == 0:
        s += f'<path d="M26 40 Q10 30 2 10 Q14 16 18 12 Q22 22 32 30 Z" {st(dark)}/>'
        s += f'<path d="M58 40 Q74 30 82 10 Q70 16 66 12 Q62 22 52 30 Z" {st(dark)}/>'
    elif f == 1:
        s += f'<path d="M26 40 Q12 52 4 68 Q16 60 20 64 Q24 54 32 50 Z" {st(dark)}/>'
        s += f'<path d="M58 40 Q72 52 80 68 Q68 60 64 64 Q60 54 52 50 Z" {st(dark)}/>'
    s += f'<path d="M30 14 L27 2 L38 10 Z M54 14 L57 2 L46 10 Z" {st(brown)}/>'
    s += f'<ellipse cx="42" cy="42" rx="21" ry="28" {st(brown)}/>'
    s += f'<ellipse cx="42" cy="52" rx="13" ry="15" fill="{belly}"/>'
    s += (f'<path d="M36 46 l2 2 l2 -2 M44 46 l2 2 l2 -2 M40 53 l2 2 l2 -2 M36 60 l2 2 l2 -2 M44 60 l2 2 l2 -2" '
          f'fill="none" stroke="{dark}" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round"/>')
    s += f'<path d="M42 34 Q34 18 22 24 Q20 36 34 38 Z M42 34 Q50 18 62 24 Q64 36 50 38 Z" fill="{belly}"/>'
    if f == 2:  # folded at its sides
        s += f'<path d="M24 36 Q14 50 22 66 Q30 58 30 42 Z M60 36 Q70 50 62 66 Q54 58 54 42 Z" {st(dark)}/>'
    if sleepy:
        for cx in (33, 53):
            s += f'<circle cx="{cx}" cy="29" r="8.5" {st("#ffd166", sw=2)}/>'
            s += f'<path d="M{cx - 5} 29 Q{cx} 34 {cx + 5} 29" fill="none" stroke="{INK}" stroke-width="2.6" stroke-linecap="round"/>'
    elif stunned:
        for cx in (32, 52):
            s += f'<circle cx="{cx}" cy="29" r="8" {st("#ffd166", sw=2)}/>'
            s += (f'<path d="M{cx - 4} 25 L{cx + 4} 33 M{cx + 4} 25 L{cx - 4} 33" stroke="{INK}" '
                  f'stroke-width="2.6" stroke-linecap="round"/>')
    else:
        for cx in (33, 53):
            s += f'<circle cx="{cx}" cy="29" r="8.5" {st("#ffd166", sw=2)}/>'
            s += f'<circle cx="{cx + 2.5}" cy="29.5" r="4.6" fill="{INK}"/>'
            s += f'<circle cx="{cx + 4}" cy="27.5" r="1.5" fill="{W}"/>'
    s += f'<path d="M40 36 L47 37 L42 44 Z" {st("#f4a259", sw=2)}/>'
    return s


def owl(f):
    # tilted into the heading, the face turned forward
    return 84, 78, f'<g transform="rotate(8 42 40)">{owl_body(f)}</g>'


def owl_falling():
    # upside down, wings flung up, spinning down
    s = f'<g transform="translate(42 44) rotate(165) scale(0.8) translate(-42 -38)">{owl_body(1, stunned=True)}</g>'
    # dizzy stars and a loose feather
    s += star(11, 72, 7, "#ffd23f", sw=2)
    s += star(74, 74, 6, "#ffd23f", sw=2)
    s += star(42, 79, 4.5, "#ffd23f", sw=1.5)
    s += f'<path d="M4 20 Q12 16 16 26 Q8 28 4 20 Z" {st("#9c6644", sw=2)}/>'
    return 84, 84, s


# ------------------------------------------------------------------ toucan
def toucan(f):
    # a blue-black that still reads on a night sky
    black = "#3c3f6b"
    rim = "#7a7fb5"
    bib = "#fff3b0"
    s = ""
    s += f'<path d="M24 34 L4 30 L6 42 L24 42 Z" {st(black)}/>'
    s += f'<path d="M26 42 L14 46 L22 48 Z" {st("#e63946", sw=2)}/>'
    if f == 1:
        s += f'<path d="M38 40 Q30 56 20 62 Q40 62 50 42 Z" {st("#2c2e52")}/>'
    s += f'<ellipse cx="44" cy="36" rx="23" ry="15" {st(black)}/>'
    s += f'<path d="M28 28 Q40 22 56 24" fill="none" stroke="{rim}" stroke-width="3" stroke-linecap="round"/>'
    s += f'<circle cx="64" cy="28" r="12" {st(black)}/>'
    s += f'<path d="M58 30 Q62 46 74 38 Q74 30 70 26 Z" {st(bib, sw=2)}/>'
    # the big beak
    s += f'<path d="M72 18 Q94 14 103 28 Q100 33 96 34 Q84 36 73 36 Z" {st("#ff8c1a")}/>'
    s += f'<path d="M74 19 Q92 15 101 25 Q88 22 74 25 Z" fill="#ffd23f"/>'
    s += f'<path d="M96 24 Q102 27 103 28 Q100 33 96 34 Q98 29 96 24 Z" fill="#e63946"/>'
    s += f'<path d="M73 28 Q88 30 101 30" fill="none" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>'
    s += f'<circle cx="65" cy="24" r="5.5" {st("#4cc9f0", sw=2)}/>'
    s += f'<circle cx="66" cy="24" r="2.6" fill="{INK}"/>'
    s += f'<circle cx="67" cy="23" r="1" fill="{W}"/>'
    if f == 0:
        s += f'<path d="M54 30 Q50 12 34 2 L34 8 L26 6 L30 14 L24 14 Q34 22 36 32 Z" {st("#2c2e52")}/>'
        s += f'<path d="M42 26 Q40 18 34 12" fill="none" stroke="{rim}" stroke-width="2" stroke-linecap="round"/>'
    else:
        s += f'<path d="M54 40 Q50 54 34 62 L34 56 L26 58 L30 50 L24 50 Q34 46 36 38 Z" {st("#2c2e52")}/>'
        s += f'<path d="M42 44 Q40 50 34 54" fill="none" stroke="{rim}" stroke-width="2" stroke-linecap="round"/>'
    return 104, 64, s


# ------------------------------------------------------------------ plane
def plane(f):
    red = "#e63946"
    white = "#f8f9fa"
    s = ""
    s += f'<path d="M12 26 L6 4 L18 4 L34 24 Z" {st(red)}/>'
    s += f'<path d="M10 8 L18 8" stroke="{white}" stroke-width="3" stroke-linecap="round"/>'
    s += f'<path d="M6 28 Q4 22 14 22 L108 22 Q116 26 116 32 Q112 40 100 40 L30 40 Q10 38 6 28 Z" {st(red)}/>'
    s += f'<path d="M14 31 L104 31 Q110 33 108 36 L28 36 Q16 35 14 31 Z" fill="{white}"/>'
    s += f'<ellipse cx="22" cy="30" rx="13" ry="3.5" {st(shade(red, -0.2), sw=2.5)}/>'
    # cockpit with a pilot
    s += f'<path d="M64 22 Q68 8 84 10 Q92 12 94 22 Z" {st("#a8dadc")}/>'
    s += f'<circle cx="80" cy="18" r="4.5" {st("#8d5524", sw=2)}/>'
    s += f'<path d="M76 16 L85 16" stroke="{INK}" stroke-width="2.5" stroke-linecap="round"/>'
    s += f'<path d="M70 14 Q72 12 74 13" fill="none" stroke="{white}" stroke-width="2" stroke-linecap="round"/>'
    # wing
    s += f'<path d="M46 34 L80 34 Q84 40 78 44 L40 46 Q36 40 46 34 Z" {st(shade(red, -0.15))}/>'
    s += f'<circle cx="48" cy="28" r="5" {st(white, sw=2)}/>'
    s += star(48, 28.5, 3.6, "#1d3557", None, 0, 0.45)
    # nose and propeller
    s += f'<path d="M108 22 Q118 24 118 31 Q118 38 108 40 Z" {st("#ced4da")}/>'
    if f == 0:
        s += f'<ellipse cx="121" cy="31" rx="2.5" ry="22" {st("#6c757d", sw=2)}/>'
    else:
        s += f'<ellipse cx="121" cy="31" rx="2.5" ry="22" fill="#adb5bd" fill-opacity="0.45"/>'
        s += f'<ellipse cx="121" cy="31" rx="2" ry="7" {st("#6c757d", sw=2)}/>'
    s += f'<circle cx="118" cy="31" r="3" {st("#ffc300", sw=2)}/>'
    return 124, 56, s


def mirror(w, h, body):
    return w, h, f'<g transform="translate({w} 0) scale(-1 1)">{body}</g>'


# ------------------------------------------------------------------ hit flash
def flash():
    """White so that the kill's tint colours it."""
    import math
    s = f'<polygon points="{star_points(45, 45, 44, 20, n=8, rot=-90)}" fill="#ffffff" fill-opacity="0.55"/>'
    # a dark edge keeps the burst readable on any sky; the tint leaves it dark
    s += f'<polygon points="{star_points(45, 45, 34, 15, n=8, rot=-67.5)}" {st("#e6e6e6", sw=2.5)}/>'
    s += f'<circle cx="45" cy="45" r="12" fill="#ffffff"/>'
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        x, y = 45 + 40 * math.cos(a), 45 + 40 * math.sin(a)
        s += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="2.5" fill="#ffffff"/>'
    return 90, 90, s


# ------------------------------------------------------------------ score popup
def popup(text, good=True):
    fill = "#ffd23f" if good else "#ff4d5a"
    size = 30
    w = 2 * int((text_width(text, size) + 25) / 2)
    h = 48
    s = label(text, w / 2, h / 2 + 1, size, fill=fill, weight=6.5, ow=3, shadow=2.5)
    return w, h, s


def owl_sleeping():
    return owl_body(2, sleepy=True)
