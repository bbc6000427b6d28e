"""Makeup on the face: lenses, eye shadow, liner, lashes, brows, blush, lipstick and bindis.
Each family shares one shape from geometry.py and differs in colour and detail; the precious ones
get glitter and gloss."""

import math
import random
from svglib import Svg, mirror_d, mx, poly, sample, ribbon, taper, normals, shade, fmt, sparkle, star, bez
import geometry as G
from body import brow_shape


def both_eyes(s, d, **kw):
    s.path(d, **kw)
    s.path(mirror_d(d), **kw)


# ------------------------------------------------------------------ lenses

LENSES = {
    "Hazel Lens": ("#5A3A14", "#9A7030", "#B8C070", None),
    "Honey Lens": ("#8A4A0A", "#D89030", "#FFE08A", None),
    "Grey Lens": ("#4A5260", "#8A96A4", "#E0E8F0", None),
    "Ocean Blue Lens": ("#0A4A8A", "#2A9AD8", "#A8F0FF", None),
    "Violet Lens": ("#4A1A98", "#9A5AE8", "#F0DCFF", "ring"),
    "Emerald Green Lens": ("#065A30", "#18A860", "#B0FFD0", "burst"),
}


def lens(name):
    dark, mid, light, extra = LENSES[name]
    s = Svg(prefix="ln")
    ip = poly(G.iris_polygon())
    fill = s.vgrad([(0, dark), (0.5, mid), (1, light)], 240, 278)
    both_eyes(s, ip, fill=fill)
    # radial fibres give the iris depth
    cx, cy = G.IRIS_C
    rays = []
    for k in range(12):
        a = 2 * math.pi * k / 12
        rays.append(f"M{fmt(cx + 10 * math.cos(a))} {fmt(cy + 10 * math.sin(a))} L{fmt(cx + 17 * math.cos(a))} {fmt(cy + 17 * math.sin(a))}")
    both_eyes(s, " ".join(rays), stroke=light, sw=1.6, op=0.45)
    both_eyes(s, ip, stroke=dark, sw=2.4)
    both_eyes(s, poly(G.iris_polygon(8.5)), fill="#1A0A1E")
    top = sample(G.UPPER_LID, 12)
    both_eyes(s, poly(top + [(p[0], p[1] + 7) for p in top[::-1]]), fill="#1E0D22", op=0.18)
    if extra == "ring":
        both_eyes(s, poly(G.iris_polygon(13)), stroke="#FFFFFF", sw=1.5, op=0.6)
    if extra == "burst":
        both_eyes(s, star(cx, cy, 15, 0.55, 8), fill="#D8FFE8", op=0.35)
    for x in (cx, mx(cx)):
        sx = 7 if x == cx else -7
        s.circle(x + sx, cy - 8, 6.5, fill="#FFFFFF")
        s.circle(x - sx, cy + 7, 2.8, fill="#FFFFFF", op=0.9)
        if extra:
            sparkle(s, x - sx * 1.1, cy - 6, 5.5, "#FFFFFF")
    return s


# ------------------------------------------------------------------ eye shadow

SHADOWS = {
    "Nude Shadow": ("#D89A7A", "#E8B898", 0.75, None),
    "Peach Shadow": ("#FF9A6A", "#FFC09A", 0.75, None),
    "Smoky Grey Shadow": ("#3A3444", "#8A8498", 0.85, None),
    "Plum Shadow": ("#7A2A6E", "#C070B0", 0.8, None),
    "Sunset Glitter Shadow": ("#FF5A7A", "#FFB040", 0.85, "sunset"),
    "Galaxy Shimmer Shadow": ("#3A1A8A", "#C060E0", 0.9, "galaxy"),
}


def shadow_shape():
    lid = sample(G.UPPER_LID, 16)
    top = sample(((238, 258), (238, 214), (292, 200), (312, 246)), 16)
    return lid + top[::-1]


def eyeshadow(name):
    near, far, op, extra = SHADOWS[name]
    s = Svg(prefix="es")
    d = poly(shadow_shape())
    if extra == "sunset":
        stops = [(0, "#FF4A8A", op), (0.5, "#FF8A50", op * 0.9), (1, "#FFD060", 0)]
    elif extra == "galaxy":
        stops = [(0, "#2A1070", op), (0.45, "#7A3AD0", op * 0.9), (1, "#E080F0", 0)]
    else:
        stops = [(0, near, op), (0.55, far, op * 0.7), (1, far, 0)]
    s.path(d, fill=s.vgrad(stops, 250, 206))
    s.path(mirror_d(d), fill=s.vgrad(stops, 250, 206))
    if extra:
        rnd = random.Random(name)
        cols = ["#FFFFFF", "#FFE58A"] if extra == "sunset" else ["#FFFFFF", "#B8E0FF", "#FFE0FF"]
        for _ in range(14):
            x, y = rnd.uniform(248, 300), rnd.uniform(222, 240)
            c = rnd.choice(cols)
            r = rnd.uniform(1.2, 2.6)
            s.circle(x, y, r, fill=c, op=0.9)
            s.circle(mx(x), y, r, fill=c, op=0.9)
        for x, y, r in ((262, 226, 5), (292, 232, 4)):
            sparkle(s, x, y, r, "#FFFFFF")
            sparkle(s, mx(x), y, r, "#FFFFFF")
    return s


# ------------------------------------------------------------------ liner

LINERS = {
    "Thin Black Liner": ("#140A14", 2.5, 4, 0, 1.0, None),
    "Brown Smudge Liner": ("#5A3020", 6, 8, 6, 0.7, "smudge"),
    "Classic Wing Liner": ("#140A14", 3, 6, 16, 1.0, None),
    "Navy Liner": ("#1A2A6A", 3.5, 6, 6, 1.0, None),
    "Double Wing Liner": ("#140A14", 3, 6, 16, 1.0, "double"),
    "Gold Glitter Liner": ("#D9A020", 3.5, 6, 14, 1.0, "gold"),
}


def liner_shape(w_in, w_out, wing):
    lid = sample(G.UPPER_LID, 16)
    ws = [w_in + (w_out - w_in) * (1 - i / 15) for i in range(16)]
    band = ribbon(lid, ws, side=1.0)      # above the lid line
    if wing <= 0:
        return band
    o = lid[0]
    tip = (o[0] - wing * 1.1, o[1] - wing * 0.9)
    upper = band[:16]
    lower = band[16:]
    return [tip] + upper[1:] + lower[:-1] + [(o[0] + 2, o[1] + 1.5)]


def liner(name):
    col, w_in, w_out, wing, op, extra = LINERS[name]
    s = Svg(prefix="lr")
    d = poly(liner_shape(w_in, w_out, wing))
    if extra == "gold":
        fill = s.lin([(0, "#FFF0A0"), (0.5, "#FFCB4F"), (1, "#B87A10")], 240, 230, 304, 250)
        both_eyes(s, poly(liner_shape(w_in, w_out, wing)), fill=fill, stroke="#8A5408", sw=0.8)
        for t in (0.1, 0.35, 0.6, 0.85):
            x, y = bez(*G.UPPER_LID, t)
            sparkle(s, x, y - 4, 3.5, "#FFFFFF")
            sparkle(s, mx(x), y - 4, 3.5, "#FFFFFF")
        sparkle(s, 228, 244, 6, "#FFF6C8")
        sparkle(s, mx(228), 244, 6, "#FFF6C8")
        return s
    both_eyes(s, d, fill=col, op=op)
    if extra == "smudge":
        both_eyes(s, poly(liner_shape(w_in + 6, w_out + 6, wing + 4)), fill=col, op=0.25)
        lower = sample(G.LOWER_LID, 12)[4:]
        both_eyes(s, poly(ribbon(lower, taper(len(lower), 2, 5))), fill=col, op=0.45)
    if extra == "double":
        o = G.EYE_OUT
        both_eyes(s, f"M{o[0] + 6} {o[1] + 8} C{o[0] - 4} {o[1] + 8} {o[0] - 12} {o[1] + 2} {o[0] - 18} {o[1] - 4} "
                     f"C{o[0] - 10} {o[1] + 6} {o[0] - 2} {o[1] + 12} {o[0] + 10} {o[1] + 12} Z", fill=col)
        both_eyes(s, poly(ribbon(sample(G.UPPER_LID, 16)[2:10], taper(8, 1.6, 1.2), side=0)), fill="#FFFFFF", op=0.5)
    return s


# ------------------------------------------------------------------ lashes

LASHES = {
    "Natural Lashes": (6, 7, 11, 0.0, 2.0, False, None),
    "Curled Lashes": (8, 10, 16, 0.35, 2.4, False, None),
    "Wispy Lashes": (11, 6, 18, 0.15, 2.0, False, "wispy"),
    "Volume Lashes": (14, 10, 17, 0.2, 3.2, False, None),
    "Doll Lashes": (10, 14, 19, 0.15, 2.6, True, None),
    "Glitter Tipped Lashes": (10, 12, 20, 0.25, 2.6, False, "glitter"),
}


def lashes(name):
    n, lmin, lmax, curl, sw, lower, extra = LASHES[name]
    s = Svg(prefix="ls")
    rnd = random.Random(name)
    pts = sample(G.UPPER_LID, 40)
    ns = normals(pts)
    strokes = []
    tips = []
    for k in range(n):
        t = 0.04 + 0.8 * (k / max(1, n - 1))
        i = int(t * 39)
        (x, y), (nx, ny) = pts[i], ns[i]
        if ny > 0:
            nx, ny = -nx, -ny
        ln = lmin + (lmax - lmin) * (1 - t) ** 0.8
        if extra == "wispy":
            ln *= 0.6 + 0.6 * rnd.random()
        dx, dy = nx * ln, ny * ln
        ox = -ln * (0.45 * (1 - t) + 0.1)      # lashes sweep towards the outer corner
        ex, ey = x + dx + ox, y + dy
        cx, cy = x + dx * 0.5, y + dy * 0.5 - ln * curl * 0.6
        strokes.append(f"M{fmt(x)} {fmt(y)} Q{fmt(cx)} {fmt(cy)} {fmt(ex)} {fmt(ey)}")
        tips.append((ex, ey))
    d = " ".join(strokes)
    both_eyes(s, d, stroke="#120810", sw=sw)
    both_eyes(s, poly(ribbon(pts, [3.2] * 40, side=0.5)), fill="#120810")
    if lower:
        lp = sample(G.LOWER_LID, 20)
        low = []
        for k in range(2, 15, 3):
            x, y = lp[k]
            low.append(f"M{fmt(x)} {fmt(y)} L{fmt(x - 2)} {fmt(y + 8)}")
        both_eyes(s, " ".join(low), stroke="#120810", sw=2)
    if extra == "glitter":
        for (x, y), c in zip(tips, ["#FFCB4F", "#FF8AC8", "#FFFFFF"] * 5):
            s.circle(x, y, 2.6, fill=c)
            s.circle(mx(x), y, 2.6, fill=c)
        sparkle(s, 240, 232, 6, "#FFF6C8")
        sparkle(s, mx(240), 232, 6, "#FFF6C8")
    return s


# ------------------------------------------------------------------ brows

BROWS = {
    "Soft Arch Brows": ("#5A3A28", dict(width_in=7, width_mid=6, width_out=2.5), 0.85, None),
    "Straight Brows": ("#4A3020", dict(width_in=7, width_mid=6.5, width_out=3, flat=0.75, lift=-1), 0.85, None),
    "Feathered Brows": ("#5A3A28", dict(width_in=7, width_mid=6.5, width_out=2.5), 0.6, "hairs"),
    "Bold Brows": ("#2A1810", dict(width_in=10, width_mid=9, width_out=4), 0.9, None),
    "Laminated Brows": ("#3A2418", dict(width_in=10, width_mid=8, width_out=3, lift=1), 0.55, "brushed"),
    "Sculpted Arch Brows": ("#2E1C14", dict(width_in=7.5, width_mid=7, width_out=2, lift=5), 0.95, "highlight"),
}


def brows(name):
    col, shape, op, extra = BROWS[name]
    s = Svg(prefix="br")
    outline = brow_shape(**shape)
    d = poly(outline)
    if extra == "highlight":
        under = [(x, y + 8) for x, y in sample(G.BROW, 12)]
        both_eyes(s, poly(ribbon(under, taper(12, 4, 5, 1.5))), fill="#FFFFFF", op=0.45)
    both_eyes(s, d, fill=s.lin([(0, shade(col, 0.8)), (1, shade(col, 1.25))], 300, 210, 243, 205), op=op)
    if extra in ("hairs", "brushed"):
        pts = sample(G.BROW, 14)
        hairs = []
        for i, (x, y) in enumerate(pts[:-1]):
            up = 7 if extra == "brushed" else 5
            lean = -3 if extra == "brushed" else -5
            hairs.append(f"M{fmt(x + 1)} {fmt(y + 3)} L{fmt(x + lean + 1)} {fmt(y - up)}")
        both_eyes(s, " ".join(hairs), stroke=shade(col, 0.8), sw=1.6, op=0.9)
    return s


# ------------------------------------------------------------------ blush

BLUSHES = {
    "Peach Blush": ("#FF9A70", 0.55, None),
    "Rose Blush": ("#F0607E", 0.5, None),
    "Coral Blush": ("#FF6A50", 0.5, None),
    "Berry Blush": ("#B82A68", 0.5, None),
    "Shimmer Pink Blush": ("#FF6AA8", 0.6, "shimmer"),
    "Gold Glow Blush": ("#FF9A50", 0.55, "gold"),
}


def blush(name):
    col, op, extra = BLUSHES[name]
    s = Svg(prefix="bl")
    cx, cy = G.CHEEK_L
    for x in (cx, mx(cx)):
        s.ellipse(x, cy, 34, 20, fill=s.rad([(0, col, op), (0.6, col, op * 0.55), (1, col, 0)], x, cy, 34, sy=0.59))
    if extra:
        rnd = random.Random(name)
        c = "#FFFFFF" if extra == "shimmer" else "#FFE58A"
        for _ in range(10):
            dx, dy = rnd.uniform(-22, 22), rnd.uniform(-10, 10)
            r = rnd.uniform(1.2, 2.4)
            s.circle(cx + dx, cy + dy, r, fill=c, op=0.9)
            s.circle(mx(cx) - dx, cy + dy, r, fill=c, op=0.9)
        for x in (cx + 10, mx(cx) - 10):
            sparkle(s, x, cy - 9, 5, "#FFFFFF")
        if extra == "gold":  # a highlight along the cheekbone
            for sign in (1, -1):
                x = cx + 12 if sign == 1 else mx(cx) - 12
                s.ellipse(x, cy - 14, 16, 5, fill=s.rad([(0, "#FFF3C4", 0.8), (1, "#FFF3C4", 0)], x, cy - 14, 16, sy=0.32))
    return s


# ------------------------------------------------------------------ lipstick

LIPSTICKS = {
    "Nude Lipstick": ("#C8806A", 0.35, None),
    "Coral Lipstick": ("#FF6A5A", 0.4, None),
    "Pink Gloss": ("#FF7AB0", 0.75, "gloss"),
    "Classic Red Lipstick": ("#D0102A", 0.35, None),
    "Berry Matte Lipstick": ("#8A1A4A", 0.0, None),
    "Diamond Gloss Lipstick": ("#E0306A", 0.8, "diamond"),
}


def lipstick(name):
    col, gloss, extra = LIPSTICKS[name]
    s = Svg(prefix="lp")
    s.path(G.LIPS, fill=s.vgrad([(0, shade(col, 1.12)), (0.45, col), (1, shade(col, 0.8))], 332, 358),
           stroke=shade(col, 0.72), sw=2)
    s.path(G.LIP_LINE, stroke=shade(col, 0.45), sw=2.4)
    if gloss:
        s.path("M304 351 C312 355 328 355 336 351 C330 353 310 353 304 351 Z", stroke="#FFFFFF", sw=3.5, op=gloss)
        s.ellipse(310, 337, 5, 2, fill="#FFFFFF", op=gloss * 0.8)
        s.ellipse(330, 337, 5, 2, fill="#FFFFFF", op=gloss * 0.8)
    if extra == "gloss":
        s.ellipse(320, 352, 10, 2.5, fill="#FFFFFF", op=0.8)
    if extra == "diamond":
        rnd = random.Random(name)
        for _ in range(16):
            x, y = rnd.uniform(296, 344), rnd.uniform(336, 355)
            s.circle(x, y, rnd.uniform(0.8, 1.8), fill="#FFFFFF", op=0.9)
        sparkle(s, 334, 350, 6, "#FFFFFF")
        sparkle(s, 305, 338, 4.5, "#FFFFFF")
    return s


# ------------------------------------------------------------------ bindis

BINDI_C = (320, 202)


def bindi(name):
    s = Svg(prefix="bd")
    cx, cy = BINDI_C
    red = s.rad([(0, "#FF6A6A"), (0.6, "#D0102A"), (1, "#8A0A1A")], cx - 2, cy - 3, 9)
    if name == "Red Dot Bindi":
        s.circle(cx, cy, 6.5, fill=red, stroke="#6A0A14", sw=1.2)
        s.circle(cx - 2, cy - 2, 1.8, fill="#FFFFFF", op=0.7)
    elif name == "Crescent Moon Bindi":
        s.path(f"M{cx - 7} {cy - 6} C{cx - 12} {cy + 4} {cx - 2} {cy + 12} {cx + 8} {cy + 6} "
               f"C{cx} {cy + 6} {cx - 6} {cy} {cx - 7} {cy - 6} Z", fill="#8A1AC8", stroke="#4A0A6A", sw=1.2)
        s.circle(cx + 2, cy - 7, 2.6, fill="#D0102A")
    elif name == "Teardrop Bindi":
        s.path(f"M{cx} {cy - 13} C{cx + 3} {cy - 6} {cx + 7} {cy - 1} {cx + 7} {cy + 3} C{cx + 7} {cy + 8} {cx + 3} {cy + 10} {cx} {cy + 10} "
               f"C{cx - 3} {cy + 10} {cx - 7} {cy + 8} {cx - 7} {cy + 3} C{cx - 7} {cy - 1} {cx - 3} {cy - 6} {cx} {cy - 13} Z",
               fill=red, stroke="#D9A020", sw=1.6)
        s.circle(cx - 2, cy + 2, 1.8, fill="#FFFFFF", op=0.7)
    elif name == "Lotus Bindi":
        for a in (-50, -25, 0, 25, 50):
            s.ellipse(cx + a * 0.12, cy - 3, 3.2, 7.5, fill="#FF7AB0", stroke="#B81C6E", sw=1, rot=a)
        s.circle(cx, cy + 4, 2.8, fill="#FFCB4F", stroke="#B8801E", sw=0.8)
    elif name == "Ruby Cluster Bindi":
        gold = "#E0A020"
        for dx, dy, r in ((0, -8, 3), (-6, -2, 3), (6, -2, 3), (0, 4, 4.5), (0, 12, 2.5)):
            s.circle(cx + dx, cy + dy, r + 1.2, fill=gold)
            s.circle(cx + dx, cy + dy, r, fill=s.rad([(0, "#FF8A9A"), (1, "#B0102A")], cx + dx - 1, cy + dy - 1, r + 1))
        sparkle(s, cx + 5, cy - 8, 4, "#FFFFFF")
    else:  # Bridal Kundan Bindi: a gold setting with a ruby, pearls and a drop
        gold = s.rad([(0, "#FFF0A0"), (0.6, "#FFCB4F"), (1, "#B8801E")], cx, cy - 2, 14)
        for k in range(8):
            a = 2 * math.pi * k / 8
            s.circle(cx + 9.5 * math.cos(a), cy - 2 + 9.5 * math.sin(a), 2.6, fill="#FFFFFF", stroke="#C8B8A8", sw=0.6)
        s.circle(cx, cy - 2, 7.5, fill=gold, stroke="#8A5408", sw=1)
        s.circle(cx, cy - 2, 4.5, fill=s.rad([(0, "#FF8A9A"), (1, "#B0102A")], cx - 1, cy - 3, 5.5))
        s.path(f"M{cx} {cy + 8} C{cx + 3} {cy + 12} {cx + 4} {cy + 16} {cx} {cy + 20} C{cx - 4} {cy + 16} {cx - 3} {cy + 12} {cx} {cy + 8} Z",
               fill="#18A860", stroke="#8A5408", sw=1)
        s.circle(cx, cy + 23, 2.2, fill="#FFFFFF", stroke="#C8B8A8", sw=0.6)
        sparkle(s, cx + 3, cy - 5, 4.5, "#FFFFFF")
    return s
