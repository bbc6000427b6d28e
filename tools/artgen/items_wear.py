"""What is worn on the body: dresses, shoes, bags (in the right hand), necklaces and earrings."""

import math
import random
from svglib import Svg, mirror_d, mx, poly, smooth, sample, fmt, sparkle, bez, shade

OUT = "#4A1A4F"


def g3(s, c, y1, y2):
    return s.vgrad([(0, c[0]), (0.5, c[1]), (1, c[2])], y1, y2)


def inside(pt, polygon):
    x, y = pt
    n, c = len(polygon), False
    for i in range(n):
        x1, y1 = polygon[i]
        x2, y2 = polygon[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1 + 1e-9) + x1:
            c = not c
    return c


def span(polygon, y):
    """Leftmost and rightmost crossing of the polygon's edges with the horizontal line at y."""
    xs = []
    n = len(polygon)
    for i in range(n):
        (x1, y1), (x2, y2) = polygon[i], polygon[(i + 1) % n]
        if (y1 > y) != (y2 > y):
            xs.append(x1 + (y - y1) * (x2 - x1) / (y2 - y1))
    return (min(xs), max(xs)) if len(xs) >= 2 else None


def scatter(polygon, step, rnd, jitter=0.3, margin=10):
    xs = [p[0] for p in polygon]
    ys = [p[1] for p in polygon]
    out = []
    row = 0
    y = min(ys) + step / 2
    while y < max(ys):
        x = min(xs) + (step / 2 if row % 2 else 0)
        while x < max(xs):
            p = (x + rnd.uniform(-jitter, jitter) * step, y + rnd.uniform(-jitter, jitter) * step)
            if inside(p, polygon) and all(inside((p[0] + dx, p[1] + dy), polygon)
                                          for dx, dy in ((margin, 0), (-margin, 0), (0, margin), (0, -margin))):
                out.append(p)
            x += step
        y += step * 0.866
        row += 1
    return out


# ------------------------------------------------------------------ dresses

NECKLINES = {
    "straight": [(228, 566), (270, 560), (320, 562)],
    "sweetheart": [(228, 566), (250, 552), (276, 548), (302, 556), (320, 570)],
    "square": [(228, 564), (262, 548), (300, 548), (320, 548)],
}


def dress_outline(neck, skirt=None, hem_y=1060, hem_x=200):
    """The whole outline: down the left side from the neckline's end, round the hem, up the right side and
    back across the neckline. The bodice follows the torso under the arms so the base top never shows."""
    side = [(230, 586), (233, 640), (242, 700), (254, 756), (259, 796)]
    if skirt is None:
        skirt = [(236, 860), (222, 940), (hem_x + 6, hem_y - 60)]
    left = [neck[0]] + side + skirt + [(hem_x, hem_y), (260, hem_y + 8)]
    right = [(mx(x), y) for x, y in left[::-1]]
    across = [(mx(x), y) for x, y in neck[1:-1]] + [neck[-1]] + neck[1:-1][::-1]
    return left + [(320, hem_y + 10)] + right + across


def strap(s, x_chest, y_chest, x_sh, col, line, w=10):
    d = f"M{x_chest} {y_chest} C{x_chest - 2} {y_chest - 40} {x_sh - 2} {492} {x_sh} 468"
    for dd in (d, mirror_d(d)):
        s.path(dd, stroke=line, sw=w + 5)
        s.path(dd, stroke=col, sw=w)


def puff(s, fill, line, r=1.0):
    for sign in (1, -1):
        cx = 206 if sign == 1 else mx(206)
        d = (f"M{fmt(cx + 26 * sign)} 474 C{fmt(cx - 8 * sign)} 466 {fmt(cx - 34 * sign)} 488 {fmt(cx - 30 * sign)} 520 "
             f"C{fmt(cx - 28 * sign)} 548 {fmt(cx - 6 * sign)} 556 {fmt(cx + 20 * sign)} 540 "
             f"C{fmt(cx + 34 * sign)} 528 {fmt(cx + 40 * sign)} 490 {fmt(cx + 26 * sign)} 474 Z")
        s.path(d, fill=fill, stroke=line, sw=3)
        s.path(f"M{fmt(cx - 18 * sign)} 488 C{fmt(cx - 12 * sign)} 480 {fmt(cx) } 478 {fmt(cx + 8 * sign)} 480", stroke="#FFFFFF", sw=5, op=0.45)


# The left arm's two edges from the shoulder down (from geometry.ARM_L), for sleeves that follow it.
ARM_OUTER = (((228, 474), (194, 476), (176, 504), (176, 540)), ((176, 540), (174, 620), (168, 700), (163, 770)),
             ((163, 770), (156, 850), (146, 930), (136, 992)))
ARM_INNER = (((228, 474), (243, 500), (239, 548), (233, 588)), ((233, 588), (218, 640), (211, 700), (203, 772)),
             ((203, 772), (194, 850), (174, 930), (162, 996)))


def _edge(curves, y_end, n=14):
    pts = []
    for c in curves:
        for p in sample(c, n)[(1 if pts else 0):]:
            if p[1] <= y_end:
                pts.append(p)
    return pts


def sleeve_outline(y_end, ease=4.0, puff=0.0):
    """Left sleeve from the shoulder to y_end, a little wider than the arm (`ease`), fuller at the
    top by `puff`; the cuff runs straight across the arm."""
    outer, inner = _edge(ARM_OUTER, y_end), _edge(ARM_INNER, y_end)

    def loose(p, side):
        x, y = p
        k = max(0.0, 1 - (y - 474) / 170) if puff else 0.0
        return (x - side * (ease + puff * k * math.sin(min(1.0, (y - 470) / 60) * math.pi / 2 + 0.2)), y)
    out_pts = [loose(p, 1) for p in outer[1:]]
    in_pts = [loose(p, -1) for p in inner[1:]]
    return [(226, 470)] + out_pts + in_pts[::-1]


def sleeves(s, y_end, fill, line, ease=4.0, puff=0.0, cuff=None, gathers=0):
    pts = sleeve_outline(y_end, ease, puff)
    d = smooth(pts)
    for dd in (d, mirror_d(d)):
        s.path(dd, fill=fill, stroke=line, sw=3)
    # the fold that runs down the arm
    fold = [(x + 12, y) for x, y in _edge(ARM_OUTER, y_end - 8)[3:]]
    if len(fold) > 2:
        for dd in (smooth(fold, closed=False), mirror_d(smooth(fold, closed=False))):
            s.path(dd, stroke="#FFFFFF", sw=4, op=0.22)
    for k in range(gathers):
        x0 = 190 + k * 10
        for dd in (f"M{x0} 486 C{x0 - 2} 500 {x0 - 3} 520 {x0 - 2} 536", ):
            s.path(dd, stroke=line, sw=1.6, op=0.4)
            s.path(mirror_d(dd), stroke=line, sw=1.6, op=0.4)
    if cuff:
        o, i = _edge(ARM_OUTER, y_end)[-1], _edge(ARM_INNER, y_end)[-1]
        band = f"M{fmt(o[0] - ease)} {fmt(o[1] - 12)} L{fmt(i[0] + ease)} {fmt(i[1] - 12)} L{fmt(i[0] + ease)} {fmt(i[1])} L{fmt(o[0] - ease)} {fmt(o[1])} Z"
        for dd in (band, mirror_d(band)):
            s.path(dd, fill=cuff, stroke=line, sw=2.5)


BOAT_NECK = [(222, 478), (256, 468), (290, 474), (320, 478)]


def small_flower(s, x, y, r, petal, centre, line):
    for k in range(5):
        a = 2 * math.pi * k / 5 + 0.3
        s.circle(x + r * math.cos(a), y + r * math.sin(a), r * 0.72, fill=petal)
    s.circle(x, y, r * 0.5, fill=centre)


def dress(name):
    s = Svg(prefix="dr")
    rnd = random.Random(name)
    if name == "Floral Sundress":
        cols, line = ("#FFF6C8", "#FFE27A", "#F5B82E"), "#A8700E"
        pts = dress_outline(NECKLINES["straight"], skirt=[(232, 850), (214, 950), (190, 1080)], hem_y=1150, hem_x=178)
        strap(s, 262, 566, 262, "#FFE27A", line, 9)
        s.path(smooth(pts), fill=g3(s, cols, 560, 1150), stroke=line, sw=3)
        for p in scatter(pts, 46, rnd, 0.25, 12):
            small_flower(s, p[0], p[1], 6, rnd.choice(["#FF8AB8", "#FFFFFF", "#8AC8FF"]), "#FFCB4F", line)
        s.path("M258 796 C290 806 350 806 382 796", stroke="#FF8AB8", sw=10)
        for k in range(15):   # a lace trim of scallops along the hem
            t = k / 14
            x = 182 + t * 276
            y = 1150 + 10 * math.sin(t * math.pi)
            s.circle(x, y, 10, fill="#FFFFFF", stroke=line, sw=1.6)
            s.circle(x, y + 1, 3, fill="#FFE27A")
        s.path("M204 1118 C260 1140 380 1140 436 1118", stroke="#FFFFFF", sw=5, op=0.6)
    elif name == "Denim Pinafore":
        # a striped tee under the pinafore
        tee = [(300, 448), (262, 462), (226, 478), (222, 540), (232, 600), (240, 700), (258, 800)]
        teep = tee + [(mx(x), y) for x, y in tee[::-1]] + [(340, 448), (320, 462)]
        sleeves(s, 640, "#FFFFFF", OUT, ease=5)
        for y in range(500, 640, 26):   # the stripes run round the sleeve too
            for dd in (f"M{fmt(180 - (y - 500) * 0.06)} {y} L{fmt(236 - (y - 500) * 0.18)} {y + 2}",):
                s.path(dd, stroke="#F58CBC", sw=7, op=0.7)
                s.path(mirror_d(dd), stroke="#F58CBC", sw=7, op=0.7)
        s.path(smooth(teep), fill="#FFFFFF", stroke=OUT, sw=3)
        for y in range(490, 800, 26):
            xs = span(teep, y)
            if xs:
                s.path(f"M{fmt(xs[0] + 5)} {y} L{fmt(xs[1] - 5)} {y}", stroke="#F58CBC", sw=7, op=0.7)
        s.path(smooth(teep), stroke=OUT, sw=3)
        s.path("M300 448 C306 470 334 470 340 448", stroke=OUT, sw=4)
        cols, line = ("#8AB8F0", "#4A7AC8", "#2A4E8E"), "#1A2E5E"
        bib = "M266 600 L374 600 L378 800 L262 800 Z"
        s.path(bib, fill=g3(s, cols, 600, 800), stroke=line, sw=3)
        strap(s, 272, 604, 268, "#4A7AC8", line, 12)
        skirt = [(258, 792), (382, 792), (396, 860), (414, 960), (432, 1050), (320, 1064), (208, 1050), (226, 960), (244, 860)]
        s.path(smooth(skirt), fill=g3(s, cols, 790, 1064), stroke=line, sw=3)
        s.path("M286 640 L354 640 L350 700 L290 700 Z", fill="#6A98DA", stroke=line, sw=2.5)
        s.path("M286 640 L354 640 L350 700 L290 700 Z", stroke="#FFE27A", sw=1.6, extra=' stroke-dasharray="5 4"')
        s.path("M232 1030 C290 1050 350 1050 408 1030", stroke="#FFE27A", sw=2, extra=' stroke-dasharray="6 5"')
        for x in (276, 364):
            s.circle(x, 612, 7, fill="#FFCB4F", stroke="#8A5408", sw=2)
        s.path("M262 800 C300 812 340 812 378 800", stroke=line, sw=3)
        s.path("M320 808 L320 1050", stroke=line, sw=2, op=0.5)
    elif name == "Polka Dot Skater Dress":
        cols, line = ("#FF8A9A", "#F0405A", "#B81C3A"), "#6E0E20"
        pts = dress_outline(NECKLINES["sweetheart"], skirt=[(226, 840), (196, 940), (172, 1040)], hem_y=1076, hem_x=166)
        strap(s, 256, 556, 258, "#F0405A", line, 14)
        s.path(smooth(pts), fill=g3(s, cols, 550, 1080), stroke=line, sw=3)
        for p in scatter(pts, 40, rnd, 0.0, 9):
            s.circle(p[0], p[1], 6, fill="#FFFFFF", op=0.95)
        s.path("M256 792 C290 804 350 804 384 792 L386 814 C350 826 290 826 254 814 Z", fill="#FFFFFF", stroke=line, sw=2.5)
        s.path("M176 1050 C240 1080 400 1080 464 1050", stroke="#FFFFFF", sw=8, op=0.35)
        for k in range(5):
            x = 214 + k * 53
            s.path(f"M{x} 880 C{x - 8} 940 {x - 12} 1000 {x - 14} 1060", stroke=line, sw=2, op=0.3)
    elif name == "Rose Satin Gown":
        cols, line = ("#FFD0E0", "#F57AA8", "#C83A78"), "#7A1A48"
        skirt = [(231, 870), (229, 960), (238, 1100), (228, 1260), (180, 1420)]
        pts = dress_outline(NECKLINES["sweetheart"], skirt=skirt, hem_y=1508, hem_x=150)
        s.path(smooth(pts), fill=s.lin([(0, cols[1]), (0.35, cols[0]), (0.6, cols[1]), (1, cols[2])], 180, 0, 460, 0),
               stroke=line, sw=3)
        s.path(smooth(pts), fill=s.vgrad([(0, "#FFFFFF", 0), (0.7, "#7A1A48", 0.0), (1, "#7A1A48", 0.3)], 560, 1510))
        for x0, x1 in ((286, 250), (330, 340), (360, 420)):
            s.path(f"M{x0} 820 C{x0 + 4} 1000 {(x0 + x1) / 2} 1200 {x1} 1490", stroke="#FFFFFF", sw=7, op=0.3)
        s.path("M262 580 C270 640 276 700 282 760", stroke="#FFFFFF", sw=8, op=0.4)
        # a satin rose at the waist
        for r, c in ((22, "#C83A78"), (15, "#F57AA8"), (8, "#FFD0E0")):
            s.circle(372, 804, r, fill=c, stroke=line, sw=2)
        s.path("M362 800 C366 790 380 792 380 804 C380 814 366 816 364 808", stroke=line, sw=2)
        s.ellipse(346, 820, 14, 6, fill="#5EAE6A", stroke="#2E6A3A", sw=2, rot=20)
    elif name == "Emerald Lehenga":
        green, line = ("#5EE0A0", "#14A060", "#0A5A34"), "#04301C"
        gold = ("#FFF0A0", "#FFCB4F", "#B8801E")
        # choli with short sleeves
        choli = [(300, 520), (262, 512), (228, 500), (196, 506), (184, 540), (190, 566), (222, 560), (232, 600),
                 (236, 660), (242, 724)]
        cp = choli + [(mx(x), y) for x, y in choli[::-1]] + [(340, 520), (320, 548)]
        sleeves(s, 700, g3(s, green, 470, 700), line, ease=4, cuff=g3(s, gold, 688, 700))
        s.path(smooth(cp), fill=g3(s, green, 500, 730), stroke=line, sw=3)
        s.path("M244 716 C290 730 350 730 396 716", stroke=gold[1], sw=7)
        s.path("M300 522 C308 546 332 546 340 522", stroke=gold[1], sw=5)
        skirt = [(254, 788), (386, 788), (410, 900), (452, 1100), (500, 1300), (530, 1500), (320, 1516), (110, 1500),
                 (140, 1300), (188, 1100), (230, 900)]
        s.path(smooth(skirt), fill=g3(s, green, 790, 1516), stroke=line, sw=3)
        for k in range(7):
            x = 170 + k * 50
            s.path(f"M{320 + (x - 320) * 0.2} 800 C{320 + (x - 320) * 0.5} 1000 {320 + (x - 320) * 0.8} 1250 {x} 1500",
                   stroke=line, sw=2, op=0.35)
        # gold embroidered border and motifs
        s.path("M112 1470 C220 1500 420 1500 528 1470 L530 1500 C420 1530 220 1530 110 1500 Z", fill=g3(s, gold, 1470, 1530), stroke=line, sw=2.5)
        for k in range(12):
            t = (k + 0.5) / 12
            x = 130 + t * 380
            s.circle(x, 1486 + 8 * math.sin(t * math.pi), 4, fill="#E0304A")
        s.path("M254 792 C290 802 350 802 386 792 L388 812 C350 824 290 824 252 812 Z", fill=g3(s, gold, 790, 824), stroke=line, sw=2)
        for p in scatter(skirt, 70, rnd, 0.15, 20):
            if p[1] < 1450:
                sparkle(s, p[0], p[1], 7, gold[1])
        # dupatta over the left shoulder
        dup = "M236 486 C280 560 330 640 396 720 C404 760 414 800 420 860 C400 800 380 760 362 730 C300 660 250 580 214 500 Z"
        s.path(dup, fill="#FFE27A", fop=0.75, stroke="#B8801E", sw=2.5)
        s.path("M226 494 C270 570 320 650 380 720", stroke="#FFFFFF", sw=3, op=0.5)
    elif name == "Puff Sleeve Tea Dress":
        cols, line = ("#D8F0C8", "#9ACB88", "#5E9A52"), "#2E5A28"
        pts = dress_outline(BOAT_NECK, skirt=[(228, 850), (204, 950), (186, 1060)], hem_y=1110, hem_x=178)
        s.path(smooth(pts), fill=g3(s, cols, 470, 1110), stroke=line, sw=3)
        for p in scatter(pts, 44, rnd, 0.2, 12):   # a tiny floral print
            if p[1] > 500:
                small_flower(s, p[0], p[1], 4.5, rnd.choice(["#FFFFFF", "#FFB8D0"]), "#FFCB4F", line)
        sleeves(s, 640, g3(s, cols, 470, 640), line, ease=5, puff=18, cuff="#FFFFFF", gathers=4)
        # a round white collar
        for dd in ("M262 466 C276 500 300 506 318 490 C304 476 286 470 262 466 Z",):
            s.path(dd, fill="#FFFFFF", stroke=line, sw=2.5)
            s.path(mirror_d(dd), fill="#FFFFFF", stroke=line, sw=2.5)
        s.path("M258 796 C290 808 350 808 382 796", stroke="#FFFFFF", sw=9)
        for y in (560, 620, 680):
            s.circle(320, y, 5, fill="#FFFFFF", stroke=line, sw=1.5)
        s.path("M184 1090 C250 1114 390 1114 456 1090", stroke="#FFFFFF", sw=6, op=0.6)
    elif name == "Velvet Long Sleeve Gown":
        cols, line = ("#C8386A", "#8A0A3A", "#4A0420"), "#2A0212"
        skirt = [(231, 870), (229, 960), (236, 1100), (222, 1260), (172, 1420)]
        pts = dress_outline(BOAT_NECK, skirt=skirt, hem_y=1508, hem_x=146)
        velvet = s.lin([(0, cols[2]), (0.3, cols[1]), (0.5, cols[0]), (0.7, cols[1]), (1, cols[2])], 170, 0, 470, 0)
        s.path(smooth(pts), fill=velvet, stroke=line, sw=3)
        s.path(smooth(pts), fill=s.vgrad([(0, "#FFFFFF", 0), (0.75, "#2A0212", 0.0), (1, "#2A0212", 0.35)], 470, 1510))
        sleeves(s, 960, s.vgrad([(0, cols[0]), (0.5, cols[1]), (1, cols[2])], 470, 960), line, ease=4, cuff="#FFCB4F")
        for x0, x1 in ((290, 256), (336, 350), (368, 430)):
            s.path(f"M{x0} 820 C{x0 + 4} 1000 {(x0 + x1) / 2} 1200 {x1} 1490", stroke="#FF8AB0", sw=6, op=0.25)
        s.path("M226 478 C262 470 300 478 320 480 C340 478 378 470 414 478", stroke="#FFCB4F", sw=5)
        s.path("M262 796 C290 806 350 806 378 796", stroke="#FFCB4F", sw=8)
        s.path(f"M320 796 L320 800", stroke="#FFCB4F", sw=2)
        sparkle(s, 320, 800, 9, "#FFF3C4")
        s.path("M154 1486 C240 1514 400 1514 486 1486", stroke="#FFCB4F", sw=5, op=0.8)
    else:  # Starlight Ball Gown
        cols, line = ("#B8C8FF", "#6A5AD8", "#2A1A78"), "#1A0E4A"
        skirt = [(232, 850), (196, 960), (170, 1080), (110, 1300), (70, 1460)]
        pts = dress_outline(NECKLINES["sweetheart"], skirt=skirt, hem_y=1506, hem_x=62)
        s.path(smooth(pts), fill=s.vgrad([(0, "#8A9AF0"), (0.3, cols[1]), (0.75, "#3A2A98"), (1, "#20104E")], 560, 1510),
               stroke=line, sw=3)
        for k in range(8):
            x = 90 + k * 66
            s.path(f"M{320 + (x - 320) * 0.25} 820 C{320 + (x - 320) * 0.5} 1000 {320 + (x - 320) * 0.8} 1250 {x} 1500",
                   stroke="#D8E0FF", sw=3, op=0.3)
        puff(s, s.vgrad([(0, "#E8ECFF"), (1, "#9AA8F0")], 466, 556), line)
        s.path("M252 790 C290 804 350 804 388 790", stroke="#FFF3C4", sw=8)
        for p in scatter(pts, 44, rnd, 0.35, 12):
            if p[1] > 820:
                r = rnd.uniform(4, 9)
                sparkle(s, p[0], p[1], r, rnd.choice(["#FFFFFF", "#FFF3C4", "#D8E0FF"]))
        for x, y, r in ((300, 600, 10), (350, 660, 8), (278, 720, 7)):
            sparkle(s, x, y, r, "#FFFFFF")
        s.path("M80 1480 C200 1510 440 1510 560 1480", stroke="#FFF3C4", sw=5, op=0.7)
    return s


# ------------------------------------------------------------------ shoes
# Drawn on the left foot and mirrored. The feet face the viewer, so each kind shows what tells it
# apart from the front: a heel's pointed toe and the stiletto at its side, a trainer's thick sole and
# laces, a boot's shaft up the leg, a sandal's straps over bare toes.

LEG_OUTER = (((258, 1260), (246, 1300), (252, 1350), (263, 1400)), ((263, 1400), (272, 1440), (278, 1470), (280, 1490)))
LEG_INNER = (((306, 1200), (304, 1240), (310, 1282), (315, 1330)), ((315, 1330), (316, 1390), (304, 1446), (304, 1490)))


def leg_edge(curves, y_top, n=16):
    pts = []
    for c in curves:
        for p in sample(c, n):
            if p[1] >= y_top and (not pts or p[1] > pts[-1][1]):
                pts.append(p)
    return pts


def shoe_paint(s, cols, y1, y2):
    return s.vgrad([(0, cols[0]), (0.5, cols[1]), (1, cols[2])], y1, y2)


def heel_shoe(s, both, cols, line, stiletto=True, platform=False, strap=None, glass=False):
    """A pump seen from the front: a low-cut vamp with a pointed toe, the heel showing at the outer side."""
    heel_col = shade(cols[2], 0.75)
    if stiletto:
        heel = "M270 1522 C274 1540 272 1570 268 1598 L263 1598 C264 1570 264 1544 262 1526 Z"
    else:
        heel = "M268 1524 L276 1540 L274 1598 L262 1598 L260 1530 Z"
    both(heel, fill=s.vgrad([(0, cols[1]), (1, heel_col)], 1522, 1598), stroke=line, sw=2.5)
    both("M262 1594 L270 1594 L269 1600 L263 1600 Z", fill="#1E0D22")
    if platform:
        both("M270 1570 C272 1592 312 1594 316 1570 L318 1584 C314 1604 272 1604 268 1584 Z",
             fill=shoe_paint(s, cols, 1570, 1600), stroke=line, sw=2.5)
    vamp = ("M277 1506 C272 1530 268 1556 276 1574 C281 1586 288 1594 292 1598 C298 1592 306 1584 310 1572 "
            "C316 1554 311 1528 307 1506 C302 1526 284 1528 277 1506 Z")
    if glass:
        both(vamp, fill=s.vgrad([(0, "#FFFFFF", 0.55), (0.5, "#C8F0FF", 0.6), (1, "#7AC8F0", 0.8)], 1506, 1598),
             stroke=line, sw=3)
    else:
        both(vamp, fill=shoe_paint(s, cols, 1506, 1598), stroke=line, sw=3)
    # the toe box's shine and the line of the sole under the toe
    both("M281 1536 C278 1552 280 1568 287 1580", stroke="#FFFFFF", sw=4, op=0.6)
    both("M278 1582 C284 1592 290 1598 292 1598 C296 1594 302 1588 306 1582", stroke=shade(line, 1.2), sw=2, op=0.7)
    if strap:
        both("M278 1492 C286 1500 298 1500 306 1492", stroke=line, sw=7)
        both("M278 1492 C286 1500 298 1500 306 1492", stroke=strap, sw=4)
        s.circle(279, 1494, 2.6, fill="#FFCB4F", stroke="#8A5408", sw=1)
        s.circle(mx(279), 1494, 2.6, fill="#FFCB4F", stroke="#8A5408", sw=1)


def trainer(s, both, cols, line, sole="#FFFFFF", accent="#F5569F", high=False):
    top = 1436 if high else 1488
    o, i = leg_edge(LEG_OUTER, top), leg_edge(LEG_INNER, top)
    upper = ([(x - 4, y) for x, y in o] + [(270, 1520), (266, 1552), (270, 1576), (292, 1586), (314, 1576), (318, 1552),
                                           (312, 1520)] + [(x + 4, y) for x, y in i[::-1]])
    both(smooth(upper), fill=shoe_paint(s, cols, top, 1586), stroke=line, sw=3)
    # the toe cap and the side stripe
    both("M270 1556 C272 1574 284 1582 292 1582 C302 1582 314 1574 316 1556 C304 1562 282 1562 270 1556 Z",
         fill=shade(cols[1], 0.92), stroke=line, sw=2)
    both(f"M268 1548 C276 1536 284 1540 290 1530 C282 1528 276 1522 270 1520", stroke=accent, sw=5)
    # tongue and laces
    both(f"M283 {top + 6} C284 1520 300 1520 301 {top + 6} L300 1546 C294 1550 290 1550 284 1546 Z",
         fill=shade(cols[0], 0.96), stroke=line, sw=2)
    ys = list(range(top + 14, 1546, 9))
    for y in ys:
        both(f"M281 {y} L303 {y + 5} M303 {y} L281 {y + 5}", stroke=shade(line, 1.4), sw=1.8)
    for y in ys:
        for x in (280, 304):
            s.circle(x, y + 2, 1.5, fill=line)
            s.circle(mx(x), y + 2, 1.5, fill=line)
    if high:
        both(f"M{o[0][0] - 5} {top} C{o[0][0] + 6} {top - 6} {i[0][0] - 6} {top - 6} {i[0][0] + 5} {top}",
             stroke=accent, sw=6)
        both(f"M{o[0][0] - 2} {top + 20} L{o[0][0] + 6} {top + 24}", stroke="#FFFFFF", sw=3)
    # the thick sole with its tread
    both("M264 1562 C262 1588 276 1598 292 1598 C308 1598 322 1588 320 1562 C316 1580 302 1586 292 1586 "
         "C282 1586 268 1580 264 1562 Z", fill=sole, stroke=line, sw=2.5)
    both("M268 1584 L274 1592 M280 1589 L283 1596 M292 1590 L292 1597 M304 1589 L301 1596 M316 1584 L310 1592",
         stroke=shade(sole, 0.75), sw=1.6)


def boot(s, both, cols, line, top=1290, heel=True, cuff=None, buckles=0):
    o, i = leg_edge(LEG_OUTER, top), leg_edge(LEG_INNER, top)
    if heel:
        both("M266 1530 L276 1546 L274 1598 L262 1598 L259 1536 Z", fill=s.vgrad([(0, cols[1]), (1, shade(cols[2], 0.7))], 1530, 1598),
             stroke=line, sw=2.5)
    shaft = ([(x - 4, y) for x, y in o] + [(270, 1520), (266, 1552), (272, 1580), (292, 1592), (312, 1580), (317, 1552),
                                           (312, 1520)] + [(x + 4, y) for x, y in i[::-1]])
    stops = [(0, cols[2]), (0.35, cols[1]), (0.6, cols[0]), (1, cols[2])]
    s.path(smooth(shaft), fill=s.lin(stops, 252, 0, 322, 0), stroke=line, sw=3)
    s.path(mirror_d(smooth(shaft)), fill=s.lin(stops, mx(252), 0, mx(322), 0), stroke=line, sw=3)
    both(f"M{fmt(o[2][0] + 8)} {fmt(o[2][1])} C{fmt(o[len(o) // 2][0] + 6)} {fmt(o[len(o) // 2][1])} 276 1520 280 1560",
         stroke="#FFFFFF", sw=5, op=0.35)
    both("M272 1582 C280 1596 304 1596 312 1582", stroke=shade(line, 1.3), sw=3)   # the welt of the sole
    both(f"M{fmt(i[0][0] - 2)} {top + 14} L306 1500", stroke=shade(line, 1.5), sw=1.6, op=0.6)  # the zip
    if cuff:
        both(f"M{fmt(o[0][0] - 6)} {top - 2} C{fmt(o[0][0] + 10)} {top + 10} {fmt(i[0][0] - 10)} {top + 10} {fmt(i[0][0] + 6)} {top - 2} "
             f"L{fmt(i[0][0] + 6)} {top + 20} C{fmt(i[0][0] - 10)} {top + 30} {fmt(o[0][0] + 10)} {top + 30} {fmt(o[0][0] - 6)} {top + 20} Z",
             fill=cuff, stroke=line, sw=2.5)
    for k in range(buckles):
        y = 1500 - k * 34
        both(f"M272 {y} C284 {y + 6} 300 {y + 6} 310 {y}", stroke=line, sw=6)
        both(f"M272 {y} C284 {y + 6} 300 {y + 6} 310 {y}", stroke=shade(cols[2], 0.8), sw=3)
        s.rect(286, y + 1, 8, 6, 1.5, fill="#FFCB4F", stroke="#8A5408", sw=1)
        s.rect(mx(294), y + 1, 8, 6, 1.5, fill="#FFCB4F", stroke="#8A5408", sw=1)


def sandal(s, both, strap, line, sole="#E0A860", straps_up=0, heel=False, jewel=None):
    if heel:
        both("M268 1528 C272 1546 270 1572 268 1596 L263 1596 C263 1570 263 1546 262 1530 Z", fill=shade(sole, 0.8), stroke=line, sw=2)
    # the sole shows round the bare foot
    both("M268 1540 C264 1566 270 1586 292 1590 C312 1588 320 1568 314 1540 C318 1560 310 1580 292 1582 "
         "C276 1580 266 1566 268 1540 Z", fill=sole, stroke=line, sw=2)
    bands = ["M274 1554 C282 1562 302 1562 312 1552", "M274 1528 C284 1538 300 1536 309 1526",
             "M278 1494 C286 1502 298 1502 306 1494", "M292 1500 L291 1530"]
    for k in range(straps_up):
        y = 1470 - k * 30
        bands.append(f"M{278 - k * 3} {y} C{288 - k * 2} {y + 8} {298 + k * 2} {y + 8} {308 + k * 3} {y}")
    if straps_up:
        bands.append(f"M293 {1470 - (straps_up - 1) * 30 + 6} L292 1498")
    for d in bands:
        both(d, stroke=line, sw=7.5)
        both(d, stroke=strap, sw=4.5)
    for x, y in ((284, 1498), (300, 1498), (282, 1532), (302, 1532)):
        s.circle(x, y, 1.8, fill="#FFE27A")
        s.circle(mx(x), y, 1.8, fill="#FFE27A")
    if jewel:
        s.circle(292, 1557, 4, fill=jewel, stroke=line, sw=1)
        s.circle(mx(292), 1557, 4, fill=jewel, stroke=line, sw=1)


def flat(s, both, cols, line):
    vamp = "M273 1530 C268 1550 266 1566 272 1578 C278 1588 306 1588 312 1578 C318 1566 316 1548 311 1528 C302 1540 282 1540 273 1530 Z"
    both(vamp, fill=shoe_paint(s, cols, 1528, 1588), stroke=line, sw=3)
    both("M270 1576 C278 1592 306 1592 314 1576", stroke=shade(line, 1.2), sw=2.5)
    both("M284 1538 C288 1530 292 1530 293 1536 C294 1530 300 1530 302 1538 C298 1542 288 1542 284 1538 Z",
         fill="#FFFFFF", stroke=line, sw=1.5)
    both("M278 1556 C280 1568 286 1576 294 1578", stroke="#FFFFFF", sw=3.5, op=0.5)


def glitter(s, rnd, x0, x1, y0, y1, n, cols):
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        c = rnd.choice(cols)
        s.circle(x, y, 1.7, fill=c)
        s.circle(mx(x), y, 1.7, fill=c)


def shoes(name):
    s = Svg(prefix="sh")
    rnd = random.Random(name)

    def both(d, **kw):
        s.path(d, **kw)
        s.path(mirror_d(d), **kw)

    if name == "White Sneakers":
        trainer(s, both, ("#FFFFFF", "#F4F0F8", "#D8D0E4"), OUT, "#FFFFFF", "#F5569F")
    elif name == "Pink High Tops":
        trainer(s, both, ("#FFD3E7", "#FF9CC8", "#E0408C"), "#6E0E40", "#FFFFFF", "#FFFFFF", high=True)
    elif name == "Ballet Flats":
        flat(s, both, ("#FFD3E7", "#F58CBC", "#C8447C"), "#8E1A5A")
    elif name == "Strappy Sandals":
        sandal(s, both, "#C8843A", "#6A3A10")
    elif name == "Gladiator Sandals":
        sandal(s, both, "#E0B050", "#6A4008", "#C88A40", straps_up=3, jewel="#2AA8C8")
    elif name == "Tan Ankle Boots":
        boot(s, both, ("#E8B078", "#B8783A", "#7A4A1E"), "#3A2008", top=1420, cuff="#F4E4C8")
    elif name == "Black Knee Boots":
        boot(s, both, ("#6A6078", "#2A2434", "#0E0A14"), "#05030A", top=1288, buckles=2)
    elif name == "Red Pumps":
        heel_shoe(s, both, ("#FF5A6A", "#D0102A", "#7A0A1A"), "#3A0410")
    elif name == "Glitter Heels":
        heel_shoe(s, both, ("#FFFFFF", "#C8CCE0", "#8A90A8"), "#3A3450", strap="#E0E4F4")
        glitter(s, rnd, 274, 310, 1520, 1584, 18, ["#FFFFFF", "#FFB8E0", "#B8E0FF"])
        sparkle(s, 282, 1540, 7, "#FFFFFF")
        sparkle(s, mx(282), 1540, 7, "#FFFFFF")
    elif name == "Gold Platform Heels":
        heel_shoe(s, both, ("#FFF0A0", "#FFCB4F", "#B8801E"), "#6A4008", stiletto=False, platform=True, strap="#FFCB4F")
        sparkle(s, 300, 1530, 6, "#FFFFFF")
        sparkle(s, mx(300), 1530, 6, "#FFFFFF")
    elif name == "Crystal Stilettos":
        heel_shoe(s, both, ("#FFFFFF", "#D8E8FF", "#8AA0D8"), "#3A4A8A", strap="#E8F0FF")
        for k in range(7):
            y = 1530 + k * 9
            x = 291 + (k % 2) * 8 - 4
            both(f"M{x} {y - 4} L{x + 3} {y} L{x} {y + 4} L{x - 3} {y} Z", fill="#FFFFFF", stroke="#6A7AB0", sw=0.8)
        for x, y, r in ((300, 1522, 7), (280, 1570, 5), (268, 1560, 4)):
            sparkle(s, x, y, r, "#FFFFFF")
            sparkle(s, mx(x), y, r, "#FFFFFF")
    else:  # Glass Slippers
        heel_shoe(s, both, ("#FFFFFF", "#C8F0FF", "#7AC8F0"), "#3A7AB8", glass=True)
        both("M296 1522 C304 1526 308 1534 310 1546", stroke="#FFFFFF", sw=3, op=0.8)
        for x, y, r in ((292, 1522, 7), (306, 1560, 5), (276, 1576, 4)):
            sparkle(s, x, y, r, "#FFFFFF")
            sparkle(s, mx(x), y, r, "#FFFFFF")
        both("M292 1514 L298 1522 L292 1530 L286 1522 Z", fill="#E8FAFF", stroke="#3A7AB8", sw=1.5)
    return s


# ------------------------------------------------------------------ bags (right hand)

HX, HY = mx(142), 1022      # the right hand's centre


def handles(s, y_top, spread, col, line, w=6):
    l = f"M{HX - spread} {y_top} C{HX - spread} {y_top - 30} {HX - 8} {HY + 26} {HX - 6} {HY + 24}"
    r = f"M{HX + spread} {y_top} C{HX + spread} {y_top - 30} {HX + 8} {HY + 26} {HX + 6} {HY + 24}"
    for d in (l, r):
        s.path(d, stroke=line, sw=w + 4)
        s.path(d, stroke=col, sw=w)


def chain(s, pts, col="#FFCB4F", line="#8A5408", r=3.6):
    n = max(2, int(math.hypot(pts[-1][0] - pts[0][0], pts[-1][1] - pts[0][1]) / (r * 1.9)))
    for k in range(n + 1):
        p = bez(*pts, k / n)
        s.ellipse(p[0], p[1], r, r * 0.7, fill="none", stroke=line, sw=3.2)
        s.ellipse(p[0], p[1], r, r * 0.7, fill="none", stroke=col, sw=1.8)


def bag(name):
    s = Svg(prefix="bg")
    if name == "Canvas Tote":
        handles(s, 1096, 30, "#C8A878", "#6A4A2A", 8)
        body = f"M{HX - 56} 1090 L{HX + 56} 1090 L{HX + 62} 1236 C{HX + 20} 1244 {HX - 20} 1244 {HX - 62} 1236 Z"
        s.path(body, fill=s.vgrad([(0, "#FFF4DC"), (1, "#E8D4A8")], 1090, 1240), stroke="#6A4A2A", sw=3)
        s.path(f"M{HX - 30} 1150 L{HX + 30} 1150 L{HX + 30} 1200 L{HX - 30} 1200 Z", fill="#F5569F", stroke="#6A4A2A", sw=2.5)
        s.path(f"M{HX - 20} 1166 C{HX - 20} 1158 {HX - 4} 1158 {HX} 1168 C{HX + 4} 1158 {HX + 20} 1158 {HX + 20} 1166 C{HX + 20} 1178 {HX} 1188 {HX} 1188 C{HX} 1188 {HX - 20} 1178 {HX - 20} 1166 Z",
               fill="#FFFFFF")
        s.path(f"M{HX - 50} 1104 L{HX + 50} 1104", stroke="#6A4A2A", sw=1.6, extra=' stroke-dasharray="5 4"')
    elif name == "Denim Shoulder Bag":
        d = f"M{HX - 40} 1110 C{HX - 40} 1030 {HX - 10} {HY + 24} {HX} {HY + 24} C{HX + 10} {HY + 24} {HX + 40} 1030 {HX + 40} 1110"
        s.path(d, stroke="#1A2E5E", sw=13)
        s.path(d, stroke="#4A7AC8", sw=9)
        body = f"M{HX - 58} 1110 C{HX - 40} 1096 {HX + 40} 1096 {HX + 58} 1110 C{HX + 66} 1160 {HX + 56} 1216 {HX} 1222 C{HX - 56} 1216 {HX - 66} 1160 {HX - 58} 1110 Z"
        s.path(body, fill=s.vgrad([(0, "#8AB8F0"), (0.5, "#4A7AC8"), (1, "#2A4E8E")], 1096, 1222), stroke="#1A2E5E", sw=3)
        s.path(f"M{HX - 58} 1110 C{HX - 30} 1140 {HX + 30} 1140 {HX + 58} 1110 L{HX + 56} 1130 C{HX + 30} 1160 {HX - 30} 1160 {HX - 56} 1130 Z",
               fill="#6A98DA", stroke="#1A2E5E", sw=2.5)
        s.path(f"M{HX - 48} 1124 C{HX - 24} 1148 {HX + 24} 1148 {HX + 48} 1124", stroke="#FFE27A", sw=1.8, extra=' stroke-dasharray="5 4"')
        s.circle(HX, 1146, 6, fill="#FFCB4F", stroke="#8A5408", sw=2)
    elif name == "Pearl Clutch":
        pts = ((HX - 30, 1040), (HX - 40, 990), (HX + 30, 980), (HX + 34, 1036))
        for k in range(15):
            p = bez(*pts, k / 14)
            s.circle(p[0], p[1], 4.2, fill=s.rad([(0, "#FFFFFF"), (1, "#D8C8D8")], p[0] - 1, p[1] - 1.5, 5), stroke="#8A7A8A", sw=0.8)
        body = f"M{HX - 52} 1040 L{HX + 52} 1040 C{HX + 60} 1040 {HX + 62} 1048 {HX + 60} 1060 L{HX + 56} 1086 C{HX + 54} 1094 {HX + 48} 1096 {HX + 40} 1096 L{HX - 40} 1096 C{HX - 48} 1096 {HX - 54} 1094 {HX - 56} 1086 L{HX - 60} 1060 C{HX - 62} 1048 {HX - 60} 1040 {HX - 52} 1040 Z"
        s.path(body, fill=s.vgrad([(0, "#FFF6FA"), (1, "#F0D8E8")], 1040, 1096), stroke="#8E6A8A", sw=3)
        s.path(f"M{HX - 56} 1062 C{HX - 20} 1074 {HX + 20} 1074 {HX + 56} 1062", stroke="#8E6A8A", sw=2.5)
        for k in range(9):
            x = HX - 44 + k * 11
            s.circle(x, 1068 + 3 * math.sin(k / 8 * math.pi), 3.5, fill="#FFFFFF", stroke="#B8A8B8", sw=0.8)
        s.circle(HX, 1070, 7, fill="#FFCB4F", stroke="#8A5408", sw=2)
    elif name == "Quilted Chain Bag":
        chain(s, ((HX - 40, 1104), (HX - 40, 1040), (HX - 6, HY + 26), (HX, HY + 24)))
        chain(s, ((HX + 40, 1104), (HX + 40, 1040), (HX + 6, HY + 26), (HX, HY + 24)))
        x0, x1, y0, y1 = HX - 56, HX + 56, 1100, 1196
        s.rect(x0, y0, x1 - x0, y1 - y0, 12, fill=s.vgrad([(0, "#4A3A58"), (1, "#1E1426")], y0, y1), stroke="#0E0818", sw=3)
        q = []
        for k in range(-6, 10):
            a = x0 + k * 20
            q.append(seg_in_rect((a, y0), (a + (y1 - y0), y1), x0, y0, x1, y1))
            q.append(seg_in_rect((a, y1), (a + (y1 - y0), y0), x0, y0, x1, y1))
        s.path(" ".join(d for d in q if d), stroke="#7A6A8A", sw=1.6)
        s.path(f"M{x0} 1128 C{HX - 20} 1138 {HX + 20} 1138 {x1} 1128 L{x1} 1110 L{x0} 1110 Z", fill="#2A1E34", stroke="#0E0818", sw=2)
        s.rect(HX - 12, 1124, 24, 16, 4, fill="#FFCB4F", stroke="#8A5408", sw=2)
        s.rect(x0 + 8, y0 + 6, x1 - x0 - 16, 6, 3, fill="#FFFFFF", op=0.25)
    elif name == "Velvet Evening Purse":
        chain(s, ((HX - 30, 1106), (HX - 30, 1046), (HX - 6, HY + 26), (HX, HY + 24)))
        chain(s, ((HX + 30, 1106), (HX + 30, 1046), (HX + 6, HY + 26), (HX, HY + 24)))
        body = f"M{HX - 44} 1110 C{HX - 70} 1140 {HX - 70} 1206 {HX} 1212 C{HX + 70} 1206 {HX + 70} 1140 {HX + 44} 1110 Z"
        s.path(body, fill=s.rad([(0, "#B86AD8"), (0.6, "#6A1E8A"), (1, "#3A0A50")], HX - 14, 1140, 80), stroke="#1E0428", sw=3)
        frame = f"M{HX - 46} 1112 C{HX - 46} 1094 {HX + 46} 1094 {HX + 46} 1112"
        s.path(frame, stroke="#8A5408", sw=10)
        s.path(frame, stroke="#FFCB4F", sw=6)
        for dx in (-8, 8):
            s.circle(HX + dx, 1094, 6, fill=s.rad([(0, "#FFF6C8"), (1, "#D9913A")], HX + dx - 2, 1092, 7), stroke="#8A5408", sw=2)
        s.path(f"M{HX - 40} 1150 C{HX - 36} 1176 {HX - 20} 1196 {HX} 1200", stroke="#FFFFFF", sw=5, op=0.25)
        sparkle(s, HX + 30, 1130, 7, "#FFF3C4")
    else:  # Diamond Minaudiere
        chain(s, ((HX - 34, 1096), (HX - 34, 1040), (HX - 6, HY + 26), (HX, HY + 24)), "#E8ECF4", "#6A7090")
        chain(s, ((HX + 34, 1096), (HX + 34, 1040), (HX + 6, HY + 26), (HX, HY + 24)), "#E8ECF4", "#6A7090")
        octo = [(HX - 30, 1092), (HX + 30, 1092), (HX + 56, 1118), (HX + 56, 1172), (HX + 30, 1198), (HX - 30, 1198), (HX - 56, 1172), (HX - 56, 1118)]
        s.path(poly(octo), fill=s.vgrad([(0, "#FFF6C8"), (0.5, "#FFCB4F"), (1, "#B8801E")], 1092, 1198), stroke="#5A3A08", sw=3)
        inner = [(x + (HX - x) * 0.14, y + (1145 - y) * 0.16) for x, y in octo]
        s.path(poly(inner), fill=s.vgrad([(0, "#FFFFFF"), (0.5, "#C8D8F0"), (1, "#8AA0C8")], 1100, 1190), stroke="#6A7090", sw=2)
        for row in range(5):
            for col in range(6):
                x = HX - 37 + col * 15 + (7 if row % 2 else 0)
                y = 1114 + row * 15
                if inside((x, y), inner) and x < HX + 40:
                    s.path(f"M{fmt(x)} {y - 7} L{fmt(x + 6)} {y} L{fmt(x)} {y + 7} L{fmt(x - 6)} {y} Z",
                           fill="#FFFFFF" if (row + col) % 3 else "#D8E8FF", stroke="#7A8AB0", sw=0.8)
        s.circle(HX, 1145, 10, fill=s.rad([(0, "#FFB8D8"), (1, "#D0306A")], HX - 3, 1141, 12), stroke="#5A3A08", sw=2)
        for x, y, r in ((HX + 40, 1100, 10), (HX - 46, 1186, 7), (HX + 4, 1141, 5)):
            sparkle(s, x, y, r, "#FFFFFF")
    return s


def seg_in_rect(a, b, x0, y0, x1, y1):
    """The part of segment a-b inside the rectangle, as a path move and line (Liang-Barsky)."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    t0, t1 = 0.0, 1.0
    for p, q in ((-dx, a[0] - x0), (dx, x1 - a[0]), (-dy, a[1] - y0), (dy, y1 - a[1])):
        if p == 0:
            if q < 0:
                return ""
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
    if t0 >= t1:
        return ""
    return (f"M{fmt(a[0] + t0 * dx)} {fmt(a[1] + t0 * dy)} L{fmt(a[0] + t1 * dx)} {fmt(a[1] + t1 * dy)}")


# ------------------------------------------------------------------ necklaces

def u_curve(depth):
    return ((296, 442), (296, 442 + depth * 0.62), (304, 442 + depth), (320, 442 + depth))


def along(curve, n):
    half = sample(curve, n)
    return half + [(mx(x), y) for x, y in half[::-1][1:]]


def necklace(name):
    s = Svg(prefix="nk")
    gold, goldline = "#FFCB4F", "#8A5408"
    if name == "Beaded Choker":
        d = "M295 414 C305 426 335 426 345 414"
        s.path(d, stroke="#2A1030", sw=12)
        for x, y in sample(((295, 414), (305, 426), (335, 426), (345, 414)), 9):
            s.circle(x, y, 4.5, fill=s.rad([(0, "#C8A0FF"), (1, "#6A3DB0")], x - 1, y - 1.5, 5.5))
        s.circle(320, 434, 6, fill="#F5569F", stroke="#2A1030", sw=2)
    elif name == "Heart Locket":
        c = u_curve(58)
        d = f"M{c[0][0]} {c[0][1]} C{c[1][0]} {c[1][1]} {c[2][0]} {c[2][1]} {c[3][0]} {c[3][1]}"
        s.path(d, stroke=goldline, sw=3.5)
        s.path(mirror_d(d), stroke=goldline, sw=3.5)
        s.path(d, stroke=gold, sw=2)
        s.path(mirror_d(d), stroke=gold, sw=2)
        hy = 512
        s.path(f"M320 {hy + 22} C304 {hy + 10} 300 {hy} 306 {hy - 6} C312 {hy - 11} 318 {hy - 7} 320 {hy - 2} "
               f"C322 {hy - 7} 328 {hy - 11} 334 {hy - 6} C340 {hy} 336 {hy + 10} 320 {hy + 22} Z",
               fill=s.vgrad([(0, "#FFF0A0"), (1, "#D9913A")], hy - 10, hy + 22), stroke=goldline, sw=2)
        s.ellipse(312, hy - 1, 3, 2, fill="#FFFFFF", op=0.8)
    elif name == "Pearl Strand":
        for x, y in along(u_curve(74), 11):
            s.circle(x, y, 5.5, fill=s.rad([(0, "#FFFFFF"), (0.7, "#F4ECF0"), (1, "#C8B8C8")], x - 1.5, y - 2, 7), stroke="#9A8A9A", sw=0.8)
    elif name == "Layered Gold Chains":
        for depth, coin in ((40, False), (64, True), (90, True)):
            c = u_curve(depth)
            d = f"M{c[0][0]} {c[0][1]} C{c[1][0]} {c[1][1]} {c[2][0]} {c[2][1]} {c[3][0]} {c[3][1]}"
            for dd in (d, mirror_d(d)):
                s.path(dd, stroke=goldline, sw=3.4)
                s.path(dd, stroke=gold, sw=2)
            if coin:
                y = 442 + depth + 6
                s.circle(320, y, 6 if depth < 80 else 8, fill=s.rad([(0, "#FFF0A0"), (1, "#D9913A")], 318, y - 2, 9), stroke=goldline, sw=1.8)
        sparkle(s, 328, 534, 5, "#FFFFFF")
    elif name == "Emerald Pendant":
        c = u_curve(56)
        d = f"M{c[0][0]} {c[0][1]} C{c[1][0]} {c[1][1]} {c[2][0]} {c[2][1]} {c[3][0]} {c[3][1]}"
        for dd in (d, mirror_d(d)):
            s.path(dd, stroke=goldline, sw=3.4)
            s.path(dd, stroke=gold, sw=2)
        y = 500
        s.path(f"M320 {y} L336 {y + 18} L320 {y + 44} L304 {y + 18} Z", fill=gold, stroke=goldline, sw=2)
        s.path(f"M320 {y + 5} L331 {y + 18} L320 {y + 38} L309 {y + 18} Z",
               fill=s.lin([(0, "#B0FFD0"), (0.5, "#18A860"), (1, "#065A30")], 309, y + 5, 331, y + 38))
        s.path(f"M320 {y + 5} L325 {y + 18} L320 {y + 24} L315 {y + 18} Z", fill="#FFFFFF", op=0.45)
        sparkle(s, 330, y + 8, 7, "#FFFFFF")
    else:  # Royal Diamond Collar
        for row, (depth, r, n) in enumerate(((30, 5, 10), (46, 5.5, 10), (62, 6.5, 9))):
            c = u_curve(depth)
            c = ((292, 440 + row * 4), c[1], c[2], c[3])
            for k, (x, y) in enumerate(along(c, n)):
                s.path(f"M{fmt(x)} {fmt(y - r)} L{fmt(x + r)} {fmt(y)} L{fmt(x)} {fmt(y + r)} L{fmt(x - r)} {fmt(y)} Z",
                       fill=s.vgrad([(0, "#FFFFFF"), (1, "#B8C8E8")], y - r, y + r), stroke="#6A7090", sw=1)
        for k, (x, y) in enumerate(along(u_curve(62), 5)):
            if k % 2 == 0:
                s.path(f"M{fmt(x)} {fmt(y + 6)} C{fmt(x + 6)} {fmt(y + 14)} {fmt(x + 5)} {fmt(y + 22)} {fmt(x)} {fmt(y + 26)} "
                       f"C{fmt(x - 5)} {fmt(y + 22)} {fmt(x - 6)} {fmt(y + 14)} {fmt(x)} {fmt(y + 6)} Z",
                       fill=s.vgrad([(0, "#E8F0FF"), (1, "#7AA0E0")], y + 6, y + 26), stroke="#4A5A8A", sw=1.2)
        s.circle(320, 506, 9, fill=s.rad([(0, "#B8D8FF"), (1, "#2A5AB8")], 317, 503, 11), stroke="#4A5A8A", sw=1.6)
        for x, y, r in ((300, 478, 7), (344, 492, 6), (320, 506, 5)):
            sparkle(s, x, y, r, "#FFFFFF")
    return s


# ------------------------------------------------------------------ earrings (both ears)

EX, EY = 206, 290


def earring(name):
    s = Svg(prefix="er")

    def both(d, **kw):
        s.path(d, **kw)
        s.path(mirror_d(d), **kw)

    def both_circle(x, y, r, **kw):
        s.circle(x, y, r, **kw)
        s.circle(mx(x), y, r, **kw)

    if name == "Silver Studs":
        for x in (EX, mx(EX)):
            s.circle(x, EY, 5.5, fill=s.rad([(0, "#FFFFFF"), (1, "#9AA0B8")], x - 1.5, EY - 2, 7), stroke="#5A6078", sw=1.2)
            sparkle(s, x + 2, EY - 2, 3.5, "#FFFFFF")
    elif name == "Gold Hoops":
        both_circle(EX, EY + 18, 17, stroke="#8A5408", sw=6)
        both_circle(EX, EY + 18, 17, stroke="#FFCB4F", sw=3.5)
    elif name == "Pearl Drops":
        both(f"M{EX} {EY} L{EX} {EY + 10}", stroke="#D9A020", sw=2.5)
        for x in (EX, mx(EX)):
            s.circle(x, EY + 18, 8, fill=s.rad([(0, "#FFFFFF"), (0.7, "#F4ECF0"), (1, "#C8B8C8")], x - 2, EY + 15, 10), stroke="#9A8A9A", sw=1)
        both_circle(EX, EY, 3, fill="#FFCB4F")
    elif name == "Tassel Earrings":
        both(f"M{EX} {EY} L{EX} {EY + 10}", stroke="#D9A020", sw=2.5)
        both_circle(EX, EY + 12, 5, fill="#FFCB4F", stroke="#8A5408", sw=1.5)
        for k in range(7):
            dx = (k - 3) * 2.4
            both(f"M{EX + dx * 0.4} {EY + 16} L{EX + dx} {EY + 58}", stroke="#E0307A", sw=2.6)
        both(f"M{EX - 5} {EY + 22} L{EX + 5} {EY + 22}", stroke="#FFCB4F", sw=3)
    elif name == "Chandelier Earrings":
        g = "#FFCB4F"
        for sign in (1, -1):
            x = EX if sign == 1 else mx(EX)
            s.path(f"M{x} {EY} L{x} {EY + 8}", stroke="#8A5408", sw=2.5)
            s.path(f"M{x - 14} {EY + 20} C{x - 10} {EY + 8} {x + 10} {EY + 8} {x + 14} {EY + 20} "
                   f"C{x + 18} {EY + 34} {x - 18} {EY + 34} {x - 14} {EY + 20} Z", fill="none", stroke="#8A5408", sw=4)
            s.path(f"M{x - 14} {EY + 20} C{x - 10} {EY + 8} {x + 10} {EY + 8} {x + 14} {EY + 20} "
                   f"C{x + 18} {EY + 34} {x - 18} {EY + 34} {x - 14} {EY + 20} Z", fill="none", stroke=g, sw=2)
            for dx, ln in ((-12, 22), (-4, 34), (4, 34), (12, 22)):
                s.path(f"M{x + dx} {EY + 26} L{x + dx} {EY + 26 + ln}", stroke=g, sw=1.6)
                s.path(f"M{x + dx} {EY + 26 + ln - 5} L{x + dx + 4} {EY + 26 + ln + 2} L{x + dx} {EY + 26 + ln + 9} L{x + dx - 4} {EY + 26 + ln + 2} Z",
                       fill="#E8F4FF", stroke="#6A7090", sw=1)
            s.circle(x, EY + 10, 4, fill="#B8E0FF", stroke="#6A7090", sw=1)
            sparkle(s, x + 4, EY + 56, 5, "#FFFFFF")
    else:  # Sapphire Jhumkas
        for sign in (1, -1):
            x = EX if sign == 1 else mx(EX)
            s.circle(x, EY + 3, 7, fill=s.rad([(0, "#8AB8FF"), (1, "#1A3A9A")], x - 2, EY, 8), stroke="#8A5408", sw=2.5)
            s.path(f"M{x} {EY + 10} L{x} {EY + 16}", stroke="#8A5408", sw=2.5)
            bell = f"M{x - 16} {EY + 40} C{x - 16} {EY + 20} {x - 8} {EY + 16} {x} {EY + 16} C{x + 8} {EY + 16} {x + 16} {EY + 20} {x + 16} {EY + 40} Z"
            s.path(bell, fill=s.vgrad([(0, "#FFF0A0"), (0.5, "#FFCB4F"), (1, "#B8801E")], EY + 16, EY + 40), stroke="#6A4008", sw=2)
            s.path(f"M{x - 12} {EY + 30} L{x + 12} {EY + 30}", stroke="#8A5408", sw=1.5, op=0.7)
            s.circle(x, EY + 26, 3.5, fill="#2A5AD8", stroke="#8A5408", sw=1)
            for k in range(5):
                px = x - 14 + k * 7
                s.circle(px, EY + 45, 2.8, fill="#FFFFFF", stroke="#B8A8B8", sw=0.6)
            s.circle(x, EY + 52, 3.4, fill="#2A5AD8", stroke="#8A5408", sw=1)
            sparkle(s, x + 6, EY, 5, "#FFFFFF")
    return s
