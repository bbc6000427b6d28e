"""The later dress-up backgrounds (1080 x 1920) and theme cards (640 x 400) of the match window.
The cards keep the first four's frame: a rounded card with a gold edge, everything drawn inside it."""

import math
import random
from svglib import Svg, smooth, sparkle, fmt, shade, star

PURPLE = "#4A1A4F"
GOLD = ("#FFF0B8", "#FFCB4F", "#D9913A")


def g3(s, c, y1, y2):
    return s.vgrad([(0, c[0]), (0.5, c[1]), (1, c[2])], y1, y2)


def snowflake(s, x, y, r, col="#FFFFFF", op=0.85, sw=3):
    arms = []
    for k in range(6):
        a = math.pi * k / 3
        ex, ey = x + r * math.cos(a), y + r * math.sin(a)
        arms.append(f"M{fmt(x)} {fmt(y)} L{fmt(ex)} {fmt(ey)}")
        for t in (0.55,):
            bx, by = x + r * t * math.cos(a), y + r * t * math.sin(a)
            for da in (0.6, -0.6):
                arms.append(f"M{fmt(bx)} {fmt(by)} L{fmt(bx + r * 0.3 * math.cos(a + da))} {fmt(by + r * 0.3 * math.sin(a + da))}")
    s.path(" ".join(arms), stroke=col, sw=sw, op=op)


def bubbles(s, rnd, n, x0, y0, x1, y1, rmin=6, rmax=22):
    for _ in range(n):
        x, y, r = rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.uniform(rmin, rmax)
        s.circle(x, y, r, fill="#FFFFFF", stroke="#FFFFFF", sw=2, op=0.3)
        s.circle(x - r * 0.35, y - r * 0.35, r * 0.25, fill="#FFFFFF", op=0.7)


def seaweed(s, x, y, h, col, sway=1):
    pts = [(x + 18 * math.sin(k / 2.0) * sway, y - h * k / 8) for k in range(9)]
    left = [(px - 12 * (1 - k / 9), py) for k, (px, py) in enumerate(pts)]
    right = [(px + 12 * (1 - k / 9), py) for k, (px, py) in enumerate(pts)][::-1]
    s.path(smooth(left + right), fill=s.vgrad([(0, shade(col, 1.3)), (1, col)], y - h, y), stroke=shade(col, 0.5), sw=3)


def coral(s, x, y, k, col):
    for a, ln in ((-0.5, 1.0), (0.0, 1.2), (0.5, 0.9), (-0.9, 0.7), (0.85, 0.65)):
        ex, ey = x + math.sin(a) * 120 * ln * k, y - math.cos(a) * 120 * ln * k
        s.path(f"M{fmt(x)} {fmt(y)} Q{fmt(x + math.sin(a) * 40 * k)} {fmt(y - 60 * k)} {fmt(ex)} {fmt(ey)}",
               stroke=shade(col, 0.55), sw=22 * k + 4)
        s.path(f"M{fmt(x)} {fmt(y)} Q{fmt(x + math.sin(a) * 40 * k)} {fmt(y - 60 * k)} {fmt(ex)} {fmt(ey)}",
               stroke=col, sw=22 * k)
        s.circle(ex, ey, 12 * k, fill=shade(col, 1.3))


def shell(s, x, y, r, col):
    s.path(f"M{fmt(x - r)} {fmt(y)} C{fmt(x - r)} {fmt(y - r * 1.3)} {fmt(x + r)} {fmt(y - r * 1.3)} {fmt(x + r)} {fmt(y)} "
           f"L{fmt(x + r * 0.3)} {fmt(y + r * 0.3)} L{fmt(x - r * 0.3)} {fmt(y + r * 0.3)} Z",
           fill=s.vgrad([(0, shade(col, 1.4)), (1, col)], y - r, y), stroke=shade(col, 0.5), sw=3)
    for k in (-0.5, 0, 0.5):
        s.path(f"M{fmt(x + k * r * 0.3)} {fmt(y + r * 0.2)} L{fmt(x + k * r)} {fmt(y - r * 0.8)}", stroke=shade(col, 0.6), sw=2)


def string_lights(s, y0, sag, n, cols, w=1080, r=12):
    d = f"M0 {y0} Q{w / 2} {y0 + sag * 2} {w} {y0}"
    s.path(d, stroke="#3A2A4A", sw=4)
    for k in range(n):
        t = (k + 0.5) / n
        x = w * t
        y = (1 - t) ** 2 * y0 + 2 * t * (1 - t) * (y0 + sag * 2) + t * t * y0
        c = cols[k % len(cols)]
        s.circle(x, y + 14, r * 2.2, fill=s.rad([(0, c, 0.45), (1, c, 0)], x, y + 14, r * 2.2))
        s.circle(x, y + 14, r, fill=s.rad([(0, "#FFFFFF"), (1, c)], x - 3, y + 10, r + 2), stroke="#3A2A4A", sw=2)


# ------------------------------------------------------------------ backgrounds

def bg_winter():
    s = Svg(1080, 1920, "bg4")
    rnd = random.Random(14)
    s.rect(0, 0, 1080, 1920, fill=s.vgrad([(0, "#A8C8F8"), (0.5, "#D8E4FF"), (1, "#F0E8FF")], 0, 1920))
    # three tall arched windows onto a snowy night
    for x in (140, 420, 700):
        s.path(f"M{x} 1300 L{x} 520 C{x} 380 {x + 240} 380 {x + 240} 520 L{x + 240} 1300 Z", fill="#FFFFFF", stroke=PURPLE, sw=6)
        s.path(f"M{x + 22} 1280 L{x + 22} 526 C{x + 22} 412 {x + 218} 412 {x + 218} 526 L{x + 218} 1280 Z",
               fill=s.vgrad([(0, "#2A2A7A"), (0.7, "#5A6AC8"), (1, "#A8B8F0")], 420, 1280))
        s.path(f"M{x + 120} 420 L{x + 120} 1280 M{x + 22} 760 L{x + 218} 760 M{x + 22} 1020 L{x + 218} 1020", stroke="#FFFFFF", sw=8)
        for _ in range(14):
            snowflake(s, rnd.uniform(x + 36, x + 204), rnd.uniform(460, 1260), rnd.uniform(6, 12), "#FFFFFF", 0.8, 2)
        s.path(f"M{x + 22} 1280 C{x + 80} 1240 {x + 160} 1250 {x + 218} 1230 L{x + 218} 1280 Z", fill="#FFFFFF")
    # a garland of silver baubles across the top
    s.path("M0 140 Q270 260 540 150 Q810 260 1080 140", stroke="#2E7A66", sw=26)
    s.path("M0 140 Q270 260 540 150 Q810 260 1080 140", stroke="#5EAE8A", sw=12, op=0.8)
    for k, (x, y) in enumerate(((130, 190), (270, 205), (410, 182), (670, 182), (810, 205), (950, 190))):
        c = ("#C8D0F0", "#F58CBC", "#A8E0FF")[k % 3]
        s.path(f"M{x} {y} L{x} {y + 30}", stroke="#8A90B0", sw=3)
        s.circle(x, y + 52, 24, fill=s.rad([(0, "#FFFFFF"), (1, c)], x - 8, y + 44, 28), stroke=PURPLE, sw=3)
    # an icy floor with its sheen
    s.rect(0, 1340, 1080, 580, fill=s.vgrad([(0, "#C8D8FF"), (1, "#8A9AE0")], 1340, 1920))
    s.rect(0, 1330, 1080, 22, fill=PURPLE, op=0.3)
    for i in range(9):
        s.path(f"M540 1340 L{-200 + i * 185} 1920", stroke="#FFFFFF", sw=3, op=0.25)
    s.ellipse(540, 1680, 440, 130, fill=s.rad([(0, "#FFFFFF", 0.7), (1, "#FFFFFF", 0)], 540, 1680, 440, sy=0.3))
    for _ in range(22):
        snowflake(s, rnd.uniform(20, 1060), rnd.uniform(260, 1320), rnd.uniform(8, 18), "#FFFFFF", 0.7, 3)
    return s


def bg_sunset():
    s = Svg(1080, 1920, "bg5")
    rnd = random.Random(15)
    s.rect(0, 0, 1080, 1920, fill=s.vgrad([(0, "#6A3AA8"), (0.35, "#F0609A"), (0.6, "#FFB060"), (1, "#FFE0A0")], 0, 1200))
    s.circle(540, 1000, 230, fill=s.rad([(0, "#FFF6C8"), (0.7, "#FFD060"), (1, "#FFB040", 0)], 540, 1000, 230))
    s.rect(0, 1040, 1080, 360, fill=s.vgrad([(0, "#E05A8A"), (1, "#6A3A9A")], 1040, 1400))
    for i in range(8):
        y = 1070 + i * 38
        w = 300 - i * 26
        s.rect(540 - w / 2, y, w, 8, 4, fill="#FFE0A0", op=0.6 - i * 0.05)
    for x, lean in ((110, 1), (970, -1)):   # palm silhouettes: a bending trunk and a crown of leaves
        tx, ty = x + 110 * lean, 640
        s.path(f"M{x - 22} 1420 C{x + 2 * lean} 1100 {x + 44 * lean} 800 {tx - 14} {ty} L{tx + 14} {ty} "
               f"C{x + 76 * lean} 800 {x + 38 * lean} 1100 {x + 22} 1420 Z", fill="#3A1A4A")
        for k in range(5):   # rings round the trunk, following its bend
            y = 1380 - k * 150
            c = x + (tx - x) * ((1420 - y) / 780) ** 1.6
            s.path(f"M{fmt(c - 14)} {y} L{fmt(c + 14)} {y - 6 * lean}", stroke="#5A2A6A", sw=5)
        for a, ln in ((-2.7, 250), (-2.1, 270), (-1.5, 200), (-0.9, 270), (-0.35, 250), (0.3, 210), (3.4, 210)):
            ex, ey = tx + ln * math.cos(a), ty + ln * math.sin(a) + 110
            mxp, myp = (tx + ex) / 2, min(ty, ey) - 70
            nx, ny = -(ey - ty), ex - tx
            nl = math.hypot(nx, ny) or 1
            w = 34
            s.path(f"M{tx} {ty} Q{fmt(mxp + nx / nl * w)} {fmt(myp + ny / nl * w)} {fmt(ex)} {fmt(ey)} "
                   f"Q{fmt(mxp - nx / nl * w * 0.4)} {fmt(myp - ny / nl * w * 0.4 + 30)} {tx} {ty} Z", fill="#3A1A4A")
    string_lights(s, 120, 90, 11, ["#FFE27A", "#FF9CC8", "#9AE0FF"])
    # a wooden deck
    s.rect(0, 1400, 1080, 520, fill=s.vgrad([(0, "#C88A5A"), (1, "#8A5430")], 1400, 1920))
    s.rect(0, 1390, 1080, 20, fill=PURPLE, op=0.35)
    for i in range(12):
        s.path(f"M540 1400 L{-300 + i * 153} 1920", stroke="#6A3A1A", sw=4, op=0.5)
    for y in (1460, 1560, 1700, 1880):
        s.path(f"M0 {y} L1080 {y}", stroke="#6A3A1A", sw=3, op=0.35)
    s.ellipse(540, 1680, 420, 120, fill=s.rad([(0, "#FFE0A0", 0.55), (1, "#FFE0A0", 0)], 540, 1680, 420, sy=0.3))
    for _ in range(20):
        sparkle(s, rnd.uniform(40, 1040), rnd.uniform(200, 900), rnd.uniform(4, 10), "#FFF3C4", 0.7)
    return s


def bg_city():
    s = Svg(1080, 1920, "bg6")
    rnd = random.Random(16)
    s.rect(0, 0, 1080, 1920, fill=s.vgrad([(0, "#0E0A3A"), (0.55, "#3A1A7A"), (1, "#C84A9A")], 0, 1400))
    for _ in range(70):
        s.circle(rnd.uniform(0, 1080), rnd.uniform(0, 800), rnd.uniform(1.5, 4), fill="#FFFFFF", op=rnd.uniform(0.4, 0.9))
    s.circle(830, 260, 90, fill=s.rad([(0, "#FFFFFF"), (0.8, "#FFF3C4"), (1, "#FFE0A0")], 810, 240, 100))
    s.circle(800, 240, 18, fill="#F0E0B0", op=0.6)
    s.circle(860, 290, 12, fill="#F0E0B0", op=0.6)
    # two rows of towers with lit windows
    for row, (base, col, lit) in enumerate(((1160, "#2A1A5A", 0.5), (1300, "#1A0E3A", 0.8))):
        x = -20
        while x < 1080:
            w = rnd.uniform(90, 170)
            h = rnd.uniform(260, 560) - row * 80
            s.rect(x, base - h, w, h + 200, fill=col, stroke="#0A0620", sw=3)
            for wy in range(int(base - h + 24), int(base + 120), 38):
                for wx in range(int(x + 14), int(x + w - 20), 30):
                    if rnd.random() < lit:
                        s.rect(wx, wy, 14, 20, 2, fill=rnd.choice(["#FFE27A", "#FFF3C4", "#FF9CC8"]), op=0.85)
            x += w + rnd.uniform(4, 20)
    string_lights(s, 1240, 60, 12, ["#FFE27A", "#FF9CC8", "#C8A0FF"], r=10)
    # the rooftop, its railing and the glow of a lounge
    s.rect(0, 1420, 1080, 500, fill=s.vgrad([(0, "#5A3A7A"), (1, "#2A1A4A")], 1420, 1920))
    for x in range(20, 1080, 70):
        s.path(f"M{x} 1420 L{x} 1340", stroke="#C8B8E8", sw=6)
    s.path("M0 1340 L1080 1340", stroke="#E8DCFF", sw=10)
    s.rect(0, 1412, 1080, 16, fill="#0A0620", op=0.4)
    s.ellipse(540, 1680, 430, 120, fill=s.rad([(0, "#FF9CC8", 0.5), (1, "#FF9CC8", 0)], 540, 1680, 430, sy=0.3))
    return s


def bg_sea():
    s = Svg(1080, 1920, "bg7")
    rnd = random.Random(17)
    s.rect(0, 0, 1080, 1920, fill=s.vgrad([(0, "#5AD8E8"), (0.45, "#1A8AC8"), (1, "#0A3A7A")], 0, 1920))
    for x in (160, 420, 700, 940):   # light falling through the water
        s.path(f"M{x - 50} 0 L{x + 50} 0 L{x + 200} 1500 L{x - 40} 1500 Z", fill=s.vgrad([(0, "#FFFFFF", 0.3), (1, "#FFFFFF", 0)], 0, 1500))
    for x, col, h in ((70, "#2EA86A", 700), (160, "#5EC87A", 520), (930, "#2EA86A", 760), (1020, "#5EC87A", 560)):
        seaweed(s, x, 1480, h, col, 1 if x < 540 else -1)
    coral(s, 250, 1470, 1.2, "#FF7EA8")
    coral(s, 840, 1480, 1.0, "#FFB050")
    for x, y, k, col in ((330, 620, 1.0, "#FFB050"), (760, 820, 0.8, "#FF7EA8")):   # little fish
        s.path(f"M{x} {y} C{x + 40 * k} {y - 34 * k} {x + 90 * k} {y - 20 * k} {x + 110 * k} {y} "
               f"C{x + 90 * k} {y + 20 * k} {x + 40 * k} {y + 34 * k} {x} {y} Z", fill=col, stroke=PURPLE, sw=3)
        s.path(f"M{x + 110 * k} {y} L{x + 150 * k} {y - 26 * k} L{x + 150 * k} {y + 26 * k} Z", fill=shade(col, 0.8), stroke=PURPLE, sw=3)
        s.circle(x + 26 * k, y - 4 * k, 6 * k, fill="#FFFFFF", stroke=PURPLE, sw=2)
    # sand, shells and the glow where the character stands
    s.path("M0 1440 C300 1400 780 1400 1080 1440 L1080 1920 L0 1920 Z", fill=s.vgrad([(0, "#FFE8B8"), (1, "#E8B878")], 1400, 1920),
           stroke=PURPLE, sw=4)
    for x, y, r, col in ((140, 1600, 30, "#FFB8D0"), (930, 1620, 26, "#FFE0A0"), (820, 1820, 22, "#C8A0FF"), (220, 1840, 24, "#FFE0A0")):
        shell(s, x, y, r, col)
    s.path(star(300, 1720, 34, 0.45, 5), fill="#FF9A6A", stroke="#A84A2A", sw=3)
    s.ellipse(540, 1690, 420, 120, fill=s.rad([(0, "#FFFFFF", 0.5), (1, "#FFFFFF", 0)], 540, 1690, 420, sy=0.3))
    bubbles(s, rnd, 36, 40, 60, 1040, 1400)
    return s


BACKGROUNDS = {"bg_4": bg_winter, "bg_5": bg_sunset, "bg_6": bg_city, "bg_7": bg_sea}


# ------------------------------------------------------------------ theme cards, 640 x 400

X0, Y0, X1, Y1, R = 8, 6, 632, 386, 46


def card_d(x0=X0, y0=Y0, x1=X1, y1=Y1, r=R):
    k = r * 0.45
    return (f"M{x0 + r} {y0} L{x1 - r} {y0} C{x1 - k} {y0} {x1} {y0 + k} {x1} {y0 + r} L{x1} {y1 - r} "
            f"C{x1} {y1 - k} {x1 - k} {y1} {x1 - r} {y1} L{x0 + r} {y1} C{x0 + k} {y1} {x0} {y1 - k} {x0} {y1 - r} "
            f"L{x0} {y0 + r} C{x0} {y0 + k} {x0 + k} {y0} {x0 + r} {y0} Z")


def floor_d(y, x0=X0, x1=X1, y1=Y1, r=R):
    """The card's lower part from y down, its corners rounded as the card's."""
    k = r * 0.45
    return (f"M{x0} {y} L{x1} {y} L{x1} {y1 - r} C{x1} {y1 - k} {x1 - k} {y1} {x1 - r} {y1} L{x0 + r} {y1} "
            f"C{x0 + k} {y1} {x0} {y1 - k} {x0} {y1 - r} Z")


def card(prefix, sky):
    s = Svg(640, 400, prefix)
    s.path(card_d(X0 + 3, Y0 + 8, X1 + 3, Y1 + 8), fill=PURPLE, op=0.3)
    s.path(card_d(), fill=s.vgrad([(0, sky[0]), (1, sky[1])], Y0, Y1))
    return s


def frame(s):
    s.path(card_d(), stroke="#8A5408", sw=9)
    s.path(card_d(), stroke=s.vgrad([(0, GOLD[0]), (0.5, GOLD[1]), (1, GOLD[2])], Y0, Y1), sw=5)
    return s


def event_winter():
    s = card("ew", ("#2A2A7A", "#A8B8F0"))
    rnd = random.Random(21)
    # a castle of ice on a snowy hill
    s.path(floor_d(300), fill=s.vgrad([(0, "#FFFFFF"), (1, "#C8D8FF")], 300, Y1))
    s.path("M60 300 C160 250 260 262 330 300 C420 256 520 250 590 300 Z", fill="#E8F0FF")
    for x, w, h in ((230, 50, 150), (300, 60, 200), (380, 50, 160), (270, 40, 120), (350, 40, 130)):
        s.rect(x, 300 - h, w, h, 0, fill=s.vgrad([(0, "#FFFFFF"), (1, "#A8C8F0")], 300 - h, 300), stroke="#3A4A9A", sw=3)
        s.path(f"M{x - 6} {300 - h} L{x + w / 2} {300 - h - 46} L{x + w + 6} {300 - h} Z", fill="#C8A0FF", stroke="#3A4A9A", sw=3)
        s.rect(x + w / 2 - 7, 300 - h + 30, 14, 22, 7, fill="#FFE27A", stroke="#3A4A9A", sw=2)
    s.path("M312 300 L312 262 C312 244 338 244 338 262 L338 300 Z", fill="#5A6AC8", stroke="#3A4A9A", sw=3)
    for _ in range(26):
        snowflake(s, rnd.uniform(30, 610), rnd.uniform(24, 280), rnd.uniform(4, 11), "#FFFFFF", 0.85, 2)
    s.circle(540, 70, 30, fill=s.rad([(0, "#FFFFFF"), (1, "#E0E8FF")], 530, 60, 34))
    return frame(s)


def event_garden():
    s = card("eg", ("#A8D8FF", "#FFF2D8"))
    rnd = random.Random(22)
    s.circle(520, 80, 44, fill=s.rad([(0, "#FFFFFF"), (0.6, "#FFF3C4"), (1, "#FFE27A")], 512, 72, 50))
    for cx, cy in ((140, 70), (330, 50)):
        for dx, dy, r in ((0, 0, 26), (26, 4, 20), (-26, 6, 18)):
            s.circle(cx + dx, cy + dy, r, fill="#FFFFFF", op=0.9)
    s.path(floor_d(282), fill=s.vgrad([(0, "#9ED88A"), (1, "#5EAE6A")], 282, Y1))
    for i in range(11):
        x = 20 + i * 60
        s.circle(x, 270, 40, fill=s.rad([(0, "#8ED07E"), (1, "#4E9E5A")], x - 10, 256, 44), stroke="#2E7A46", sw=3)
    for _ in range(12):
        x, y = rnd.uniform(30, 610), rnd.uniform(240, 290)
        c = rnd.choice(["#FF7EB0", "#FFFFFF", "#FFCB4F"])
        s.circle(x, y, 8, fill=c, stroke=shade(c, 0.55) if c != "#FFFFFF" else "#B8A0B8", sw=2)
    # a table with a teapot and cups
    s.path("M190 300 L450 300 L470 330 L170 330 Z", fill="#FFFFFF", stroke=PURPLE, sw=3)
    for x in (200, 440):
        s.path(f"M{x} 330 L{x} 372", stroke=PURPLE, sw=6)
    s.path("M290 300 C280 250 360 250 350 300 Z", fill="#FFB8D9", stroke=PURPLE, sw=3)
    s.path("M350 272 C372 268 378 252 388 248", stroke=PURPLE, sw=4)
    s.path("M290 278 C272 280 270 296 282 298", stroke=PURPLE, sw=4)
    s.ellipse(320, 250, 10, 6, fill="#FFCB4F", stroke=PURPLE, sw=2)
    for x in (230, 410):
        s.path(f"M{x - 18} 282 L{x + 18} 282 L{x + 12} 300 L{x - 12} 300 Z", fill="#C8A0FF", stroke=PURPLE, sw=2.5)
        s.ellipse(x, 301, 24, 4, fill="#FFFFFF", stroke=PURPLE, sw=2)
    for x, y in ((100, 160), (560, 180), (470, 140)):
        for a in (0.5, -0.5):
            s.ellipse(x + 10 * math.copysign(1, a), y, 12, 8, fill="#FFB8D9", stroke=PURPLE, sw=2, rot=40 * a)
        s.path(f"M{x} {y - 8} L{x} {y + 8}", stroke=PURPLE, sw=2.5)
    return frame(s)


def event_fashion():
    s = card("ef", ("#1A0E3A", "#6A2A7A"))
    rnd = random.Random(23)
    for _ in range(40):   # the cameras' flashes
        x, y = rnd.uniform(30, 610), rnd.uniform(190, 300)
        s.circle(x, y, rnd.uniform(2, 5), fill="#FFF3C4", op=rnd.uniform(0.4, 0.9))
    for x in (120, 320, 520):   # spotlights on the runway
        s.path(f"M{x - 14} 20 L{x + 14} 20 L{320 + (x - 320) * 0.3 + 60} 330 L{320 + (x - 320) * 0.3 - 60} 330 Z",
               fill=s.vgrad([(0, "#FFFFFF", 0.3), (1, "#FFFFFF", 0)], 20, 330))
    s.path("M260 170 L380 170 L520 386 L120 386 Z", fill=s.vgrad([(0, "#FFE4F1"), (1, "#F58CBC")], 170, 386), stroke="#3A1020", sw=3)
    for k in range(5):
        t = k / 4
        for side in (-1, 1):
            s.circle(320 + side * (64 + t * 140), 180 + t * 190, 4 + t * 3, fill="#FFF3C4", stroke="#D9913A", sw=1.5)
    # a camera at each side
    for x, flip in ((80, 1), (560, -1)):
        s.rect(x - 34, 300, 68, 46, 8, fill="#2A2A3A", stroke="#0A0A14", sw=3)
        s.circle(x, 323, 15, fill=s.rad([(0, "#8AB8FF"), (1, "#1A1A2A")], x - 4, 318, 16), stroke="#0A0A14", sw=2)
        s.rect(x + 12 * flip - 8, 292, 16, 10, 2, fill="#FFFFFF", op=0.9)
        sparkle(s, x + 12 * flip, 282, 16, "#FFFFFF")
    s.path("M190 60 L450 60", stroke="#FFCB4F", sw=6)
    for k in range(8):
        x = 200 + k * 34
        s.path(f"M{x} 60 L{x + 10} 90 L{x - 10} 90 Z", fill=("#F5569F", "#FFCB4F", "#C8A0FF")[k % 3])
    return frame(s)


def event_sea():
    s = card("es", ("#5AD8E8", "#0A3A7A"))
    rnd = random.Random(24)
    for x in (140, 320, 500):
        s.path(f"M{x - 24} {Y0 + 4} L{x + 24} {Y0 + 4} L{x + 90} 330 L{x - 10} 330 Z", fill=s.vgrad([(0, "#FFFFFF", 0.3), (1, "#FFFFFF", 0)], 0, 330))
    s.path(floor_d(310), fill=s.vgrad([(0, "#FFE8B8"), (1, "#E8B878")], 310, Y1))
    for x, col, h in ((60, "#2EA86A", 220), (100, "#5EC87A", 160), (560, "#2EA86A", 230), (596, "#5EC87A", 150)):
        seaweed(s, x, 320, h, col, 1)
    coral(s, 180, 320, 0.5, "#FF7EA8")
    coral(s, 470, 322, 0.45, "#FFB050")
    # a shell throne with a pearl
    s.path("M250 320 C240 220 400 220 390 320 Z", fill=s.vgrad([(0, "#FFE0F0"), (1, "#F58CBC")], 220, 320), stroke=PURPLE, sw=3)
    for k in range(-2, 3):
        s.path(f"M{320 + k * 8} 318 L{320 + k * 26} 236", stroke="#C8447C", sw=2.5)
    s.circle(320, 300, 14, fill=s.rad([(0, "#FFFFFF"), (1, "#C8B8E0")], 316, 296, 16), stroke=PURPLE, sw=2)
    for x, y, col in ((150, 120, "#FFB050"), (430, 90, "#FF7EA8")):
        s.path(f"M{x} {y} C{x + 20} {y - 17} {x + 45} {y - 10} {x + 55} {y} C{x + 45} {y + 10} {x + 20} {y + 17} {x} {y} Z",
               fill=col, stroke=PURPLE, sw=2.5)
        s.path(f"M{x + 55} {y} L{x + 75} {y - 13} L{x + 75} {y + 13} Z", fill=shade(col, 0.8), stroke=PURPLE, sw=2.5)
        s.circle(x + 13, y - 2, 3, fill="#FFFFFF", stroke=PURPLE, sw=1.5)
    bubbles(s, rnd, 16, 40, 30, 600, 280, 4, 12)
    return frame(s)


# file name (art/events/event_NAME.svg) -> drawing, in the order the match window lists them
EVENTS = {"winter_ball": event_winter, "garden_party": event_garden, "fashion_week": event_fashion, "under_the_sea": event_sea}
