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
    "Amber Lens": ("#7A3A06", "#E08A1A", "#FFD070", None),
    "Silver Lens": ("#4A5468", "#A8B4C8", "#F4F8FF", None),
    "Aqua Lens": ("#06606A", "#1AC8C8", "#B8FFF4", None),
    "Rose Pink Lens": ("#8A1A4A", "#F06AA0", "#FFD0E4", None),
    "Starry Night Lens": ("#0A1450", "#3A4AC8", "#B8C8FF", "stars"),
    "Golden Sun Lens": ("#8A4A06", "#FFB020", "#FFF0A0", "burst"),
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
        both_eyes(s, star(cx, cy, 15, 0.55, 8), fill=shade(light, 1.3), op=0.35)
    if extra == "stars":
        for k in range(7):
            a = 2 * math.pi * k / 7 + 0.5
            for x in (cx + 13.5 * math.cos(a), mx(cx + 13.5 * math.cos(a))):
                s.circle(x, cy + 13.5 * math.sin(a), 1.3, fill="#FFFFFF", op=0.9)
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
    "Champagne Shadow": ("#E0B884", "#F8E4C0", 0.8, None),
    "Rose Shadow": ("#E0608A", "#F8A8C0", 0.75, None),
    "Bronze Shadow": ("#A05A24", "#E0A060", 0.85, None),
    "Ocean Blue Shadow": ("#1A6AC8", "#6AC0F0", 0.8, None),
    "Emerald Glitter Shadow": ("#0A8A50", "#6AE0A0", 0.85, "emerald"),
    "Aurora Shimmer Shadow": ("#2AB8C8", "#E070D0", 0.85, "aurora"),
}
# Shadows whose name promises glitter get flecks and sparkles; shimmer ones a pearly wash and sparkles.
SHADOW_FX = {
    "sunset": ([(0, "#FF4A8A"), (0.5, "#FF8A50"), (1, "#FFD060")], ["#FFFFFF", "#FFE58A"], "glitter"),
    "galaxy": ([(0, "#2A1070"), (0.45, "#7A3AD0"), (1, "#E080F0")], ["#FFFFFF", "#B8E0FF", "#FFE0FF"], "shimmer"),
    "emerald": ([(0, "#065A30"), (0.5, "#18A860"), (1, "#B0FFD0")], ["#FFFFFF", "#FFE58A", "#B0FFD0"], "glitter"),
    "aurora": ([(0, "#7A3AD0"), (0.45, "#2AB8C8"), (1, "#B8FFB0")], ["#FFFFFF", "#FFE0FF", "#C8FFF0"], "shimmer"),
}


def shadow_shape():
    lid = sample(G.UPPER_LID, 16)
    top = sample(((238, 258), (238, 214), (292, 200), (312, 246)), 16)
    return lid + top[::-1]


def eyeshadow(name):
    near, far, op, extra = SHADOWS[name]
    s = Svg(prefix="es")
    d = poly(shadow_shape())
    if extra:
        (c0, c1, c2), cols, kind = [x[1] for x in SHADOW_FX[extra][0]], SHADOW_FX[extra][1], SHADOW_FX[extra][2]
        stops = [(0, c0, op), (0.5, c1, op * 0.9), (1, c2, 0)]
    else:
        stops = [(0, near, op), (0.55, far, op * 0.7), (1, far, 0)]
    # A deeper edge at the lash line reads on light skin, the pearly lid on dark skin.
    both_eyes(s, d, fill=s.vgrad([(0, shade(near, 0.6), 0.45), (0.35, shade(near, 0.75), 0.0)], 252, 206))
    both_eyes(s, d, fill=s.vgrad(stops, 250, 206))
    lid = s.rad([(0, "#FFFFFF", 0.5 if extra else 0.32), (0.6, shade(far, 1.4), 0.16), (1, far, 0)], 270, 234, 26, sy=0.55)
    both_eyes(s, f"M248 238 C256 220 290 214 302 232 C292 244 258 246 248 238 Z", fill=lid)
    if extra:
        rnd = random.Random(name)
        n = 22 if kind == "glitter" else 10
        for _ in range(n):
            x, y = rnd.uniform(248, 300), rnd.uniform(222, 240)
            c = rnd.choice(cols)
            r = rnd.uniform(1.2, 2.6)
            s.circle(x, y, r, fill=c, op=0.9)
            s.circle(mx(x), y, r, fill=c, op=0.9)
        for x, y, r in (((262, 226, 5), (292, 232, 4), (248, 236, 3.5)) if kind == "glitter" else ((266, 228, 6),)):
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
    "Plum Liner": ("#5A1A5A", 3, 5, 4, 1.0, None),
    "Emerald Liner": ("#0A6A40", 3, 5.5, 6, 1.0, None),
    "Smoky Wing Liner": ("#2A2430", 4, 7, 14, 0.85, "smudge"),
    "Electric Blue Wing Liner": ("#1A5AF0", 3, 6, 18, 1.0, None),
    "Cat Flick Liner": ("#140A14", 3.5, 7, 22, 1.0, "double"),
    "Silver Glitter Liner": ("#C8D0E0", 3.5, 6, 14, 1.0, "silver"),
}
METALS = {"gold": ("#FFF0A0", "#FFCB4F", "#B87A10", "#8A5408", "#FFF6C8"),
          "silver": ("#FFFFFF", "#C8D0E0", "#7A84A0", "#4A5070", "#FFFFFF")}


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
    if extra in METALS:
        hi, mid, lo, edge, star_col = METALS[extra]
        # a dark line under the metal, so it reads on every skin
        both_eyes(s, poly(liner_shape(w_in * 0.6, w_out * 0.6, wing * 0.8)), fill="#140A14", op=0.8)
        fill = s.lin([(0, hi), (0.5, mid), (1, lo)], 240, 230, 304, 250)
        both_eyes(s, poly(liner_shape(w_in, w_out, wing)), fill=fill, stroke=edge, sw=0.8)
        rnd = random.Random(name)
        for k in range(12):
            x, y = bez(*G.UPPER_LID, rnd.uniform(0.05, 0.95))
            r = rnd.uniform(0.8, 1.6)
            s.circle(x, y - 3, r, fill="#FFFFFF")
            s.circle(mx(x), y - 3, r, fill="#FFFFFF")
        for t in (0.1, 0.35, 0.6, 0.85):
            x, y = bez(*G.UPPER_LID, t)
            sparkle(s, x, y - 4, 3.5, "#FFFFFF")
            sparkle(s, mx(x), y - 4, 3.5, "#FFFFFF")
        sparkle(s, 228, 244, 6, star_col)
        sparkle(s, mx(228), 244, 6, star_col)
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
    "Feathery Lashes": (13, 6, 14, 0.1, 1.6, False, "wispy"),
    "Lifted Lashes": (9, 10, 18, 0.5, 2.4, False, None),
    "Spiky Lashes": (8, 8, 20, 0.05, 3.4, False, None),
    "Dramatic Lashes": (16, 12, 22, 0.25, 3.0, True, None),
    "Butterfly Lashes": (12, 10, 24, 0.3, 2.6, True, "wispy"),
    "Crystal Tipped Lashes": (10, 12, 20, 0.25, 2.6, False, "crystal"),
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
    if extra == "crystal":
        for x, y in tips[::2]:
            for xx in (x, mx(x)):
                s.path(f"M{fmt(xx)} {fmt(y - 3.5)} L{fmt(xx + 2.6)} {fmt(y)} L{fmt(xx)} {fmt(y + 3.5)} L{fmt(xx - 2.6)} {fmt(y)} Z",
                       fill="#E8F6FF", stroke="#5A7AB0", sw=0.8)
        sparkle(s, 238, 230, 6, "#FFFFFF")
        sparkle(s, mx(238), 230, 6, "#FFFFFF")
    return s


# ------------------------------------------------------------------ brows

BROWS = {
    "Soft Arch Brows": ("#5A3A28", dict(width_in=7, width_mid=6, width_out=2.5), 0.85, None),
    "Straight Brows": ("#4A3020", dict(width_in=7, width_mid=6.5, width_out=3, flat=0.75, lift=-1), 0.85, None),
    "Feathered Brows": ("#5A3A28", dict(width_in=7, width_mid=6.5, width_out=2.5), 0.6, "hairs"),
    "Bold Brows": ("#2A1810", dict(width_in=10, width_mid=9, width_out=4), 0.9, None),
    "Laminated Brows": ("#3A2418", dict(width_in=10, width_mid=8, width_out=3, lift=1), 0.55, "brushed"),
    "Sculpted Arch Brows": ("#2E1C14", dict(width_in=7.5, width_mid=7, width_out=2, lift=5), 0.95, "highlight"),
    "Soft Straight Brows": ("#6A4A34", dict(width_in=6, width_mid=5.5, width_out=2.5, flat=0.75, lift=-1), 0.8, None),
    "Fluffy Brows": ("#4A3020", dict(width_in=9, width_mid=8, width_out=3), 0.55, "hairs"),
    "Auburn Arch Brows": ("#8A3A1A", dict(width_in=7, width_mid=6.5, width_out=2.5, lift=3), 0.85, None),
    "Bold Straight Brows": ("#1E120C", dict(width_in=10, width_mid=9, width_out=4, flat=0.75, lift=-1), 0.9, None),
    "Brushed Up Brows": ("#3A2418", dict(width_in=9, width_mid=8, width_out=3, lift=2), 0.6, "brushed"),
    "Glitter Arch Brows": ("#2E1C14", dict(width_in=7.5, width_mid=7, width_out=2, lift=5), 0.95, "glitter"),
}


def brows(name):
    col, shape, op, extra = BROWS[name]
    s = Svg(prefix="br")
    outline = brow_shape(**shape)
    d = poly(outline)
    # A brow-bone highlight under every brow: a dark brow still shows on the darkest skin.
    under = [(x, y + 8) for x, y in sample(G.BROW, 12)]
    both_eyes(s, poly(ribbon(under, taper(12, 4, 5, 1.5))), fill="#FFFFFF",
              op=0.5 if extra in ("highlight", "glitter") else 0.3)
    both_eyes(s, d, fill=s.lin([(0, shade(col, 0.8)), (1, shade(col, 1.25))], 300, 210, 243, 205), op=op)
    if extra in ("hairs", "brushed"):
        pts = sample(G.BROW, 14)
        hairs = []
        for i, (x, y) in enumerate(pts[:-1]):
            up = 7 if extra == "brushed" else 5
            lean = -3 if extra == "brushed" else -5
            hairs.append(f"M{fmt(x + 1)} {fmt(y + 3)} L{fmt(x + lean + 1)} {fmt(y - up)}")
        both_eyes(s, " ".join(hairs), stroke=shade(col, 0.8), sw=1.6, op=0.9)
    # fine hairs in a lighter tone give every brow texture on dark skin
    pts = sample(G.BROW, 10)
    tips = " ".join(f"M{fmt(x + 2)} {fmt(y + 2)} L{fmt(x - 2)} {fmt(y - 3)}" for x, y in pts[1:-1])
    both_eyes(s, tips, stroke=shade(col, 1.6), sw=1.1, op=0.45)
    if extra == "glitter":
        for t in (0.15, 0.45, 0.75):
            x, y = bez(*G.BROW, t)
            sparkle(s, x, y, 4, "#FFF6C8")
            sparkle(s, mx(x), y, 4, "#FFF6C8")
        rnd = random.Random(name)
        for _ in range(8):
            x, y = bez(*G.BROW, rnd.uniform(0.05, 0.95))
            s.circle(x + rnd.uniform(-2, 2), y + rnd.uniform(-2, 2), 1.1, fill="#FFFFFF")
            s.circle(mx(x), y, 1.1, fill="#FFE58A")
    return s


# ------------------------------------------------------------------ blush

BLUSHES = {
    "Peach Blush": ("#FF9A70", 0.55, None),
    "Rose Blush": ("#F0607E", 0.5, None),
    "Coral Blush": ("#FF6A50", 0.5, None),
    "Berry Blush": ("#B82A68", 0.5, None),
    "Shimmer Pink Blush": ("#FF6AA8", 0.6, "shimmer"),
    "Gold Glow Blush": ("#FF9A50", 0.55, "gold"),
    "Apricot Blush": ("#FFA860", 0.55, None),
    "Mauve Blush": ("#C06A98", 0.5, None),
    "Cherry Blush": ("#E0203A", 0.45, None),
    "Plum Blush": ("#B8407A", 0.5, None),
    "Pearl Glow Blush": ("#FF9AB8", 0.5, "shimmer"),
    "Rose Gold Glitter Blush": ("#F08A7A", 0.6, "gold"),
}


def blush(name):
    col, op, extra = BLUSHES[name]
    s = Svg(prefix="bl")
    cx, cy = G.CHEEK_L
    for x in (cx, mx(cx)):
        s.ellipse(x, cy, 34, 20, fill=s.rad([(0, col, op), (0.6, col, op * 0.55), (1, col, 0)], x, cy, 34, sy=0.59))
        # a touch of light on the apple of the cheek, so the blush reads on deep skin too
        s.ellipse(x, cy - 4, 16, 8, fill=s.rad([(0, shade(col, 1.55), 0.4), (1, shade(col, 1.55), 0)], x, cy - 4, 16, sy=0.5))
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
    "Peach Gloss": ("#FF9A7A", 0.75, "gloss"),
    "Mauve Lipstick": ("#A8587A", 0.3, None),
    "Cherry Gloss": ("#D8102A", 0.8, "gloss"),
    "Plum Lipstick": ("#6A1A48", 0.25, None),
    "Gold Glitter Gloss": ("#E8806A", 0.75, "glitter"),
    "Ruby Diamond Lipstick": ("#B0082A", 0.8, "diamond"),
}


def lipstick(name):
    col, gloss, extra = LIPSTICKS[name]
    s = Svg(prefix="lp")
    s.path(G.LIPS, fill=s.vgrad([(0, shade(col, 1.12)), (0.45, col), (1, shade(col, 0.8))], 332, 358),
           stroke=shade(col, 0.72), sw=2)
    s.path(G.LIP_LINE, stroke=shade(col, 0.45), sw=2.4)
    # the lower lip's fullness: a lighter middle and a soft sheen even on a matte colour
    s.path("M298 346 C306 354 334 354 342 346 C334 350 306 350 298 346 Z", fill=shade(col, 1.35), op=0.5)
    if gloss:
        wet = s.lin([(0, "#FFFFFF", 0), (0.5, "#FFFFFF", min(1.0, gloss + 0.15)), (1, "#FFFFFF", 0)], 300, 0, 340, 0)
        s.path("M302 350 C310 356 330 356 338 350 C330 353 310 353 302 350 Z", stroke=wet, sw=4.5)
        s.path("M306 341 C312 338 318 338 320 340 M322 340 C326 338 330 338 334 341", stroke="#FFFFFF", sw=2, op=gloss * 0.7)
        s.ellipse(310, 337, 5, 2, fill="#FFFFFF", op=gloss * 0.8)
        s.ellipse(330, 337, 5, 2, fill="#FFFFFF", op=gloss * 0.8)
    if extra in ("gloss", "glitter", "diamond"):
        s.ellipse(320, 352, 10, 2.5, fill="#FFFFFF", op=0.85)
        s.circle(314, 351, 1.6, fill="#FFFFFF")
    if extra == "glitter":
        rnd = random.Random(name)
        for _ in range(18):
            x, y = rnd.uniform(296, 344), rnd.uniform(336, 355)
            s.circle(x, y, rnd.uniform(0.7, 1.5), fill=rnd.choice(["#FFE58A", "#FFFFFF", "#FFCB4F"]), op=0.95)
        sparkle(s, 338, 346, 5, "#FFF3C4")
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
    elif name == "Star Bindi":
        s.path(star(cx, cy, 10, 0.45, 5), fill=s.rad([(0, "#FFF0A0"), (1, "#D9913A")], cx - 2, cy - 3, 11), stroke="#8A5408", sw=1.2)
        s.circle(cx, cy, 2, fill="#E0306A")
        sparkle(s, cx + 7, cy - 8, 3.5, "#FFFFFF")
    elif name == "Heart Bindi":
        s.path(f"M{cx} {cy + 9} C{cx - 9} {cy + 3} {cx - 11} {cy - 5} {cx - 6} {cy - 8} C{cx - 3} {cy - 10} {cx} {cy - 7} {cx} {cy - 5} "
               f"C{cx} {cy - 7} {cx + 3} {cy - 10} {cx + 6} {cy - 8} C{cx + 11} {cy - 5} {cx + 9} {cy + 3} {cx} {cy + 9} Z",
               fill=s.rad([(0, "#FF8AB8"), (1, "#D0185A")], cx - 2, cy - 3, 11), stroke="#6E0E30", sw=1.2)
        s.circle(cx - 4, cy - 4, 1.6, fill="#FFFFFF", op=0.8)
    elif name == "Pearl Arc Bindi":
        for k in range(7):
            a = math.pi * (0.15 + 0.7 * k / 6)
            x, y = cx - 13 * math.cos(a), cy + 4 - 11 * math.sin(a)
            s.circle(x, y, 2.4, fill=s.rad([(0, "#FFFFFF"), (1, "#C8B8C8")], x - 0.6, y - 0.8, 3), stroke="#8A7A8A", sw=0.6)
        s.circle(cx, cy + 4, 4, fill=red, stroke="#6A0A14", sw=1)
    elif name == "Sun Bindi":
        for k in range(12):
            a = 2 * math.pi * k / 12
            s.path(f"M{fmt(cx + 6 * math.cos(a))} {fmt(cy + 6 * math.sin(a))} L{fmt(cx + 11 * math.cos(a))} {fmt(cy + 11 * math.sin(a))}",
                   stroke="#E08A10", sw=2)
        s.circle(cx, cy, 6, fill=s.rad([(0, "#FFF0A0"), (1, "#FF9A20")], cx - 1.5, cy - 2, 7), stroke="#A85A08", sw=1)
        s.circle(cx, cy, 2.4, fill="#D0102A")
    elif name == "Emerald Drop Bindi":
        s.circle(cx, cy - 8, 3.2, fill="#FFCB4F", stroke="#8A5408", sw=1)
        s.path(f"M{cx} {cy - 4} C{cx + 5} {cy + 2} {cx + 7} {cy + 7} {cx} {cy + 13} C{cx - 7} {cy + 7} {cx - 5} {cy + 2} {cx} {cy - 4} Z",
               fill=s.lin([(0, "#B0FFD0"), (0.5, "#18A860"), (1, "#065A30")], cx - 5, cy - 4, cx + 5, cy + 13), stroke="#8A5408", sw=1.4)
        s.path(f"M{cx - 1} {cy} C{cx + 1} {cy + 3} {cx + 1} {cy + 5} {cx - 1} {cy + 7}", stroke="#FFFFFF", sw=1.4, op=0.7)
        sparkle(s, cx + 5, cy - 2, 4, "#FFFFFF")
    elif name == "Peacock Kundan Bindi":
        for k in range(5):
            a = math.radians(-150 + k * 30)
            x, y = cx + 11 * math.cos(a), cy + 2 + 11 * math.sin(a)
            s.ellipse(x, y, 3, 5, fill="#1AA88A", stroke="#0A4A3A", sw=0.8, rot=math.degrees(a) + 90)
            s.circle(x, y, 1.6, fill="#2A5AD8")
        s.circle(cx, cy + 2, 6.5, fill=s.rad([(0, "#FFF0A0"), (0.6, "#FFCB4F"), (1, "#B8801E")], cx, cy, 8), stroke="#8A5408", sw=1)
        s.circle(cx, cy + 2, 3.6, fill=s.rad([(0, "#8AB8FF"), (1, "#1A3A9A")], cx - 1, cy + 1, 4.5))
        s.circle(cx, cy + 12, 2.2, fill="#FFFFFF", stroke="#C8B8A8", sw=0.6)
        sparkle(s, cx + 4, cy - 2, 4.5, "#FFFFFF")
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
