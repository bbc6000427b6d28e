"""The dress-up screen's own pieces: backgrounds, buy window, padlock, plates, buttons, panels, stage."""

import math
import random
from svglib import Svg, poly, smooth, sparkle, fmt, shade

PURPLE = "#4A1A4F"
PINK = ("#FFB3D6", "#F5569F", "#C8247C")
GOLD = ("#FFF0B8", "#FFCB4F", "#D9913A")
LILAC = ("#E4D4FF", "#A77FE6", "#6A3DB0")
CREAM = "#FFF6FA"


def g3(s, c, y1, y2):
    return s.vgrad([(0, c[0]), (0.5, c[1]), (1, c[2])], y1, y2)


def round_button(s, cx, cy, r, cols, ring=GOLD):
    """A glossy round button: gold ring, coloured dome, white shine."""
    s.circle(cx, cy + 5, r, fill=shade(cols[2], 0.7))
    s.circle(cx, cy, r, fill=g3(s, ring, cy - r, cy + r), stroke=PURPLE, sw=4)
    s.circle(cx, cy, r - 10, fill=g3(s, cols, cy - r, cy + r))
    s.path(f"M{fmt(cx - r * 0.62)} {fmt(cy - r * 0.2)} C{fmt(cx - r * 0.55)} {fmt(cy - r * 0.62)} "
           f"{fmt(cx + r * 0.4)} {fmt(cy - r * 0.72)} {fmt(cx + r * 0.6)} {fmt(cy - r * 0.32)} "
           f"C{fmt(cx + r * 0.2)} {fmt(cy - r * 0.5)} {fmt(cx - r * 0.3)} {fmt(cy - r * 0.48)} {fmt(cx - r * 0.62)} {fmt(cy - r * 0.2)} Z",
           fill="#FFFFFF", op=0.45)


def pill(s, x, y, w, h, cols, ring=GOLD):
    r = h / 2
    s.rect(x, y + 6, w, h, r, fill=shade(cols[2], 0.7))
    s.rect(x, y, w, h, r, fill=g3(s, ring, y, y + h), stroke=PURPLE, sw=4)
    s.rect(x + 8, y + 8, w - 16, h - 16, r - 8, fill=g3(s, cols, y, y + h))
    s.rect(x + 26, y + 14, w - 52, h * 0.3, h * 0.15, fill="#FFFFFF", op=0.35)


def panel(s, x, y, w, h, r=40, body=("#FFFFFF", "#FFF0F7"), edge=PINK[1], op=0.92):
    s.rect(x, y + 8, w, h, r, fill=PURPLE, op=0.25)
    s.rect(x, y, w, h, r, fill=s.vgrad([(0, body[0]), (1, body[1])], y, y + h), stroke=PURPLE, sw=5, op=op)
    s.rect(x + 12, y + 12, w - 24, h - 24, r - 10, stroke=edge, sw=3, op=0.6)


def scatter_sparkles(s, rnd, n, x0, y0, x1, y1, rmin=6, rmax=16, col="#FFFFFF", op=0.7):
    for _ in range(n):
        sparkle(s, rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(rmin, rmax), col, op)


# ------------------------------------------------------------------ backgrounds, 1080 x 1920

def bg_boudoir():
    s = Svg(1080, 1920, "bg0")
    rnd = random.Random(10)
    s.rect(0, 0, 1080, 1920, fill=s.vgrad([(0, "#FFC6E0"), (0.6, "#FFDCEB"), (1, "#F7A8CC")], 0, 1920))
    for i in range(7):  # wallpaper stripes
        s.rect(40 + i * 150, 0, 70, 1420, fill="#FFFFFF", op=0.18)
    # a vanity mirror with bulbs
    s.path("M240 1380 L240 420 C240 240 380 150 540 150 C700 150 840 240 840 420 L840 1380 Z",
           fill=g3(s, GOLD, 150, 1380), stroke=PURPLE, sw=6)
    s.path("M276 1350 L276 426 C276 270 396 188 540 188 C684 188 804 270 804 426 L804 1350 Z",
           fill=s.vgrad([(0, "#F2E6FF"), (0.5, "#FFF4FA"), (1, "#F8D8EC")], 188, 1350))
    s.path("M330 520 L470 300 L520 300 L380 520 Z M560 600 L700 380 L730 380 L590 600 Z", fill="#FFFFFF", op=0.5)
    for i in range(9):
        a = math.pi * (0.05 + 0.9 * i / 8)
        x, y = 540 - 318 * math.cos(a), 430 - 262 * math.sin(a)
        s.circle(x, y, 22, fill=s.rad([(0, "#FFFFFF"), (0.6, "#FFF3C4"), (1, "#FFD86A")], x, y - 6, 24), stroke="#B8801E", sw=3)
    for y in (640, 860, 1080, 1300):
        for x in (258, 822):
            s.circle(x, y, 20, fill=s.rad([(0, "#FFFFFF"), (0.6, "#FFF3C4"), (1, "#FFD86A")], x, y - 6, 22), stroke="#B8801E", sw=3)
    # floor and rug
    s.rect(0, 1420, 1080, 500, fill=s.vgrad([(0, "#D9739F"), (1, "#A8467A")], 1420, 1920))
    s.rect(0, 1410, 1080, 22, fill=PURPLE, op=0.35)
    s.ellipse(540, 1690, 470, 150, fill=s.rad([(0, "#FFE4F1"), (0.7, "#FFB8D9"), (1, "#F58CBC")], 540, 1690, 470, sy=0.32),
              stroke="#FFFFFF", sw=6, op=0.9)
    # curtains at both sides
    for side in (0, 1):
        f = (lambda x: x) if side == 0 else (lambda x: 1080 - x)
        pts = [(f(0), 0), (f(200), 0), (f(170), 400), (f(120), 900), (f(150), 1400), (f(0), 1440)]
        s.path(smooth(pts), fill=g3(s, PINK, 0, 1440), stroke=PURPLE, sw=5)
        for k in (50, 100):
            s.path(f"M{f(k)} 20 C{f(k + 20)} 500 {f(k - 10)} 1000 {f(k + 10)} 1400", stroke="#FFFFFF", sw=8, op=0.25)
    s.rect(0, 0, 1080, 60, fill=g3(s, GOLD, 0, 60), stroke=PURPLE, sw=4)
    scatter_sparkles(s, rnd, 18, 60, 80, 1020, 1380)
    return s


def bg_studio():
    s = Svg(1080, 1920, "bg1")
    rnd = random.Random(11)
    s.rect(0, 0, 1080, 1920, fill=s.vgrad([(0, "#3E1A6E"), (0.45, "#7A3FB8"), (1, "#C58AE8")], 0, 1920))
    for i, x in enumerate((120, 400, 680, 960)):  # spotlight beams
        tx = 540 + (x - 540) * 0.35    # every beam falls on the stage
        s.path(f"M{x - 30} 0 L{x + 30} 0 L{fmt(tx + 200)} 1500 L{fmt(tx - 200)} 1500 Z",
               fill=s.vgrad([(0, "#FFFFFF", 0.32), (1, "#FFFFFF", 0)], 0, 1500))
        s.ellipse(x, 20, 60, 34, fill=g3(s, GOLD, 0, 60), stroke=PURPLE, sw=4)
    for r in (420, 300, 180):  # backdrop rings
        s.circle(540, 820, r, stroke="#FFFFFF", sw=4, op=0.15)
    s.rect(0, 1460, 1080, 460, fill=s.vgrad([(0, "#5E2CA5"), (1, "#2E1050")], 1460, 1920))
    for i in range(9):
        x = -200 + i * 185
        s.path(f"M540 1460 L{x} 1920", stroke="#FFFFFF", sw=3, op=0.12)
    s.ellipse(540, 1660, 420, 120, fill=s.rad([(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0)], 540, 1660, 420, sy=0.3))
    scatter_sparkles(s, rnd, 40, 20, 60, 1060, 1440, 4, 14, "#FFF3C4", 0.8)
    for _ in range(30):
        s.circle(rnd.uniform(0, 1080), rnd.uniform(0, 1400), rnd.uniform(2, 5), fill="#FFFFFF", op=0.5)
    return s


def bg_garden():
    s = Svg(1080, 1920, "bg2")
    rnd = random.Random(12)
    s.rect(0, 0, 1080, 1920, fill=s.vgrad([(0, "#A8D8FF"), (0.55, "#FFE0F0"), (1, "#FFF2D8")], 0, 1920))
    s.circle(820, 300, 150, fill=s.rad([(0, "#FFFFFF"), (0.5, "#FFF3C4"), (1, "#FFF3C4", 0)], 820, 300, 150))
    for cx, cy, k in ((200, 260, 1.0), (700, 520, 0.8), (360, 700, 0.6)):
        for dx, dy, r in ((0, 0, 70), (70, 10, 55), (-70, 14, 50), (30, -40, 55)):
            s.circle(cx + dx * k, cy + dy * k, r * k, fill="#FFFFFF", op=0.85)
    # a white arch covered in roses
    s.path("M200 1500 L200 760 C200 520 360 400 540 400 C720 400 880 520 880 760 L880 1500 L820 1500 L820 770 "
           "C820 570 690 460 540 460 C390 460 260 570 260 770 L260 1500 Z", fill="#FFFFFF", stroke=PURPLE, sw=5)
    for i in range(22):
        a = math.pi * i / 21
        x, y = 540 - 310 * math.cos(a), 770 - 340 * math.sin(a)
        if i % 2 == 0:
            s.ellipse(x, y, 30, 18, fill="#7CC68A", stroke="#2E7A46", sw=3, rot=math.degrees(a))
        rose(s, x + rnd.uniform(-8, 8), y + rnd.uniform(-8, 8), rnd.uniform(16, 22), rnd.choice(["#FF7EB0", "#F5569F", "#FFB3D6"]))
    # hedge and lawn
    s.rect(0, 1380, 1080, 540, fill=s.vgrad([(0, "#9ED88A"), (1, "#5EAE6A")], 1380, 1920))
    for i in range(12):
        x = i * 100 - 10
        s.circle(x, 1390, 80, fill=s.rad([(0, "#8ED07E"), (1, "#4E9E5A")], x - 20, 1360, 90), stroke="#2E7A46", sw=4)
    for _ in range(16):
        rose(s, rnd.uniform(20, 1060), rnd.uniform(1330, 1430), rnd.uniform(14, 20), rnd.choice(["#FF7EB0", "#F5569F", "#FFFFFF"]))
    s.ellipse(540, 1700, 430, 130, fill="#FFFFFF", op=0.35)
    scatter_sparkles(s, rnd, 14, 40, 60, 1040, 1300, 6, 14, "#FFFFFF", 0.8)
    return s


def rose(s, x, y, r, col):
    s.circle(x, y, r, fill=s.rad([(0, shade(col, 1.3)), (1, col)], x - r * 0.3, y - r * 0.3, r * 1.3), stroke=shade(col, 0.55), sw=2.5)
    s.path(f"M{fmt(x - r * 0.5)} {fmt(y)} C{fmt(x - r * 0.4)} {fmt(y - r * 0.6)} {fmt(x + r * 0.5)} {fmt(y - r * 0.5)} "
           f"{fmt(x + r * 0.4)} {fmt(y + r * 0.1)} C{fmt(x + r * 0.3)} {fmt(y + r * 0.5)} {fmt(x - r * 0.2)} {fmt(y + r * 0.4)} {fmt(x - r * 0.1)} {fmt(y)}",
           stroke=shade(col, 0.55), sw=2, op=0.8)


def bg_runway():
    s = Svg(1080, 1920, "bg3")
    rnd = random.Random(13)
    s.rect(0, 0, 1080, 1920, fill=s.vgrad([(0, "#2A0E36"), (0.5, "#5A1E5E"), (1, "#8E3A7A")], 0, 1920))
    for _ in range(60):  # flashes of the audience's cameras
        x, y = rnd.uniform(0, 1080), rnd.uniform(1200, 1500)
        s.circle(x, y, rnd.uniform(3, 8), fill="#FFF3C4", op=rnd.uniform(0.3, 0.8))
    # gold curtains
    for side in (0, 1):
        f = (lambda x: x) if side == 0 else (lambda x: 1080 - x)
        s.path(smooth([(f(0), 0), (f(260), 0), (f(210), 300), (f(110), 800), (f(140), 1300), (f(0), 1340)]),
               fill=g3(s, ("#FFE7A6", "#E0A030", "#8A5408"), 0, 1340), stroke="#3A1020", sw=5)
        for k in (60, 130, 190):
            s.path(f"M{f(k)} 10 C{f(k + 10)} 400 {f(k - 40)} 800 {f(k - 20)} 1300", stroke="#FFF6C8", sw=6, op=0.3)
    s.path("M0 0 L1080 0 L1080 90 C900 150 720 110 540 150 C360 110 180 150 0 90 Z", fill=g3(s, PINK, 0, 150), stroke="#3A1020", sw=5)
    # the runway in perspective
    s.path("M400 1160 L680 1160 L1000 1920 L80 1920 Z", fill=s.vgrad([(0, "#FFE4F1"), (1, "#F58CBC")], 1160, 1920), stroke="#3A1020", sw=5)
    for i in range(6):
        y = 1200 + i * i * 22
        s.path(f"M{fmt(400 - (y - 1160) * 0.42)} {y} L{fmt(680 + (y - 1160) * 0.42)} {y}", stroke="#FFFFFF", sw=3, op=0.4)
    for i in range(8):
        t = i / 7
        y = 1170 + t * 740
        for side in (-1, 1):
            x = 540 + side * (140 + t * 320)
            s.circle(x, y, 8 + t * 8, fill="#FFF3C4", stroke="#D9913A", sw=2)
    s.ellipse(540, 1680, 380, 110, fill=s.rad([(0, "#FFFFFF", 0.6), (1, "#FFFFFF", 0)], 540, 1680, 380, sy=0.3))
    scatter_sparkles(s, rnd, 30, 200, 180, 880, 1120, 5, 16, "#FFF3C4", 0.8)
    return s


# ------------------------------------------------------------------ pieces of the screen

def buy_window():
    s = Svg(1000, 480, "bw")
    panel(s, 10, 30, 980, 440, 50)
    s.path("M60 30 L940 30 C966 30 990 52 990 80 L990 130 L10 130 L10 80 C10 52 34 30 60 30 Z",
           fill=g3(s, PINK, 30, 130), stroke=PURPLE, sw=5)
    s.rect(60, 44, 880, 26, 13, fill="#FFFFFF", op=0.3)
    s.rect(50, 160, 900, 280, 36, fill=s.vgrad([(0, "#FFF4FA"), (1, "#FFE4F1")], 160, 440), stroke=PINK[0], sw=3)
    for x, y, r in ((60, 24, 22), (940, 24, 22), (500, 12, 16), (40, 450, 14), (960, 450, 14)):
        sparkle(s, x, y, r, GOLD[1])
        sparkle(s, x, y, r * 0.5, "#FFFFFF")
    return s


def padlock():
    s = Svg(120, 120, "pl")
    s.path("M36 56 L36 40 C36 16 84 16 84 40 L84 56", stroke=PURPLE, sw=17)
    s.path("M36 56 L36 40 C36 16 84 16 84 40 L84 56", stroke="#C9CED8", sw=10)
    s.path("M42 50 L42 40 C42 28 54 24 60 24", stroke="#FFFFFF", sw=4, op=0.8)
    s.rect(18, 52, 84, 62, 16, fill=g3(s, GOLD, 52, 114), stroke=PURPLE, sw=5)
    s.rect(28, 59, 64, 12, 6, fill="#FFFFFF", op=0.45)
    s.circle(60, 82, 9, fill=PURPLE)
    s.path("M55 86 L52 102 L68 102 L65 86 Z", fill=PURPLE)
    sparkle(s, 94, 56, 9, "#FFFFFF")
    return s


def countdown():
    s = Svg(240, 80, "cd")
    s.rect(4, 8, 232, 70, 35, fill=PURPLE, op=0.3)
    s.rect(4, 3, 232, 70, 35, fill=s.vgrad([(0, "#6A2A7A"), (1, "#3A1040")], 3, 73), stroke=GOLD[1], sw=4)
    s.rect(24, 10, 192, 15, 7.5, fill="#FFFFFF", op=0.18)
    return s


def arrow(direction):
    s = Svg(120, 120, "ar")
    round_button(s, 60, 58, 52, PINK)
    pts = [(72, 34), (44, 58), (72, 82)] if direction < 0 else [(48, 34), (76, 58), (48, 82)]
    s.path(poly(pts, closed=False), stroke=PURPLE, sw=17)
    s.path(poly(pts, closed=False), stroke="#FFFFFF", sw=10)
    return s


def icon_button(kind):
    s = Svg(160, 160, "ib")
    cols = {"preview": LILAC, "home": LILAC, "back": PINK}[kind]
    round_button(s, 80, 76, 70, cols)
    w = "#FFFFFF"
    if kind == "preview":  # an eye
        s.path("M30 78 C52 46 108 46 130 78 C108 110 52 110 30 78 Z", fill=w, stroke=PURPLE, sw=5)
        s.circle(80, 78, 17, fill=LILAC[2], stroke=PURPLE, sw=4)
        s.circle(80, 78, 7, fill=PURPLE)
        s.circle(86, 72, 5, fill=w)
    elif kind == "home":  # a house
        s.path("M40 80 L80 44 L120 80", stroke=PURPLE, sw=14)
        s.path("M40 80 L80 44 L120 80", stroke=w, sw=8)
        s.path("M52 78 L52 114 L108 114 L108 78 L80 54 Z", fill=w, stroke=PURPLE, sw=5)
        s.rect(72, 88, 16, 26, 4, fill=PINK[1], stroke=PURPLE, sw=3)
    elif kind == "back":  # a curved arrow back
        s.path("M108 108 C112 76 96 58 64 58 L54 58", stroke=PURPLE, sw=18)
        s.path("M108 108 C112 76 96 58 64 58 L54 58", stroke=w, sw=11)
        s.path("M34 58 L62 34 L62 82 Z", fill=w, stroke=PURPLE, sw=5)
    return s


def button_switch():
    """Round, like the other icon buttons: two arrows chasing each other (the label sits under it)."""
    s = Svg(160, 160, "sw")
    round_button(s, 80, 76, 70, GOLD, ("#FFE4F1", "#F5569F", "#C8247C"))
    for rot in (0, 180):
        sub = Svg(160, 160, f"sw{rot}")
        sub.path("M44 70 C48 44 72 34 94 40 C104 43 110 48 114 54", stroke=PURPLE, sw=15)
        sub.path("M44 70 C48 44 72 34 94 40 C104 43 110 48 114 54", stroke="#FFFFFF", sw=8)
        sub.path("M122 36 L124 70 L96 62 Z", fill="#FFFFFF", stroke=PURPLE, sw=4)
        s.raw(f'<g transform="rotate({rot} 80 76)">' + "\n".join(sub.els) + "</g>")
    return s


def button_submit():
    s = Svg(520, 160, "bs")
    pill(s, 6, 4, 508, 144, ("#FFF0B8", "#FFCB4F", "#E09A1E"), ("#FFE4F1", "#F5569F", "#C8247C"))
    for x in (48, 472):
        sparkle(s, x, 76, 20, "#FFFFFF")
    return s


def button_clear():
    s = Svg(200, 200, "bc")
    slot(s)
    s.circle(100, 100, 44, stroke=PINK[2], sw=12, op=0.85)
    s.path("M70 130 L130 70", stroke=PINK[2], sw=12, op=0.85)
    return s


def slot(s):
    s.rect(8, 14, 184, 180, 34, fill=PURPLE, op=0.25)
    s.rect(8, 8, 184, 180, 34, fill=s.vgrad([(0, "#FFFFFF"), (1, "#FFE4F1")], 8, 188), stroke=PINK[1], sw=5)
    s.rect(20, 20, 160, 40, 20, fill="#FFFFFF", op=0.6)


def item_slot():
    s = Svg(200, 200, "is")
    slot(s)
    return s


def grid_panel():
    s = Svg(250, 1060, "gp")
    panel(s, 6, 6, 238, 1042, 54, ("#FFFFFF", "#F6ECFF"), LILAC[1], 0.9)
    return s


def scroll_panel():
    s = Svg(1080, 310, "sp")
    s.rect(0, 18, 1080, 292, 50, fill=PURPLE, op=0.25)
    s.rect(0, 8, 1080, 302, 50, fill=s.vgrad([(0, "#FFFFFF"), (1, "#FFE4F1")], 8, 310), stroke=PURPLE, sw=5)
    s.rect(0, 8, 1080, 40, 20, fill=g3(s, PINK, 8, 48), stroke=PURPLE, sw=4)
    s.rect(40, 14, 1000, 12, 6, fill="#FFFFFF", op=0.4)
    return s


def stage():
    s = Svg(800, 260, "st")
    s.ellipse(400, 150, 380, 80, fill=shade(PINK[2], 0.6))
    s.path("M20 120 L20 150 C20 196 190 230 400 230 C610 230 780 196 780 150 L780 120 Z", fill=g3(s, PINK, 100, 230), stroke=PURPLE, sw=5)
    s.ellipse(400, 120, 380, 80, fill=s.rad([(0, "#FFFFFF"), (0.55, "#FFE4F1"), (1, "#FFB3D6")], 400, 110, 380, sy=0.22), stroke=PURPLE, sw=5)
    s.ellipse(400, 120, 320, 58, stroke=GOLD[1], sw=5, op=0.9)
    s.ellipse(400, 116, 200, 30, fill="#FFFFFF", op=0.5)
    for x in (120, 680, 400):
        sparkle(s, x, 196 if x != 400 else 208, 10, "#FFFFFF")
    return s


PIECES = {
    "bg_0": bg_boudoir, "bg_1": bg_studio, "bg_2": bg_garden, "bg_3": bg_runway,
    "buy_window": buy_window, "padlock": padlock, "countdown": countdown,
    "arrow_left": lambda: arrow(-1), "arrow_right": lambda: arrow(1),
    "button_preview": lambda: icon_button("preview"), "button_submit": button_submit,
    "button_home": lambda: icon_button("home"), "button_back": lambda: icon_button("back"),
    "button_clear": button_clear, "button_switch": button_switch,
    "grid_panel": grid_panel, "scroll_panel": scroll_panel, "item_slot": item_slot, "stage": stage,
}
