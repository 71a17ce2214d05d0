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


def ad_posters():
    P = []
    # 1 frog on a lily pad
    P.append(poster("FROG HOP", "#2d9c4a", "#8fd3f4",
                    f'<ellipse cx="44" cy="78" rx="30" ry="8" {st("#3fae5a", sw=2)}/>'
                    f'<ellipse cx="44" cy="64" rx="18" ry="13" {st("#6ccf5b", sw=2.5)}/>'
                    f'<circle cx="36" cy="50" r="6" {st("#6ccf5b", sw=2)}/><circle cx="52" cy="50" r="6" {st("#6ccf5b", sw=2)}/>'
                    f'<circle cx="37" cy="50" r="2.4" fill="{INK}"/><circle cx="53" cy="50" r="2.4" fill="{INK}"/>'
                    f'<path d="M36 66 Q44 72 52 66" fill="none" stroke="{INK}" stroke-width="2" stroke-linecap="round"/>'))
    # 2 rocket
    stars_ = "".join(f'<circle cx="{x}" cy="{y}" r="1.5" fill="#fff"/>' for x, y in ((14, 40), (30, 80), (70, 44), (92, 40), (60, 84)))
    P.append(poster("SPACE RUN", "#3a2f7a", "#17163a", stars_ +
                    f'<path d="M30 82 Q34 56 56 42 Q62 60 44 86 Z" {st("#e8e8f0", sw=2.5)}/>'
                    f'<circle cx="46" cy="62" r="5" {st("#4cc9f0", sw=2)}/>'
                    f'<path d="M32 80 L22 90 L36 88 Z M42 86 L40 92 L48 88 Z" {st("#ff8c1a", sw=2)}/>'))
    # 3 candies
    P.append(poster("CANDY POP", "#e0458f", "#ffd6e8",
                    f'<circle cx="34" cy="62" r="13" {st("#ff5d8f", sw=2.5)}/>'
                    f'<path d="M22 62 L12 54 L12 70 Z M46 62 L56 54 L56 70 Z" {st("#ff5d8f", sw=2)}/>'
                    f'<path d="M28 54 Q34 62 28 70 M36 51 Q42 62 36 73" fill="none" stroke="#fff" stroke-width="2.5"/>'
                    f'<circle cx="70" cy="56" r="10" {st("#ffd23f", sw=2.5)}/><path d="M70 66 L70 88" stroke="{INK}" stroke-width="3"/>'))
    # 4 monster
    P.append(poster("MONSTER MAZE", "#6a3fb5", "#c6b3f0",
                    f'<path d="M20 88 L20 60 Q20 40 40 40 Q60 40 60 60 L60 88 L53 82 L47 88 L40 82 L33 88 L27 82 Z" {st("#7ee08a", sw=2.5)}/>'
                    f'<circle cx="40" cy="56" r="9" {st("#fff", sw=2)}/><circle cx="42" cy="57" r="4" fill="{INK}"/>'
                    f'<path d="M30 70 Q40 76 50 70" fill="none" stroke="{INK}" stroke-width="2.5" stroke-linecap="round"/>'
                    f'<path d="M68 40 L68 86 M68 40 L86 40" stroke="#8e6fd0" stroke-width="6"/>'))
    # 5 pirate ship
    P.append(poster("PIRATE GOLD", "#1d5f8a", "#8ecae6",
                    f'<rect x="6" y="78" width="116" height="12" rx="4" fill="#3a86c8"/>'
                    f'<path d="M14 70 L74 70 L66 82 L22 82 Z" {st("#8a5a2b", sw=2.5)}/>'
                    f'<path d="M44 70 L44 36" stroke="{INK}" stroke-width="3"/>'
                    f'<path d="M44 38 Q62 48 44 62 Z" {st("#f8f4e3", sw=2)}/>'
                    f'<path d="M44 36 L30 40 L44 44 Z" {st(INK, sw=1)}/>'))
    # 6 robot
    P.append(poster("ROBO FIX", "#5c6b80", "#d9e2ec",
                    f'<rect x="22" y="46" width="40" height="34" rx="6" {st("#a8b8cc", sw=2.5)}/>'
                    f'<circle cx="34" cy="60" r="5" {st("#ffd23f", sw=2)}/><circle cx="50" cy="60" r="5" {st("#ffd23f", sw=2)}/>'
                    f'<rect x="32" y="70" width="20" height="4" rx="2" fill="{INK}"/>'
                    f'<path d="M42 46 L42 38" stroke="{INK}" stroke-width="3"/><circle cx="42" cy="36" r="3.5" {st(RED, sw=2)}/>'
                    f'<path d="M70 50 L84 64 M80 48 L86 54 L82 58" stroke="{INK}" stroke-width="4" stroke-linecap="round" fill="none"/>'))
    # 7 fish
    P.append(poster("FISH TANK", "#1a8fb0", "#6fd3ea",
                    f'<path d="M20 62 Q38 44 58 62 Q38 80 20 62 Z M58 62 L72 52 L72 72 Z" {st("#ff8c1a", sw=2.5)}/>'
                    f'<circle cx="30" cy="59" r="2.6" fill="{INK}"/>'
                    f'<circle cx="80" cy="48" r="5" fill="none" stroke="#fff" stroke-width="2"/>'
                    f'<circle cx="88" cy="38" r="3" fill="none" stroke="#fff" stroke-width="2"/>'))
    # 8 kart
    P.append(poster("TURBO KART", "#c4302b", "#ffe3a3",
                    f'<rect x="6" y="78" width="116" height="12" fill="#6c757d"/>'
                    f'<path d="M16 74 L22 58 L52 58 L62 66 L76 66 L78 74 Z" {st("#3a86ff", sw=2.5)}/>'
                    f'<circle cx="28" cy="76" r="7" {st("#2b2d42", sw=2)}/><circle cx="66" cy="76" r="7" {st("#2b2d42", sw=2)}/>'
                    f'<circle cx="36" cy="54" r="6" {st("#ffd23f", sw=2)}/>'))
    # 9 cat
    P.append(poster("CAT PARTY", "#f08a24", "#ffe8cc",
                    f'<path d="M24 52 L26 34 L38 46 L50 46 L62 34 L64 52 Q66 82 44 82 Q22 82 24 52 Z" {st("#f6a04d", sw=2.5)}/>'
                    f'<circle cx="36" cy="60" r="3" fill="{INK}"/><circle cx="52" cy="60" r="3" fill="{INK}"/>'
                    f'<path d="M40 68 L48 68 L44 72 Z" fill="#ff8fab"/>'
                    f'<path d="M74 40 L86 60 L70 56 Z" {st("#4cc9f0", sw=2)}/>'))
    # 10 ninja
    P.append(poster("NINJA JUMP", "#2b2d42", "#f4a3a3",
                    f'<circle cx="80" cy="46" r="12" fill="#fff2d0"/>'
                    f'<circle cx="40" cy="58" r="16" {st("#34364f", sw=2.5)}/>'
                    f'<rect x="26" y="52" width="28" height="8" rx="4" fill="#ffe0bd"/>'
                    f'<circle cx="34" cy="56" r="2" fill="{INK}"/><circle cx="46" cy="56" r="2" fill="{INK}"/>'
                    f'<path d="M56 52 L70 46 M56 56 L68 58" stroke="{RED}" stroke-width="3" stroke-linecap="round"/>'))
    # 11 dinosaur
    P.append(poster("DINO DIG", "#6b8e23", "#f4e4bc",
                    f'<path d="M14 84 Q20 60 40 60 L50 44 Q56 38 64 42 Q70 48 62 52 L56 56 Q62 70 56 84 Z" {st("#7fcf6a", sw=2.5)}/>'
                    f'<circle cx="60" cy="45" r="2" fill="{INK}"/>'
                    f'<path d="M26 62 L30 56 L34 62 M36 60 L40 54 L44 60" fill="none" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>'
                    f'<path d="M76 84 L84 62 M80 62 L92 66" stroke="#8a5a2b" stroke-width="4" stroke-linecap="round"/>'))
    # 12 snowman
    P.append(poster("SNOW BALL", "#4a78c2", "#dcecff",
                    f'<circle cx="44" cy="74" r="14" {st("#fff", sw=2.5)}/><circle cx="44" cy="50" r="10" {st("#fff", sw=2.5)}/>'
                    f'<circle cx="40" cy="48" r="1.8" fill="{INK}"/><circle cx="48" cy="48" r="1.8" fill="{INK}"/>'
                    f'<path d="M44 52 L52 54 L44 55 Z" fill="#ff8c1a"/>'
                    f'<rect x="34" y="36" width="20" height="6" fill="{INK}"/><rect x="38" y="28" width="12" height="9" fill="{INK}"/>'))
    # 13 bubbles
    P.append(poster("BUBBLE POP", "#1fa99a", "#c8f7ef",
                    "".join(f'<circle cx="{x}" cy="{y}" r="{r}" {st(c, sw=2.5)}/>'
                            for x, y, r, c in ((30, 64, 14, "#ff5d8f"), (56, 56, 11, "#ffd23f"), (50, 80, 8, "#3a86ff"), (76, 44, 8, "#7ee08a")))
                    + '<circle cx="25" cy="58" r="4" fill="#fff" fill-opacity="0.7"/>'))
    # 14 castle
    P.append(poster("TINY KNIGHT", "#8a5a9e", "#ffd7a8",
                    f'<path d="M16 86 L16 54 L22 54 L22 48 L28 48 L28 54 L34 54 L34 48 L40 48 L40 54 L46 54 L46 48 L52 48 L52 54 L58 54 L58 86 Z" {st("#c9b8a8", sw=2.5)}/>'
                    f'<path d="M30 86 L30 72 Q37 64 44 72 L44 86 Z" fill="{INK}"/>'
                    f'<path d="M66 38 L66 58 M66 38 L80 43 L66 48" stroke="{INK}" stroke-width="2.5" fill="{RED}"/>'))
    # 15 dragon egg
    P.append(poster("DRAGON EGG", "#b3261e", "#ffcf99",
                    f'<path d="M40 40 Q60 40 60 66 Q60 86 40 86 Q20 86 20 66 Q20 40 40 40 Z" {st("#9b5de5", sw=2.5)}/>'
                    f'<path d="M24 60 L32 66 L40 58 L48 66 L56 60" fill="none" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>'
                    f'<path d="M70 80 Q66 60 80 48 Q78 62 90 66 Q88 80 70 80 Z" {st("#ff8c1a", sw=2)}/>'))
    # 16 monkey and banana
    P.append(poster("JUNGLE RUN", "#2f7d32", "#c5e8a6",
                    f'<circle cx="40" cy="62" r="18" {st("#8a5a2b", sw=2.5)}/>'
                    f'<ellipse cx="40" cy="68" rx="12" ry="9" fill="#e6c39a"/>'
                    f'<circle cx="34" cy="58" r="2.4" fill="{INK}"/><circle cx="46" cy="58" r="2.4" fill="{INK}"/>'
                    f'<circle cx="21" cy="58" r="5" {st("#e6c39a", sw=2)}/><circle cx="59" cy="58" r="5" {st("#e6c39a", sw=2)}/>'
                    f'<path d="M66 44 Q86 48 84 70 Q78 54 66 50 Z" {st("#ffd23f", sw=2)}/>'))
    return P


def badge(word, c1, art):
    s = f'<circle cx="36" cy="36" r="34" {st(c1)}/>'
    s += f'<circle cx="36" cy="36" r="27" fill="none" stroke="#ffffff" stroke-width="2" stroke-dasharray="4 4" stroke-opacity="0.7"/>'
    s += art
    size = fit_size(word, 50, 11)
    s += f'<rect x="{fmt(36 - text_width(word, size) / 2 - 7)}" y="47" width="{fmt(text_width(word, size) + 14)}" height="18" rx="9" {st("#ffd23f", sw=2)}/>'
    s += label(word, 36, 56, size, fill=INK, outline=None, weight=2.6)
    return BW, BH, s


def ad_badges():
    B = []
    B.append(badge("DICE", "#e63946",
                   f'<rect x="24" y="14" width="24" height="24" rx="5" {st("#fff", sw=2.5)}/>'
                   '<circle cx="30" cy="20" r="2.4" fill="#2b2d42"/><circle cx="36" cy="26" r="2.4" fill="#2b2d42"/><circle cx="42" cy="32" r="2.4" fill="#2b2d42"/>'))
    B.append(badge("KINGS", "#6a4c93",
                   f'<path d="M22 38 L20 18 L29 26 L36 14 L43 26 L52 18 L50 38 Z" {st("#ffd23f", sw=2.5)}/>'))
    B.append(badge("CARDS", "#2a9d8f",
                   f'<rect x="26" y="12" width="20" height="28" rx="3" {st("#fff", sw=2.5)} transform="rotate(12 36 26)"/>'
                   f'<path d="M33 22 Q36 18 39 22 Q42 26 36 31 Q30 26 33 22 Z" fill="#e63946" transform="rotate(12 36 26)"/>'))
    B.append(badge("PUZZLE", "#3a86ff",
                   f'<path d="M24 18 L32 18 Q32 12 37 12 Q42 12 42 18 L48 18 L48 26 Q54 26 54 31 Q54 36 48 36 L48 42 L24 42 Z" {st("#ffd23f", sw=2.5)}/>'))
    B.append(badge("GOLF", "#4cba5a",
                   f'<path d="M40 40 L40 12 L54 18 L40 24" fill="#e63946" stroke="#2b2d42" stroke-width="2.5" stroke-linejoin="round"/>'
                   f'<circle cx="28" cy="36" r="6" {st("#fff", sw=2.5)}/>'))
    B.append(badge("TANKS", "#6b705c",
                   f'<rect x="18" y="30" width="36" height="10" rx="5" {st("#3a3d2e", sw=2.5)}/>'
                   f'<path d="M24 30 L26 22 L44 22 L46 30 Z" {st("#a5a58d", sw=2.5)}/>'
                   f'<path d="M44 24 L58 20" stroke="#2b2d42" stroke-width="4" stroke-linecap="round"/>'))
    B.append(badge("BOWL", "#fb8c1c",
                   f'<path d="M32 42 Q26 32 30 24 Q28 16 32 12 Q36 16 34 24 Q38 32 32 42 Z" {st("#fff", sw=2.5)}/>'
                   f'<circle cx="45" cy="34" r="8" {st("#2b2d42", sw=2)}/>'))
    B.append(badge("GEMS", "#1d3557",
                   f'<path d="M24 22 L30 14 L42 14 L48 22 L36 40 Z" {st("#4cc9f0", sw=2.5)}/>'
                   f'<path d="M24 22 L48 22 M30 14 L36 40 L42 14" fill="none" stroke="#2b2d42" stroke-width="1.5"/>'))
    return B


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


CARD_W, CARD_H = 224, 320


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
        s += f'<circle cx="{30 + i * 41}" cy="{40 + (i * 53) % 170}" r="2" fill="#ffffff" fill-opacity="0.5"/>'
    s += label("?", 112, 118, 110, fill="#ffd23f", weight=20, ow=4.5, shadow=5)
    # a padlock below the question mark
    s += f'<path d="M98 206 L98 196 Q98 184 112 184 Q126 184 126 196 L126 206" fill="none" stroke="{INK}" stroke-width="9"/>'
    s += f'<path d="M98 206 L98 196 Q98 184 112 184 Q126 184 126 196 L126 206" fill="none" stroke="#ced4da" stroke-width="4"/>'
    s += f'<rect x="90" y="202" width="44" height="32" rx="6" {st(GOLD)}/>'
    s += f'<circle cx="112" cy="215" r="4" fill="{INK}"/><rect x="110" y="216" width="4" height="10" fill="{INK}"/>'
    return CARD_W, CARD_H, s


def location_play():
    return round_button(104, GREEN, lambda cx, cy, r: icon_play(cx + r * 0.15, cy, r))


def arrow_button(left, color=ORANGE):
    return round_button(68, color, lambda cx, cy, r: icon_arrow(cx, cy, r * 1.1, left=left))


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
