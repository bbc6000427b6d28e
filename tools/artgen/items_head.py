"""On the head: glasses, masks, accessories (in the hair, at the neck and on the left wrist) and the
Hair items, which take the place of the character's own hair."""

import math
import random
from svglib import Svg, mirror_d, mx, poly, smooth, sample, shade, fmt, sparkle, star, bez
import geometry as G
import hair as Hr

EC = (275, 257)     # left eye centre


def both(s, d, **kw):
    s.path(d, **kw)
    s.path(mirror_d(d), **kw)


def ring(cx, cy, rx, ry, n=36, rot=0.0):
    return [(cx + rx * math.cos(2 * math.pi * k / n + rot), cy + ry * math.sin(2 * math.pi * k / n + rot)) for k in range(n)]


def temples(s, col, line, y=246, w=5):
    d = f"M238 {y} C228 {y - 2} 218 {y} 206 {y + 2}"
    both(s, d, stroke=line, sw=w + 3)
    both(s, d, stroke=col, sw=w)


# ------------------------------------------------------------------ glasses

def glasses(name):
    s = Svg(prefix="gl")
    if name == "Round Reading Glasses":
        lens = poly(ring(EC[0], EC[1], 33, 33))
        temples(s, "#8A4A1E", "#3A1A08")
        both(s, lens, fill="#FFFFFF", fop=0.12, stroke="#3A1A08", sw=8)
        both(s, lens, stroke=s.lin([(0, "#C87A3A"), (0.5, "#6A3010"), (1, "#C87A3A")], 240, 230, 310, 290), sw=5)
        both(s, "M254 238 L268 228", stroke="#FFFFFF", sw=4, op=0.7)
        s.path("M308 252 C314 244 326 244 332 252", stroke="#3A1A08", sw=7)
        s.path("M308 252 C314 244 326 244 332 252", stroke="#8A4A1E", sw=4)
    elif name == "Cat Eye Glasses":
        lens = "M236 244 C250 230 292 228 310 240 C314 262 304 284 278 286 C250 286 238 270 236 244 Z"
        wing = "M236 244 C228 236 224 226 226 216 C236 226 248 232 262 234 Z"
        temples(s, "#1E0D22", "#1E0D22", 242)
        both(s, lens, fill="#FFB8D9", fop=0.2, stroke="#1E0D22", sw=8)
        both(s, wing, fill="#1E0D22", stroke="#1E0D22", sw=3)
        both(s, lens, stroke="#F5569F", sw=3)
        both(s, "M246 262 L262 244", stroke="#FFFFFF", sw=4, op=0.6)
        s.path("M310 246 C316 240 324 240 330 246", stroke="#1E0D22", sw=6)
        for x in (232, mx(232)):
            s.circle(x, 224, 3, fill="#FFFFFF")
    elif name == "Aviator Sunglasses":
        lens = "M238 236 C256 228 298 228 312 236 C316 258 306 290 278 292 C252 292 238 268 238 236 Z"
        temples(s, "#FFCB4F", "#8A5408", 238, 4)
        both(s, lens, fill=s.vgrad([(0, "#2A1A3A", 0.92), (0.6, "#5A3A6A", 0.85), (1, "#C89AD8", 0.7)], 230, 292), stroke="#8A5408", sw=6)
        both(s, lens, stroke="#FFCB4F", sw=3)
        both(s, "M250 244 L270 238 M252 256 L262 252", stroke="#FFFFFF", sw=4, op=0.55)
        s.path("M310 236 C316 230 324 230 330 236 M306 246 L334 246", stroke="#8A5408", sw=5)
        s.path("M310 236 C316 230 324 230 330 236 M306 246 L334 246", stroke="#FFCB4F", sw=2.5)
    elif name == "Heart Shades":
        cx, cy = EC
        heart = (f"M{cx} {cy + 30} C{cx - 22} {cy + 16} {cx - 40} {cy + 2} {cx - 36} {cy - 16} C{cx - 32} {cy - 32} {cx - 12} {cy - 34} {cx} {cy - 16} "
                 f"C{cx + 12} {cy - 34} {cx + 32} {cy - 32} {cx + 36} {cy - 16} C{cx + 40} {cy + 2} {cx + 22} {cy + 16} {cx} {cy + 30} Z")
        temples(s, "#F5569F", "#8E1A5A", 242)
        both(s, heart, fill=s.vgrad([(0, "#FF5A8A", 0.8), (1, "#FFB8D9", 0.6)], cy - 34, cy + 30), stroke="#8E1A5A", sw=7)
        both(s, heart, stroke="#FF8AB8", sw=3.5)
        both(s, f"M{cx - 24} {cy - 14} C{cx - 22} {cy - 22} {cx - 14} {cy - 24} {cx - 8} {cy - 18}", stroke="#FFFFFF", sw=4, op=0.8)
        s.path("M310 244 C316 238 324 238 330 244", stroke="#8E1A5A", sw=6)
    elif name == "Crystal Rim Glasses":
        lens = "M240 240 C252 228 298 228 310 240 C314 258 306 282 278 284 C250 284 238 262 240 240 Z"
        temples(s, "#E0E4F4", "#6A7090", 242, 4)
        both(s, lens, fill="#E8F4FF", fop=0.22, stroke="#4A5078", sw=6)
        both(s, lens, stroke="#F4F6FF", sw=2.5)
        for t in (0.08, 0.25, 0.42, 0.58, 0.75, 0.92):
            x, y = bez((240, 240), (252, 228), (298, 228), (310, 240), t)
            for xx in (x, mx(x)):
                s.path(f"M{fmt(xx)} {fmt(y - 5)} L{fmt(xx + 4)} {fmt(y)} L{fmt(xx)} {fmt(y + 5)} L{fmt(xx - 4)} {fmt(y)} Z",
                       fill=s.vgrad([(0, "#FFFFFF"), (1, "#A8C8F0")], y - 5, y + 5), stroke="#6A7090", sw=0.8)
        s.path("M310 244 C316 238 324 238 330 244", stroke="#6A7090", sw=4)
        for x, y in ((244, 232, ), (396, 232)):
            sparkle(s, x, y, 8, "#FFFFFF")
        both(s, "M252 256 L266 242", stroke="#FFFFFF", sw=4, op=0.6)
    elif name == "Star Shades":
        cx, cy = EC
        temples(s, "#FFCB4F", "#8A5408", 244)
        lens = star(cx, cy + 2, 40, 0.55, 5)
        both(s, lens, fill=s.vgrad([(0, "#FFE27A", 0.85), (1, "#FF8A3A", 0.7)], cy - 38, cy + 34), stroke="#8A5408", sw=7)
        both(s, lens, stroke="#FFE27A", sw=3)
        both(s, f"M{cx - 14} {cy - 12} L{cx - 4} {cy - 24}", stroke="#FFFFFF", sw=4, op=0.8)
        s.path("M310 250 C316 242 324 242 330 250", stroke="#8A5408", sw=6)
        s.path("M310 250 C316 242 324 242 330 250", stroke="#FFCB4F", sw=3)
        sparkle(s, 236, 226, 7, "#FFFFFF")
    else:  # Golden Butterfly Shades
        cx, cy = EC
        wing = (f"M{cx + 34} {cy - 6} C{cx + 20} {cy - 34} {cx - 30} {cy - 44} {cx - 42} {cy - 22} C{cx - 50} {cy - 6} {cx - 36} {cy + 6} {cx - 26} {cy + 10} "
                f"C{cx - 36} {cy + 22} {cx - 22} {cy + 38} {cx - 2} {cy + 32} C{cx + 14} {cy + 28} {cx + 30} {cy + 14} {cx + 34} {cy - 6} Z")
        temples(s, "#FFCB4F", "#8A5408", 238)
        both(s, wing, fill=s.lin([(0, "#FFB040", 0.85), (0.5, "#E0508A", 0.75), (1, "#8A3AD8", 0.8)], cx - 44, cy - 40, cx + 30, cy + 32),
             stroke="#6A4008", sw=7)
        both(s, wing, stroke=s.lin([(0, "#FFF0A0"), (0.5, "#FFCB4F"), (1, "#D9913A")], cx - 44, cy - 40, cx + 34, cy + 30), sw=3.5)
        both(s, f"M{cx - 26} {cy + 10} C{cx - 8} {cy + 4} {cx + 8} {cy} {cx + 30} {cy - 4}", stroke="#FFCB4F", sw=2.5, op=0.9)
        both(s, f"M{cx - 30} {cy - 20} C{cx - 24} {cy - 28} {cx - 12} {cy - 30} {cx - 4} {cy - 26}", stroke="#FFFFFF", sw=4, op=0.7)
        s.path("M308 250 C314 242 326 242 332 250", stroke="#8A5408", sw=6)
        s.path("M308 250 C314 242 326 242 332 250", stroke="#FFCB4F", sw=3)
        for x, y, c in ((cx - 40, cy - 22, "#E0306A"), (cx - 4, cy + 30, "#2A8AE0"), (cx + 30, cy - 6, "#18A860")):
            for xx in (x, mx(x)):
                s.circle(xx, y, 5, fill=c, stroke="#8A5408", sw=1.5)
                s.circle(xx - 1.5, y - 1.5, 1.5, fill="#FFFFFF")
        sparkle(s, 236, 220, 9, "#FFF6C8")
        sparkle(s, 410, 228, 7, "#FFF6C8")
    return s


# ------------------------------------------------------------------ masks

def eye_holes():
    """Holes a little larger than the eyes, so the eyes (and lashes) show through."""
    hole = [(x + (x - EC[0]) * 0.14, y + (y - EC[1]) * 0.28) for x, y in G.eye_polygon()]
    return poly(hole) + " " + mirror_d(poly(hole))


MASK_BASE = ("M204 232 C212 204 252 196 284 206 C300 211 312 222 320 224 C328 222 340 211 356 206 "
             "C388 196 428 204 436 232 C440 262 424 292 396 298 C370 304 346 290 332 282 C326 278 322 284 320 290 "
             "C318 284 314 278 308 282 C294 290 270 304 244 298 C216 292 200 262 204 232 Z")


def mask(name):
    s = Svg(prefix="mk")
    holes = eye_holes()
    rnd = random.Random(name)
    if name == "Lace Masquerade Mask":
        s.path(MASK_BASE + " " + holes, fill="#1E0D22", fop=0.92, evenodd=True, stroke="#1E0D22", sw=3)
        for k in range(16):  # scalloped lace edge along the top
            t = k / 15
            x = 208 + t * 224
            y = 224 - 22 * math.sin(t * math.pi) + (6 if abs(x - 320) < 16 else 0)
            s.circle(x, y, 6, stroke="#1E0D22", sw=2.5)
        for p in ((236, 224), (262, 216), (378, 216), (404, 224), (224, 270), (416, 270), (320, 252)):
            s.circle(p[0], p[1], 3.5, stroke="#8A6A9A", sw=1.5)
        s.path(holes, stroke="#8A6A9A", sw=2)
    elif name == "Feather Mask":
        for k, (col, ang) in enumerate((("#2AC8B8", -20), ("#8A3AD8", 0), ("#F5569F", 20))):
            bx, by = 404, 206
            tip = (bx + 60 * math.sin(math.radians(ang + 20)), by - 90 * math.cos(math.radians(ang)))
            d = (f"M{bx} {by} C{fmt(bx - 20)} {fmt(by - 40)} {fmt(tip[0] - 20)} {fmt(tip[1] + 20)} {fmt(tip[0])} {fmt(tip[1])} "
                 f"C{fmt(tip[0] + 20)} {fmt(tip[1] + 30)} {fmt(bx + 20)} {fmt(by - 30)} {bx} {by} Z")
            s.path(d, fill=s.vgrad([(0, shade(col, 1.4)), (1, col)], tip[1], by), stroke=shade(col, 0.5), sw=2)
            s.path(f"M{bx} {by} C{fmt(bx)} {fmt(by - 30)} {fmt(tip[0] - 6)} {fmt(tip[1] + 30)} {fmt(tip[0])} {fmt(tip[1])}", stroke="#FFFFFF", sw=1.5, op=0.7)
        s.path(MASK_BASE + " " + holes, fill=s.lin([(0, "#2AC8B8"), (0.5, "#6A5AD8"), (1, "#8A3AD8")], 204, 230, 436, 260),
               evenodd=True, stroke="#2A1050", sw=3)
        s.path(holes, stroke="#FFCB4F", sw=2.5)
        s.circle(404, 208, 7, fill="#FFCB4F", stroke="#8A5408", sw=2)
    elif name == "Cat Mask":
        ears = "M214 222 L222 162 L262 204 Z"
        both(s, ears, fill="#1E0D22", stroke="#1E0D22", sw=3)
        both(s, "M224 210 L228 180 L248 202 Z", fill="#FF8AB8")
        s.path(MASK_BASE + " " + holes, fill=s.vgrad([(0, "#3A1A3A"), (1, "#1E0D22")], 200, 300), evenodd=True, stroke="#1E0D22", sw=3)
        s.path(holes, stroke="#FF8AB8", sw=3)
        both(s, "M214 282 L190 286 M214 292 L192 302", stroke="#1E0D22", sw=2.5)
        s.path("M314 286 L326 286 L320 294 Z", fill="#FF8AB8")
    elif name == "Butterfly Mask":
        wing = ("M320 226 C300 196 240 170 212 190 C196 202 198 232 214 252 C200 272 210 300 240 304 "
                "C270 308 300 292 320 284 Z")
        both(s, wing + " " + poly([(x + (x - EC[0]) * 0.14, y + (y - EC[1]) * 0.28) for x, y in G.eye_polygon()]),
             fill=s.lin([(0, "#2A5AD8"), (0.5, "#5AC8F0"), (1, "#B8F0FF")], 210, 180, 320, 300), evenodd=True, stroke="#0E2A6A", sw=3)
        for x, y, r in ((226, 206, 7), (222, 286, 6), (252, 296, 4)):
            for xx in (x, mx(x)):
                s.circle(xx, y, r, fill="#FFFFFF", op=0.85)
                s.circle(xx, y, r * 0.45, fill="#F5569F")
        s.path("M320 226 L320 290", stroke="#0E2A6A", sw=7)
        s.path("M320 226 C316 212 308 204 300 200 M320 226 C324 212 332 204 340 200", stroke="#0E2A6A", sw=2.5)
    elif name == "Venetian Gold Mask":
        s.path(MASK_BASE + " " + holes, fill=s.lin([(0, "#FFF0A0"), (0.35, "#FFCB4F"), (0.7, "#D9913A"), (1, "#FFE27A")], 204, 200, 436, 300),
               evenodd=True, stroke="#6A4008", sw=3)
        s.path(holes, stroke="#6A4008", sw=3)
        for d in ("M224 236 C232 216 252 212 260 224 C264 232 256 238 250 232",
                  "M230 282 C240 296 262 298 270 288", "M316 258 C310 250 312 240 320 236"):
            both(s, d, stroke="#8A5408", sw=2.5)
        # fleur on the brow
        s.path("M320 206 C306 190 306 172 320 160 C334 172 334 190 320 206 Z", fill="#FFCB4F", stroke="#6A4008", sw=2.5)
        both(s, "M320 206 C302 200 288 186 292 172 C304 176 314 190 320 206 Z", fill="#FFE27A", stroke="#6A4008", sw=2)
        s.circle(320, 214, 6, fill="#E0306A", stroke="#6A4008", sw=2)
        for x, y in ((232, 258), (408, 258)):
            s.circle(x, y, 4.5, fill="#2A5AD8", stroke="#6A4008", sw=1.5)
        sparkle(s, 420, 220, 9, "#FFFFFF")
        sparkle(s, 330, 170, 6, "#FFFFFF")
    else:  # Peacock Jewel Mask
        for k in range(7):
            a = math.radians(-60 + k * 20)
            bx, by = 320, 214
            tx, ty = bx + 118 * math.sin(a), by - 104 * math.cos(a)
            s.path(f"M{bx} {by} L{fmt(tx)} {fmt(ty)}", stroke="#2A7A5A", sw=3)
            s.ellipse(tx, ty, 15, 21, fill="#1AA88A", stroke="#0A4A3A", sw=2, rot=math.degrees(a))
            s.ellipse(tx, ty + 2, 9, 12, fill="#2A5AD8", rot=math.degrees(a))
            s.ellipse(tx, ty + 3, 4.5, 6, fill="#1E0D42", rot=math.degrees(a))
            s.circle(tx, ty - 6, 2, fill="#FFE27A")
        s.path(MASK_BASE + " " + holes, fill=s.lin([(0, "#0A6A7A"), (0.5, "#1AA8B8"), (1, "#2A5AD8")], 204, 200, 436, 300),
               evenodd=True, stroke="#04303A", sw=3)
        s.path(holes, stroke="#FFCB4F", sw=3.5)
        for k in range(9):
            t = (k + 0.5) / 9
            x = 214 + t * 212
            y = 232 - 20 * math.sin(t * math.pi)
            s.circle(x, y, 4, fill="#FFCB4F", stroke="#8A5408", sw=1.2)
        s.circle(320, 226, 8, fill=s.rad([(0, "#B0FFD0"), (1, "#18A860")], 317, 223, 10), stroke="#8A5408", sw=2)
        for x, y in ((230, 274), (410, 274)):
            s.circle(x, y, 5, fill="#E0306A", stroke="#8A5408", sw=1.5)
        sparkle(s, 340, 220, 8, "#FFFFFF")
        sparkle(s, 236, 230, 6, "#FFFFFF")
    return s


# ------------------------------------------------------------------ accessories

def accessory(name):
    s = Svg(prefix="ac")
    rnd = random.Random(name)
    if name == "Hair Bow":
        g = '<g transform="rotate(18 404 130)">'
        sub = Svg(prefix="acb")
        Hr.bow(sub, 404, 130, "#FF9CC8", "#E0307A", "#6E0E40", 1.25)
        s.defs += sub.defs
        s.raw(g + "\n".join(sub.els) + "</g>")
        s.grow(340, 90, 470, 170)
    elif name == "Silk Scarf":
        col = ("#B8E0FF", "#5AA8F0", "#2A6AC8")
        band = "M290 420 C300 446 340 446 350 420 L354 444 C340 470 300 470 286 444 Z"
        s.path(band, fill=s.vgrad([(0, col[0]), (1, col[2])], 420, 470), stroke="#0E2A6A", sw=2.5)
        tails = "M346 446 C360 470 372 510 368 560 L350 552 C352 512 344 480 330 458 Z M342 450 C366 470 392 500 404 540 L386 544 C378 508 360 478 336 458 Z"
        s.path(tails, fill=s.vgrad([(0, col[1]), (1, col[2])], 446, 560), stroke="#0E2A6A", sw=2.5)
        s.ellipse(342, 452, 13, 10, fill=col[1], stroke="#0E2A6A", sw=2.5)
        for x, y in ((300, 440), (318, 448), (336, 438), (358, 500), (390, 520)):
            s.circle(x, y, 3, fill="#FFFFFF", op=0.8)
        s.path("M296 432 C308 446 332 446 344 432", stroke="#FFFFFF", sw=2.5, op=0.5)
    elif name == "Flower Crown":
        pts = sample(((206, 178), (230, 110), (410, 110), (434, 178)), 11)
        s.path(smooth(pts, closed=False), stroke="#2E7A46", sw=5)
        for k, (x, y) in enumerate(pts):
            if k % 2 == 1:
                s.ellipse(x, y - 6, 10, 5, fill="#7CC68A", stroke="#2E7A46", sw=1.5, rot=-30 + k * 6)
        for k, (x, y) in enumerate(pts):
            col = ["#FF8AB8", "#FFFFFF", "#FFCB4F", "#C8A0FF"][k % 4]
            Hr.flower_clip(s, x, y, col, "#FFCB4F" if col != "#FFCB4F" else "#F5569F", shade(col, 0.55) if col != "#FFFFFF" else "#B8A0B8", 8 if k % 2 else 10)
    elif name == "Charm Bracelet":
        wx, wy = G.WRIST_L
        s.ellipse(wx, wy, 16, 6, stroke="#8A5408", sw=4.5)
        s.ellipse(wx, wy, 16, 6, stroke="#FFCB4F", sw=2.5)
        charms = [(wx - 10, wy + 12, "heart"), (wx + 2, wy + 14, "star"), (wx + 13, wy + 11, "circle")]
        for x, y, kind in charms:
            s.path(f"M{x} {y - 8} L{x} {y - 4}", stroke="#D9A020", sw=1.6)
            if kind == "heart":
                s.path(f"M{x} {y + 6} C{x - 6} {y + 2} {x - 7} {y - 4} {x - 3} {y - 4} C{x - 1} {y - 4} {x} {y - 2} {x} {y - 1} "
                       f"C{x} {y - 2} {x + 1} {y - 4} {x + 3} {y - 4} C{x + 7} {y - 4} {x + 6} {y + 2} {x} {y + 6} Z", fill="#F5569F", stroke="#8E1A5A", sw=1)
            elif kind == "star":
                s.path(star(x, y + 1, 6, 0.45, 5), fill="#FFCB4F", stroke="#8A5408", sw=1)
            else:
                s.circle(x, y, 4, fill="#5AC8F0", stroke="#2A6AC8", sw=1)
    elif name == "Jeweled Tiara":
        base = "M226 166 C252 140 290 132 320 132 C350 132 388 140 414 166"
        peaks = ("M232 160 L246 132 L262 146 L282 112 L300 136 L320 88 L340 136 L358 112 L378 146 L394 132 L408 160 "
                 "C380 144 350 138 320 138 C290 138 260 144 232 160 Z")
        s.path(peaks, fill=s.vgrad([(0, "#FFFFFF"), (0.5, "#E0E4F4"), (1, "#9AA0B8")], 88, 160), stroke="#5A6078", sw=2.5)
        s.path(base, stroke="#5A6078", sw=8)
        s.path(base, stroke="#E8ECF8", sw=5)
        for x, y, c, r in ((320, 116, "#E0306A", 8), (282, 130, "#2A8AE0", 5), (358, 130, "#2A8AE0", 5),
                           (246, 146, "#B048D8", 4), (394, 146, "#B048D8", 4)):
            s.circle(x, y, r, fill=s.rad([(0, shade(c, 1.5)), (1, c)], x - 1.5, y - 1.5, r + 1), stroke="#5A6078", sw=1.2)
        for t in (0.1, 0.3, 0.5, 0.7, 0.9):
            x, y = bez((226, 166), (252, 140), (388, 140), (414, 166), t)
            s.circle(x, y, 2.4, fill="#FFFFFF")
        sparkle(s, 330, 96, 9, "#FFFFFF")
        sparkle(s, 264, 124, 6, "#FFFFFF")
    elif name == "Pearl Bracelet":
        wx, wy = G.WRIST_L
        for k in range(11):
            a = 2 * math.pi * k / 11
            x, y = wx + 16 * math.cos(a), wy + 6 * math.sin(a)
            if math.sin(a) < -0.3:
                continue   # the back of the strand is behind the wrist
            s.circle(x, y, 4, fill=s.rad([(0, "#FFFFFF"), (0.7, "#F4ECF0"), (1, "#C8B8C8")], x - 1, y - 1.5, 5), stroke="#9A8A9A", sw=0.8)
        s.circle(wx, wy + 14, 4.5, fill=s.rad([(0, "#FFE0F0"), (1, "#E07AA8")], wx - 1, wy + 12, 5), stroke="#8E1A5A", sw=0.8)
        sparkle(s, wx + 12, wy - 6, 5, "#FFFFFF")
    else:  # Diamond Cuff
        wx, wy = G.WRIST_L
        s.path(f"M{wx - 17} {wy - 14} C{wx - 6} {wy - 8} {wx + 6} {wy - 8} {wx + 17} {wy - 12} L{wx + 16} {wy + 10} "
               f"C{wx + 6} {wy + 16} {wx - 6} {wy + 16} {wx - 18} {wy + 8} Z",
               fill=s.vgrad([(0, "#FFFFFF"), (0.5, "#C8D0E8"), (1, "#8A90A8")], wy - 14, wy + 16), stroke="#4A5070", sw=2.5)
        for row in (-4, 5):
            for k in range(4):
                x = wx - 11 + k * 7.5 + (3 if row > 0 else 0)
                y = wy + row
                s.path(f"M{fmt(x)} {fmt(y - 3.5)} L{fmt(x + 3)} {fmt(y)} L{fmt(x)} {fmt(y + 3.5)} L{fmt(x - 3)} {fmt(y)} Z",
                       fill="#FFFFFF", stroke="#6A7090", sw=0.7)
        sparkle(s, wx + 10, wy - 10, 8, "#FFFFFF")
        sparkle(s, wx - 12, wy + 8, 5, "#FFFFFF")
    return s


# ------------------------------------------------------------------ hair items

def hair_item(name):
    s = Svg(prefix="hr")
    if name == "Messy Bun":
        cols, line = ("#B87A4A", "#8A4A24", "#5A2A10"), "#3A1808"
        Hr.bun(s, cols, line, 320, 76, 46, curly=True)
        Hr.cap(s, cols, line, hairline_y=150, top=100)
        for d in ("M222 168 C204 200 206 230 214 240", "M300 104 C280 80 262 84 256 96", "M340 100 C356 74 380 80 384 92"):
            s.path(d, stroke=line, sw=3.5)
            s.path(mirror_d(d), stroke=line, sw=3.5)
        s.path("M216 176 C208 204 210 226 215 236", stroke=cols[1], sw=6)
        s.path(mirror_d("M216 176 C208 204 210 226 215 236"), stroke=cols[1], sw=6)
    elif name == "Sleek Ponytail":
        cols, line = ("#4A4A6A", "#222238", "#0E0E1A"), "#06060E"
        # the tail swings out past the right ear, leaving it free, and falls over the shoulder
        tail = [(396, 112), (440, 118), (478, 168), (494, 250), (492, 340), (480, 440), (464, 540), (446, 612),
                (452, 520), (460, 430), (464, 340), (460, 262), (448, 204), (420, 150)]
        s.path(smooth(tail), fill=Hr.hair_grad(s, cols, 140, 610), stroke=line, sw=3)
        # the tail is round: shade at its edges, light down its middle, strands along it
        s.path(smooth(tail), fill=s.lin([(0, line, 0.45), (0.35, line, 0), (0.6, "#FFFFFF", 0.22), (1, line, 0.5)], 440, 0, 496, 0))
        edge_a = [(418, 152), (446, 206), (460, 262), (464, 340), (460, 430), (452, 520), (446, 600)]
        edge_b = [(438, 124), (474, 170), (490, 250), (488, 340), (476, 440), (462, 530), (448, 606)]
        Hr.flow(s, edge_a, edge_b, line, 6, mirror=False)
        for d in ("M466 200 C484 280 482 400 462 540", "M452 220 C470 300 470 420 456 560"):
            s.path(d, stroke="#FFFFFF", sw=3, op=0.2)
        # a few loose ends at the tip
        for d in ("M450 590 C446 606 440 616 434 624", "M456 584 C458 602 456 614 452 626"):
            s.path(d, stroke=line, sw=2.4, op=0.7)
        Hr.cap(s, cols, line, hairline_y=144, top=98)
        s.ellipse(430, 148, 12, 16, fill="#F5569F", stroke="#6E0E40", sw=2.5, rot=50)
    elif name == "Beach Waves":
        cols, line = ("#FFE8B0", "#E8B060", "#B87A30"), "#7A4A18"
        Hr.draw_long(s, cols, line, length=720, amp=22, period=130, fringe="centre", spread=8)
        for y in (380, 510, 640):
            for f in ((lambda d: d), mirror_d):
                s.path(f(f"M176 {y} C194 {y - 30} 222 {y - 26} 234 {y + 10}"), stroke=line, sw=2.5, op=0.35)
                s.path(f(f"M182 {y - 10} C196 {y - 26} 212 {y - 24} 222 {y - 10}"), stroke="#FFFFFF", sw=5, op=0.35)
    elif name == "Braided Crown":
        cols, line = ("#FFC890", "#E8905A", "#B85A2A"), "#6A2A10"
        Hr.cap(s, cols, line, hairline_y=152, top=100)
        Hr.braid(s, cols, line, [(206, 196), (214, 150), (246, 118), (284, 104), (320, 100), (356, 104), (394, 118), (426, 150), (434, 196)], w=30)
        for x, y in ((246, 118), (394, 118), (320, 100)):
            Hr.flower_clip(s, x, y, "#FFFFFF", "#FFCB4F", "#B8A0B8", 6)
    elif name == "Hollywood Curls":
        cols, line = ("#FFF4D0", "#F0CC70", "#C8923A"), "#7A5418"
        Hr.draw_long(s, cols, line, length=560, amp=16, period=96, fringe="side", spread=16)
        Hr.side_fringe(s, cols, line, 190)
        for k, y in enumerate((330, 420, 506)):   # the deep S of each wave
            for f in ((lambda d: d), mirror_d):
                s.path(f(f"M168 {y} C186 {y - 26} 214 {y - 22} 226 {y + 8} C232 {y + 24} 222 {y + 40} 206 {y + 44}"), stroke=line, sw=3, op=0.45)
                s.path(f(f"M176 {y - 8} C190 {y - 22} 206 {y - 20} 214 {y - 8}"), stroke="#FFFFFF", sw=5, op=0.4)
        s.path("M226 140 C260 112 310 104 340 110", stroke="#FFFFFF", sw=8, op=0.45)
        sparkle(s, 250, 130, 8, "#FFFFFF")
        sparkle(s, 420, 440, 7, "#FFFFFF")
    else:  # Rainbow Mermaid Hair
        line = "#6A2A8A"
        left = Hr.long_side(780, 160, 240, "centre", 16, 120)
        right = [(mx(x), y) for x, y in Hr.long_side(780, 160, 240, "centre", 16, 120, math.pi)]
        fill = s.vgrad([(0, "#FF9CC8"), (0.25, "#C88AF0"), (0.5, "#7AB8FF"), (0.75, "#5AE0C8"), (1, "#B8F0A0")], 100, 780)
        Hr.both(s, left, fill, line, right_pts=right)
        for k in (0, 1):
            f = (lambda d: d) if k == 0 else mirror_d
            base = [(226, 170), (200, 240), (192, 330), (196, 440), (206, 560), (214, 740)]
            s.path(f(smooth(Hr.wave(base, 13, 120, k * math.pi), closed=False)), stroke="#FFFFFF", sw=5, op=0.3)
        Hr.gloss(s, "M238 126 C262 108 300 102 320 102", 0.45, 10)
        outer = [(300, 100), (236, 116), (194, 170), (182, 250), (178, 360), (180, 470), (170, 690)]
        inner = [(316, 132), (250, 146), (214, 198), (200, 270), (204, 360), (214, 470), (226, 700)]
        Hr.flow(s, outer, inner, line, 5, 13, 120, 0.0, mirror=False)
        Hr.flow(s, [(mx(x), y) for x, y in outer], [(mx(x), y) for x, y in inner], line, 5, 13, 120, math.pi, mirror=False)
        Hr.volume(s, None)
        rnd = random.Random(name)
        for _ in range(22):
            x, y = rnd.choice([(rnd.uniform(178, 236), rnd.uniform(300, 740)), (rnd.uniform(404, 462), rnd.uniform(300, 740)),
                               (rnd.uniform(240, 400), rnd.uniform(100, 140))])
            sparkle(s, x, y, rnd.uniform(4, 9), rnd.choice(["#FFFFFF", "#FFF3C4"]))
        s.path(star(400, 140, 16, 0.45, 5), fill="#FF9A6A", stroke="#A84A2A", sw=2)
        s.circle(400, 140, 3, fill="#FFE0C8")
    return s
