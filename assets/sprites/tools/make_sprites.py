#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes every sprite of the game into assets/sprites/ and the manifest.

Run from anywhere: python3 assets/sprites/tools/make_sprites.py
The drawings live in the modules beside this file; this script only names the
files and lists them in manifest.txt.
"""
import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.dirname(HERE)
sys.path.insert(0, HERE)

from svglib import svg  # noqa: E402
import flyers as fl  # noqa: E402
import backgrounds as bg  # noqa: E402
import ui  # noqa: E402
import menus as mn  # noqa: E402

ENTRIES = []   # (object, files, w, h, ox, oy, depth)
WRITTEN = set()


def write(fname, art, defs=""):
    w, h, body = art
    with open(os.path.join(OUT, fname), "w") as f:
        f.write(svg(w, h, body, defs))
    WRITTEN.add(fname)
    return w, h


def add(obj, files, w, h, depth, ox=None, oy=None):
    ox = w / 2 if ox is None else ox
    oy = h / 2 if oy is None else oy
    ENTRIES.append((obj, files, w, h, ox, oy, depth))


# Depth layers: lower draws first. Every sprite sits below 0, because the
# objects without art (the HUD, the score labels on the panels and the pause
# overlay, the streak banners) draw their texts at depth 0, over all of these.
D_BG = -1000
D_PICKUP = -95
D_PLANE = -92
D_FLYER = -90
D_FALLING = -88
D_FLASH = -70
D_POPUP = -60
D_LEVEL_BTN = -50
D_START = -40
D_PANEL = -30
D_PANEL_BTN = -20


def flyers():
    kinds = [
        ("afro", fl.afro, "o_bird_1", "o_afro_revers", D_FLYER),
        ("eagle", fl.eagle, "o_orel", "o_orel_revers", D_FLYER),
        ("firebird", fl.firebird, "o_fire_bird", "o_fire_bird_revers", D_FLYER),
        ("colibri", fl.colibri, "o_colibri", "o_colibri_revers", D_FLYER),
        ("owl", fl.owl, "o_sova", "o_sova_revers", D_FLYER),
        ("toucan", fl.toucan, "o_tukan", "o_tukan_revers", D_FLYER),
        ("plane", fl.plane, "o_plane", "o_plane_revers", D_PLANE),
    ]
    for name, fn, right, left, depth in kinds:
        rf, lf = [], []
        for f in (0, 1):
            art = fn(f)
            w, h = write(f"{name}_r{f + 1}.svg", art)
            write(f"{name}_l{f + 1}.svg", fl.mirror(*art))
            rf.append(f"{name}_r{f + 1}.svg")
            lf.append(f"{name}_l{f + 1}.svg")
        add(right, rf, w, h, depth)
        add(left, lf, w, h, depth)
    w, h = write("owl_falling.svg", fl.owl_falling())
    add("o_sova_dawn", ["owl_falling.svg"], w, h, D_FALLING)
    w, h = write("hit_flash.svg", fl.flash())
    add("o_shoot", ["hit_flash.svg"], w, h, D_FLASH)
    for pts, good in ((20, 1), (30, 1), (50, 1), (60, 1), (70, 1), (90, 1), (150, 0)):
        text = ("+" if good else "-") + str(pts)
        fname = f"popup_{'plus' if good else 'minus'}{pts}.svg"
        w, h = write(fname, fl.popup(text, good))
        add(f"o_{pts}", [fname], w, h, D_POPUP)


def backgrounds():
    art, defs = bg.menu_bg()
    write("bg_menu.svg", art, defs)
    add("bg_menu", ["bg_menu.svg"], 960, 540, D_BG, 0, 0)
    art, defs = bg.seasons_bg()
    write("bg_seasons.svg", art, defs)
    add("bg_seasons", ["bg_seasons.svg"], 960, 540, D_BG, 0, 0)
    # the level select screens; earned stars stop at y 360 on the mountains
    # screen and at y 354 on the others
    for room, place, title, sy in (("mountains", "mountains", "MOUNTAINS", 360),
                                   ("tropics", "tropics", "TROPICS", 354),
                                   ("sity", "city", "CITY", 354),
                                   ("desert", "desert", "DESERT", 354)):
        art, defs = bg.select_bg(place, title, sy)
        write(f"bg_select_{place}.svg", art, defs)
        add(f"bg_{room}", [f"bg_select_{place}.svg"], 960, 540, D_BG, 0, 0)
    places = ["mountains", "tropics", "city", "desert"]
    times = ["day", "night", "sunset", "dawn"]
    for n in range(1, 17):
        place, t = places[(n - 1) // 4], times[(n - 1) % 4]
        art, defs = bg.level_bg(place, t, str(n))
        fname = f"bg_{place}_{t}.svg"
        write(fname, art, defs)
        add(f"bg_lvl{n}", [fname], 960, 540, D_BG, 0, 0)


def one(obj, fname, art, depth, ox=None, oy=None, defs=""):
    w, h = write(fname, art, defs)
    add(obj, [fname], w, h, depth, ox, oy)


def level_pieces():
    one("o_am", "ammo_crate.svg", ui.ammo_crate(), D_PICKUP)
    one("o_slow_time", "slow_time.svg", ui.slow_token(), D_PICKUP)
    one("o_btn_start", "btn_start.svg", ui.start_button(), D_START)
    one("o_pause", "btn_pause.svg", ui.pause_button(), D_LEVEL_BTN)


def overlays():
    # pause overlay: background panel and its four buttons
    one("o_bg_pause", "pause_panel.svg", ui.pause_panel(fl.owl_sleeping()), D_PANEL)
    one("o_play", "btn_resume.svg", ui.resume_button(), D_PANEL_BTN)
    one("o_pause_restart", "btn_restart.svg", ui.text_button("RESTART", ui.ORANGE), D_PANEL_BTN)
    one("o_pause_menu", "btn_menu.svg", ui.text_button("MENU", ui.PURPLE), D_PANEL_BTN)
    one("o_pause_seasons", "btn_levels.svg", ui.text_button("LEVELS", ui.BLUE), D_PANEL_BTN)
    # end panels; their buttons share the pause overlay's drawings
    one("o_win_bg", "panel_win.svg", ui.end_panel(True), D_PANEL)
    one("o_lose_bg", "panel_lose.svg", ui.end_panel(False), D_PANEL)
    one("o_next_lvl", "btn_next.svg", ui.text_button("NEXT", ui.GREEN), D_PANEL_BTN)
    for obj, fname in (("o_lose_restart", "btn_restart.svg"), ("o_win_lvls", "btn_levels.svg"),
                       ("o_real_restart", "btn_restart.svg"), ("o_lose_lvls", "btn_levels.svg"),
                       ("o_lose_menu", "btn_menu.svg")):
        add(obj, [fname], ui.BTN_W, ui.BTN_H, D_PANEL_BTN)
    w, h = write("star_big.svg", ui.big_star())
    for obj in ("o_star3", "o_star", "o_star2"):
        add(obj, ["star_big.svg"], w, h, D_PANEL_BTN)


D_MENU = -90
D_MENU_BTN = -80
D_TILE_A = -70
D_TILE_B = -69
D_ABOUT = -30
D_ABOUT_BTN = -20
D_CARD = -90
D_CARD_BTN = -80
D_LOCK = -80
D_STAR_SLOT = -70


def menu():
    one("o_menu_logo", "logo.svg", mn.logo(fl.afro(0)[2]), D_MENU)
    one("o_play_btn", "btn_play.svg", mn.play_button(), D_MENU_BTN)
    one("o_about_btn", "btn_about.svg", mn.about_button(), D_MENU_BTN)
    birds = [fl.afro(0), fl.eagle(0), fl.firebird(0), fl.colibri(0), fl.owl(0), fl.toucan(0),
             fl.plane(0), ui.ammo_crate()]
    one("o_about", "about_page.svg", mn.about_page(birds), D_ABOUT)
    one("o_back_btn", "btn_back.svg", mn.back_button(), D_ABOUT_BTN)
    one("o_go_Quillfen", "link_site.svg", mn.link_site(), D_MENU_BTN)
    one("o_go_FB", "link_f.svg", mn.link_f(), D_MENU_BTN)
    one("o_go_TW", "link_t.svg", mn.link_t(), D_MENU_BTN)
    one("o_rate_me", "link_rate.svg", mn.link_rate(), D_MENU_BTN)
    one("o_mg", "link_more.svg", mn.link_more(), D_MENU_BTN)
    # The controller replaces both tiles in every frame; a tile that changed its
    # picture would flicker 30 times a second. So each group has one picture:
    # whichever tiles are drawn, the spot shows the same poster and badge.
    w, h = write("ad_poster.svg", mn.ad_poster())
    for i in range(1, 17):
        add(f"o{i:02d}", ["ad_poster.svg"], w, h, D_TILE_A, mn.AOX, mn.AOY)
    w, h = write("ad_badge.svg", mn.ad_badge())
    for i in range(17, 25):
        add(f"o{i:02d}", ["ad_badge.svg"], w, h, D_TILE_B, mn.BOX, mn.BOY)


def location_select():
    for obj, place, title in (("o_mountains", "mountains", "MOUNTAINS"), ("o_tropics", "tropics", "TROPICS"),
                              ("o_city", "city", "CITY"), ("o_desert", "desert", "DESERT")):
        art, defs = mn.location_card(place, title)
        one(obj, f"card_{place}.svg", art, D_CARD, defs=defs)
    one("o_coming", "card_coming1.svg", mn.coming_card("#8d99ae", 1), D_CARD)
    one("o_coming2", "card_coming2.svg", mn.coming_card("#9a8cb8", 2), D_CARD)
    w, h = write("btn_location_play.svg", mn.location_play())
    for obj in ("o_play_mountains", "o_play_tropics", "o_play_city", "o_play_desert"):
        add(obj, ["btn_location_play.svg"], w, h, D_CARD_BTN)
    one("o_lvl_next_btn", "btn_page_next.svg", mn.arrow_button(False), D_CARD_BTN)
    one("o_back_lvl", "btn_page_back.svg", mn.arrow_button(True), D_CARD_BTN)
    w, h = write("btn_back_round.svg", mn.back_round())
    for obj in ("o_back_menu_btn", "back_to_seasons"):
        add(obj, ["btn_back_round.svg"], w, h, D_CARD_BTN)
    one("o_go_menu", "btn_home.svg", mn.home_button(), D_CARD_BTN)


def level_select():
    letters = {"mountains": "m", "tropics": "t", "city": "s", "desert": "d"}
    times = ["day", "night", "sunset", "dawn"]
    n = 0
    for place in ("mountains", "tropics", "city", "desert"):
        for t in times:
            n += 1
            art, defs = mn.level_button(place, t, n)
            one(f"o_play_{letters[place]}_{t}", f"level_{n:02d}.svg", art, D_CARD, defs=defs)
    w, h = write("lock.svg", mn.lock_icon())
    for n in range(2, 17):
        add("o_lvl12_Lock" if n == 12 else f"o_lvl{n}_lock", ["lock.svg"], w, h, D_LOCK)
    # The slots hang below their place (origin near the top of the box), so
    # that a placed star stays clear of the best score above it.
    w, h = write("star_slot.svg", ui.small_star())
    for k in range(1, 13):
        add("stars" if k == 1 else f"stars{k}", ["star_slot.svg"], w, h, D_STAR_SLOT, w / 2, ui.SLOT_OY)


HEADER = """# Sprite manifest: one line per object (or room background, named bg_<room>).
#   object   sprite files (comma-separated: animation frames)   width height   origin-x origin-y   depth
# Sizes are in room pixels; the origin is the point of the box that sits at the
# instance's position. Lower depth draws first (further back). The hit area of
# an object is its box at the instance's scale.
# Written by tools/make_sprites.py: change the drawings there and run it again.
"""


def manifest():
    def n(v):
        return str(int(v)) if float(v).is_integer() else f"{v:.1f}"
    lines = [HEADER]
    for obj, files, w, h, ox, oy, depth in ENTRIES:
        lines.append(f"{obj:<22} {','.join(files):<40} {n(w):>4} {n(h):>4}  {n(ox):>5} {n(oy):>5}  {depth}\n")
    with open(os.path.join(OUT, "manifest.txt"), "w") as f:
        f.write("".join(lines))


def window_icon():
    w, h, body = mn.window_icon(fl.afro(0)[2])
    with open(os.path.join(os.path.dirname(OUT), "icon.svg"), "w") as f:
        f.write(svg(w, h, body, bg.lin("iconsky", [(0, "#3b86cc"), (1, "#9fd6f2")])))


def main():
    window_icon()
    backgrounds()
    flyers()
    level_pieces()
    overlays()
    menu()
    location_select()
    level_select()
    manifest()
    print(f"{len(WRITTEN)} files, {len(ENTRIES)} manifest lines")


if __name__ == "__main__":
    main()
