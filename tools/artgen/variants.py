"""Items drawn as another colourway of a family's shape, with a detail of their own: the family keeps
one outline (so it fits every body as the original does) and the new item differs in colour and trim."""

import colorsys
import math

from svglib import recolor, retint, sparkle, fmt, mx, shade
import geometry as G


def hue_of(col):
    r, g, b = (int(col[i:i + 2], 16) / 255 for i in (1, 3, 5))
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    return h * 360, l, s


def tint(hue=None, shift=0.0, sat=1.0, light=1.0, only=None, grey=0.12, metal=None):
    """A colour map: hue set or shifted, saturation and lightness scaled. `only` limits it to a range
    of hues (degrees, wrapping); `metal` gives greys that saturation, for silver turned to gold and back."""
    def fn(col):
        h, l, s = hue_of(col)
        if only is not None:
            a, b = only
            inside = (a <= h <= b) if a <= b else (h >= a or h <= b)
            if not inside or s < grey:
                return col
        if metal is not None and s < 0.3 and 0.08 < l < 0.97:
            r, g, b = colorsys.hls_to_rgb(((hue if hue is not None else h) / 360) % 1, l, metal)
            return retint("#%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255)), sat=1.0, light=light, grey=0)
        return retint(col, hue=hue, shift=shift, sat=sat, light=light, grey=grey)
    return fn


def chain_of(*fns):
    def fn(col):
        for f in fns:
            col = f(col)
        return col
    return fn


GOLD = tint(hue=44, metal=0.85, grey=0)
SILVER = tint(hue=225, sat=0.12, light=1.15, only=(15, 70))


# ---------------------------------------------------------------- details of their own

def spots(s, cx, cy, r, n, col, size=3.2):
    for k in range(n):
        a = 2 * math.pi * k / n + 0.3
        for x in (cx + r * math.cos(a), mx(cx + r * math.cos(a))):
            s.circle(x, cy + r * math.sin(a), size, fill=col, op=0.8)


def tortoise(s):
    spots(s, 275, 257, 33, 14, "#3A1A08", 2.6)
    spots(s, 275, 257, 33, 9, "#E8A050", 1.8)


def mint_gems(s):
    for x in (232, mx(232)):
        s.circle(x, 224, 3.5, fill="#B8FFE0", stroke="#0A5A40", sw=1)


def diamond_heart(s):
    cx, cy = 275, 257
    for t in range(10):
        a = 2 * math.pi * t / 10
        x, y = cx + 33 * math.cos(a), cy + 4 + 27 * math.sin(a)
        for xx in (x, mx(x)):
            s.path(f"M{fmt(xx)} {fmt(y - 4)} L{fmt(xx + 3)} {fmt(y)} L{fmt(xx)} {fmt(y + 4)} L{fmt(xx - 3)} {fmt(y)} Z",
                   fill="#FFFFFF", stroke="#6A7090", sw=0.7)
    for x, y, r in ((240, 226, 9), (404, 230, 7), (300, 280, 5)):
        sparkle(s, x, y, r, "#FFFFFF")


HX = mx(142)


def straw(s):
    for y in range(1112, 1232, 12):
        s.path(f"M{HX - 56} {y} L{HX + 56} {y}", stroke="#A87A30", sw=1.6, op=0.55)
    s.path(f"M{HX - 58} 1126 L{HX + 58} 1126", stroke="#3AA8D8", sw=7)
    s.path(f"M{HX - 58} 1136 L{HX + 58} 1136", stroke="#FFFFFF", sw=3)


def heart_clasp(s):
    x, y = HX, 1068
    s.path(f"M{x} {y + 10} C{x - 10} {y + 3} {x - 12} {y - 6} {x - 5} {y - 8} C{x - 2} {y - 9} {x} {y - 6} {x} {y - 4} "
           f"C{x} {y - 6} {x + 2} {y - 9} {x + 5} {y - 8} C{x + 12} {y - 6} {x + 10} {y + 3} {x} {y + 10} Z",
           fill="#F5569F", stroke="#8E1A5A", sw=1.5)
    sparkle(s, x + 30, 1052, 6, "#FFFFFF")


def velvet_sheen(s):
    sparkle(s, HX - 24, 1170, 6, "#FFF3C4")
    sparkle(s, HX + 36, 1186, 4, "#FFFFFF")


def ruby_sparkle(s):
    sparkle(s, HX - 40, 1104, 8, "#FFFFFF")


def hoop_crystals(s):
    for k in range(8):
        a = 2 * math.pi * k / 8
        x, y = 206 + 17 * math.cos(a), 308 + 17 * math.sin(a)
        for xx in (x, mx(x)):
            s.circle(xx, y, 2.4, fill="#FFFFFF", stroke="#7A8AB0", sw=0.6)
    sparkle(s, 222, 298, 5, "#FFFFFF")
    sparkle(s, mx(222), 298, 5, "#FFFFFF")


def stars_on(points, r=6, col="#FFFFFF"):
    def add(s):
        for x, y in points:
            sparkle(s, x, y, r, col)
    return add


def bow_dots(s):
    for dx, dy in ((-30, -8), (-22, 8), (-38, 4), (24, -12), (34, 2), (20, 10)):
        x, y = 404 + dx, 130 + dy
        ca, sa = math.cos(math.radians(18)), math.sin(math.radians(18))
        rx, ry = 404 + (x - 404) * ca - (y - 130) * sa, 130 + (x - 404) * sa + (y - 130) * ca
        s.circle(rx, ry, 3.6, fill="#FFFFFF", op=0.95)


def emerald_stones(s):
    wx, wy = G.WRIST_L
    for k in range(3):
        x = wx - 9 + k * 9
        s.circle(x, wy + 1, 4, fill="#18A860", stroke="#065A30", sw=1)
        s.circle(x - 1.2, wy - 0.5, 1.2, fill="#FFFFFF")


def lace_dots(s):
    for p in ((236, 224), (262, 216), (378, 216), (404, 224)):
        s.circle(p[0], p[1], 2, fill="#FFFFFF")
    sparkle(s, 412, 214, 7, "#FFFFFF")


def phoenix_flame(s):
    for x, y, r in ((300, 110, 8), (360, 120, 7), (236, 230, 6)):
        sparkle(s, x, y, r, "#FFF3C4")


def pendant_sparkle(s):
    sparkle(s, 306, 514, 6, "#FFFFFF")


def pastel_bead(s):
    s.circle(320, 434, 6, fill="#FFE27A", stroke="#2A1030", sw=2)


def galaxy_stars(s):
    import random
    rnd = random.Random("galaxy")
    for _ in range(14):
        x, y = rnd.choice([(rnd.uniform(180, 234), rnd.uniform(320, 720)), (rnd.uniform(406, 460), rnd.uniform(320, 720))])
        s.circle(x, y, rnd.uniform(1.5, 3), fill="#FFFFFF", op=0.9)


def goddess_drape(s):
    # a gold cord at the waist with hanging tassels
    s.path("M252 790 C290 806 350 806 388 790", stroke="#8A5408", sw=10)
    s.path("M252 790 C290 806 350 806 388 790", stroke="#FFE27A", sw=6)
    for x in (300, 340):
        s.path(f"M{x} 804 L{x - 2} 880", stroke="#D9A020", sw=4)
        s.circle(x - 2, 884, 5, fill="#FFCB4F", stroke="#8A5408", sw=1.5)


# name -> (the family's item it is drawn from, colour map, detail or None)
VARIANTS = {
    # glasses
    "Tortoiseshell Round Glasses": ("Round Reading Glasses", tint(hue=26, sat=1.1, light=0.85), tortoise),
    "Mint Cat Eye Glasses": ("Cat Eye Glasses", tint(hue=160, only=(300, 360)), mint_gems),
    "Rose Gold Aviators": ("Aviator Sunglasses", chain_of(tint(hue=12, sat=0.75, light=1.05, only=(20, 70)), tint(hue=335, only=(260, 330))), None),
    "Sapphire Crystal Glasses": ("Crystal Rim Glasses", tint(hue=218, metal=0.7, grey=0), None),
    "Diamond Heart Shades": ("Heart Shades", tint(hue=215, sat=0.25, light=1.1, grey=0), diamond_heart),
    # bags
    "Straw Beach Tote": ("Canvas Tote", tint(hue=200, only=(300, 360)), straw),
    "Pink Denim Bag": ("Denim Shoulder Bag", tint(hue=330, only=(190, 240)), None),
    "Lilac Chain Bag": ("Quilted Chain Bag", tint(hue=275, metal=0.5, light=1.45, only=(250, 300), grey=0), None),
    "Pearl Heart Clutch": ("Pearl Clutch", tint(hue=335, metal=0.6, only=(280, 360), grey=0), heart_clasp),
    "Emerald Velvet Purse": ("Velvet Evening Purse", tint(hue=150, only=(250, 310)), velvet_sheen),
    "Ruby Minaudiere": ("Diamond Minaudiere", tint(hue=352, metal=0.75, only=(190, 240), grey=0), ruby_sparkle),
    # dresses (the new shapes are in items_wear)
    "Lavender Sundress": ("Floral Sundress", tint(hue=270, sat=0.8, only=(30, 60)), None),
    "Mint Polka Dot Dress": ("Polka Dot Skater Dress", tint(hue=158, sat=0.8, light=0.95), None),
    "Sapphire Lehenga": ("Emerald Lehenga", tint(hue=222, only=(90, 190)), None),
    "Golden Goddess Gown": ("Starlight Ball Gown", tint(hue=42, sat=1.1, light=1.15), goddess_drape),
    # earrings
    "Gold Studs": ("Silver Studs", GOLD, None),
    "Crystal Hoops": ("Gold Hoops", tint(hue=215, sat=0.2, light=1.2), hoop_crystals),
    "Pink Pearl Drops": ("Pearl Drops", tint(hue=335, metal=0.7, only=(260, 360), grey=0), None),
    "Teal Tassel Earrings": ("Tassel Earrings", tint(hue=176, only=(300, 360)), None),
    "Emerald Chandelier Earrings": ("Chandelier Earrings", tint(hue=150, metal=0.8, only=(180, 250), grey=0), None),
    "Ruby Jhumkas": ("Sapphire Jhumkas", tint(hue=350, only=(190, 250)), None),
    # masks
    "Silver Lace Mask": ("Lace Masquerade Mask", tint(hue=230, metal=0.15, light=1.55, grey=0), lace_dots),
    "Swan Feather Mask": ("Feather Mask", tint(hue=210, sat=0.25, light=1.3, only=(150, 340)), None),
    "Pink Cat Mask": ("Cat Mask", tint(hue=330, metal=0.7, light=1.35, grey=0), None),
    "Monarch Butterfly Mask": ("Butterfly Mask", tint(hue=28, sat=1.1), None),
    "Silver Venetian Mask": ("Venetian Gold Mask", SILVER, stars_on(((250, 220), (400, 270)), 6)),
    "Phoenix Jewel Mask": ("Peacock Jewel Mask", tint(shift=170, sat=1.1), phoenix_flame),
    # necklaces
    "Pastel Bead Choker": ("Beaded Choker", tint(hue=175, light=1.35, only=(240, 300)), pastel_bead),
    "Silver Heart Locket": ("Heart Locket", SILVER, None),
    "Black Pearl Strand": ("Pearl Strand", lambda c: shade(retint(c, hue=265, grey=0), 0.42), stars_on(((300, 500),), 4)),
    "Layered Silver Chains": ("Layered Gold Chains", SILVER, None),
    "Sapphire Pendant": ("Emerald Pendant", tint(hue=222, only=(90, 190)), pendant_sparkle),
    "Ruby Diamond Collar": ("Royal Diamond Collar", tint(hue=350, only=(190, 250)), None),
    # accessories
    "Polka Dot Bow": ("Hair Bow", tint(hue=200), bow_dots),
    "Lilac Silk Scarf": ("Silk Scarf", tint(hue=275, sat=0.8), None),
    "Daisy Crown": ("Flower Crown", tint(hue=50, sat=0.1, light=1.4, only=(250, 345)), None),
    "Golden Tiara": ("Jeweled Tiara", tint(hue=44, metal=0.8, grey=0, only=(200, 250)), stars_on(((300, 110),), 7)),
    "Emerald Cuff": ("Diamond Cuff", tint(hue=44, metal=0.8, grey=0, only=(200, 250)), emerald_stones),
    # hair
    "Pink Messy Bun": ("Messy Bun", tint(hue=332, sat=1.1, light=1.35), None),
    "Platinum Ponytail": ("Sleek Ponytail", tint(hue=48, metal=0.25, light=1.75, grey=0, only=(200, 290)), None),
    "Auburn Beach Waves": ("Beach Waves", tint(hue=8, sat=0.8, light=0.6), None),
    "Blonde Braided Crown": ("Braided Crown", tint(hue=44, sat=1.0, light=1.2, only=(0, 40)), None),
    "Raven Hollywood Curls": ("Hollywood Curls", tint(hue=255, sat=0.35, light=0.28), None),
    "Galaxy Mermaid Hair": ("Rainbow Mermaid Hair", lambda c: retint(c, hue=235 + (hue_of(c)[0] % 90), sat=1.0, light=0.75), galaxy_stars),
}


def draw_variant(draw, name):
    base, fn, detail = VARIANTS[name]
    s = recolor(draw(base), fn)
    if detail:
        detail(s)
    return s
