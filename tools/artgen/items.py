"""Every catalogue item: its picture on the body canvas, its thumbnail (the same drawing in a square
view box around what was drawn), and the category icons."""

import os
import re

from svglib import Svg, fmt, poly, sample
import geometry as G
import items_face as F
import items_head as Hd
import items_wear as Wr
from variants import VARIANTS, draw_variant

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# category id (as the game names it) -> drawing function
_DRAW = {
    "Lens": F.lens, "Eyesheds": F.eyeshadow, "Liner": F.liner, "Leshes": F.lashes, "Eyebow": F.brows,
    "Blush": F.blush, "Lipstick": F.lipstick, "Bindiya": F.bindi,
    "Dress": Wr.dress, "Shoes": Wr.shoes, "Bags": Wr.bag, "Necklace": Wr.necklace, "Earring": Wr.earring,
    "Glasses": Hd.glasses, "Mask": Hd.mask, "Accessories": Hd.accessory, "Hair": Hd.hair_item,
}


def _with_variants(draw):
    return lambda name: draw_variant(draw, name) if name in VARIANTS else draw(name)


DRAW = {cat: _with_variants(draw) for cat, draw in _DRAW.items()}

EYE_CATEGORIES = ("Lens", "Eyesheds", "Liner", "Leshes", "Eyebow")
# Thumbnails of face makeup show one feature large, not the whole (mostly empty) face.
FIXED_CROP = {
    "Lens": (224, 196, 104), "Eyesheds": (222, 190, 102), "Liner": (216, 190, 106), "Leshes": (210, 182, 112),
    "Eyebow": (226, 178, 92), "Blush": (222, 266, 82), "Lipstick": (284, 310, 72), "Bindiya": (296, 178, 50),
    "Earring": (170, 278, 76),
}
# Hairstyles are framed on the head whatever their length (nothing left out: long hair runs off the edge).
HEAD_CROP = (140, 40, 360)


def slug(name):
    return re.sub(r"[^a-z0-9]+", "_", name.lower()).strip("_")


def catalogue():
    """(category id, [item names]) in the game's category order, read from the game's own header."""
    text = open(os.path.join(ROOT, "game", "state", "catalogue_categories.h"), encoding="utf-8").read()
    lists = {m.group(1): re.findall(r'"([^"]+)"', m.group(2))
             for m in re.finditer(r"k(\w+)Items\[\] = \{(.*?)\};", text, re.S)}
    order = re.findall(r'\{"(\w+)", k\w+Items\}', text)
    return [(cat, lists[cat]) for cat in order]


def underlay(cat):
    """Neutral skin (and an eye) behind a makeup thumbnail, so a lash or a liner reads as one; a plain
    face under a hairstyle."""
    s = Svg(prefix="u_")
    if cat == "Hair":
        skin = s.rad([(0, "#FFF3EC"), (0.7, "#FFE3D3"), (1, "#F4C1AE")], 320, 240, 170)
        s.path("M296 360 L296 470 L344 470 L344 360 Z", fill="#F4C1AE")
        s.ellipse(209, 262, 16, 25, fill="#FFE3D3", stroke="#D08A78", sw=3)
        s.ellipse(431, 262, 16, 25, fill="#FFE3D3", stroke="#D08A78", sw=3)
        s.path(G.FACE, fill=skin, stroke="#D08A78", sw=3)
        return s.body()
    if cat not in FIXED_CROP or cat in ("Lipstick", "Earring"):
        return ""
    x, y, size = FIXED_CROP[cat]
    s.rect(x, y, size, size, size * 0.22, fill=s.rad([(0, "#FFF3EC"), (0.7, "#FFE3D3"), (1, "#F4C1AE")],
                                                       x + size / 2, y + size * 0.4, size * 0.8))
    if cat in EYE_CATEGORIES:
        s.path(G.eye_opening_d(), fill="#FFFFFF")
        if cat != "Lens":
            s.path(poly(G.iris_polygon()), fill=s.vgrad([(0, "#4A2612"), (1, "#B07840")], 240, 276))
            s.path(poly(G.iris_polygon(8.5)), fill="#1E0D22")
            s.circle(G.IRIS_C[0] + 7, G.IRIS_C[1] - 8, 6, fill="#FFFFFF")
        lid = sample(G.UPPER_LID, 16)
        s.path(poly(lid, closed=False), stroke="#3A1A2A", sw=3)
    return s.body()


def backdrop(view):
    """A soft lilac glow behind a thumbnail, so white and silver things show on the white slot."""
    x, y, size, _ = view
    s = Svg(prefix="k_")
    cx, cy = x + size / 2, y + size / 2
    s.circle(cx, cy, size * 0.47, fill=s.rad([(0, "#F6EEFF"), (0.72, "#E6D8FF"), (1, "#D8C4FF", 0)], cx, cy, size * 0.47))
    return s.body()


def thumb_view(cat, s):
    if cat in FIXED_CROP:
        x, y, size = FIXED_CROP[cat]
        return x, y, size, size
    if cat == "Hair":
        x, y, size = HEAD_CROP
        return x, y, size, size
    x0, y0, x1, y1 = s.box
    pad = 0.08 * max(x1 - x0, y1 - y0)
    size = max(x1 - x0, y1 - y0) + 2 * pad
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return cx - size / 2, cy - size / 2, size, size


# Pictures drawn no larger than about a pixel a unit keep whole-unit coordinates: the download
# carries every one, and tenths of a unit there are below what the screen shows.
COARSE_ITEMS = ("Dress", "Shoes", "Bags")
# Pictures on the head are seen at the face zoom, about two and a half pixels a unit: half units do.
HALF_ITEMS = ("Hair", "Glasses", "Mask", "Accessories", "Necklace", "Earring")
_GEOMETRY = re.compile(r'(?<![\w-])(d|cx|cy|r|rx|ry|x|y|x1|y1|x2|y2|fx|fy|width|height)="([^"]*)"')


_DECIMAL = re.compile(r"-?\d+\.\d+")


def coarse(text, step=1.0):
    def q(n):
        v = round(float(n.group(0)) / step) * step
        return fmt(v)

    def attr(m):
        return f'{m.group(1)}="{_DECIMAL.sub(q, m.group(2))}"'
    return _GEOMETRY.sub(attr, text)


THUMB_PX = 180   # the slot's thumbnail on a 1080-wide screen


def write_all(write):
    for cat, names in catalogue():
        for name in names:
            s = DRAW[cat](name)
            folder = cat.lower()
            item = s.text()
            if cat in COARSE_ITEMS:
                item = coarse(item)
            elif cat in HALF_ITEMS:
                item = coarse(item, 0.5)
            write(f"items/{folder}/{slug(name)}.svg", item)
            view = thumb_view(cat, s)
            under = underlay(cat) or backdrop(view)
            head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
                    f'viewBox="{fmt(view[0])} {fmt(view[1])} {fmt(view[2])} {fmt(view[3])}">')
            # what is under about two pixels of the strip's slot is left out
            smallest = 2.0 * view[2] / THUMB_PX
            content = s.within(*view[:3], smallest) if cat in FIXED_CROP else s.seen(smallest)
            thumb = head + "\n" + (under + "\n" if under else "") + content + "\n</svg>\n"
            write(f"thumbs/{folder}/{slug(name)}.svg", thumb if cat in FIXED_CROP else coarse(thumb))
    write_icons(write)


# The item each category button shows, on a round badge.
ICON_ITEM = {
    "Glasses": "Cat Eye Glasses", "Bags": "Quilted Chain Bag", "Bindiya": "Lotus Bindi", "Dress": "Polka Dot Skater Dress",
    "Earring": "Sapphire Jhumkas", "Mask": "Venetian Gold Mask", "Necklace": "Heart Locket", "Shoes": "Red Pumps",
    "Accessories": "Hair Bow", "Hair": "Rainbow Mermaid Hair", "Lens": "Ocean Blue Lens", "Blush": "Rose Blush",
    "Leshes": "Volume Lashes", "Liner": "Classic Wing Liner", "Eyebow": "Bold Brows", "Eyesheds": "Galaxy Shimmer Shadow",
    "Lipstick": "Classic Red Lipstick",
}
ICON_CROP = {  # a square around one feature where the whole drawing would be too small
    "Glasses": (198, 136, 244), "Earring": (176, 272, 62), "Shoes": (258, 1468, 124), "Necklace": (272, 428, 96),
    "Mask": (196, 150, 248), "Accessories": (344, 80, 120),
}
WARDROBE = ("Glasses", "Bags", "Bindiya", "Dress", "Earring", "Mask", "Necklace", "Shoes", "Accessories")


def write_icons(write):
    for cat, _ in catalogue():
        s = DRAW[cat](ICON_ITEM[cat])
        x, y, size = ICON_CROP.get(cat) or thumb_view(cat, s)[:3]
        badge = Svg(128, 128, prefix="i_")
        warm = cat in WARDROBE
        badge.circle(64, 67, 60, fill="#4A1A4F", op=0.3)
        badge.circle(64, 63, 60, fill=badge.vgrad([(0, "#FFF0B8"), (0.5, "#FFCB4F"), (1, "#D9913A")], 3, 123), stroke="#4A1A4F", sw=3)
        inner = ("#FFFFFF", "#FFE4F1") if warm else ("#FFFFFF", "#EDE2FF")
        badge.circle(64, 63, 52, fill=badge.vgrad([(0, inner[0]), (1, inner[1])], 11, 115))
        k = 80 / size
        under = underlay(cat) if cat in FIXED_CROP or cat == "Hair" else ""
        if under and cat != "Hair":
            under = ""   # the badge's own face is the backdrop; an eye alone reads well enough
        group = (f'<g transform="matrix({k:.5f} 0 0 {k:.5f} {24 - x * k:.3f} {23 - y * k:.3f})">\n'
                 + (under + "\n" if under else "") + s.within(x, y, size) + "\n</g>")
        if cat == "Blush":   # a compact of powder reads better than a faint cheek
            badge.circle(64, 63, 34, fill=badge.vgrad([(0, "#FFF0B8"), (1, "#D9913A")], 29, 97), stroke="#8A5408", sw=3)
            badge.circle(64, 63, 26, fill=badge.rad([(0, "#FFB8D0"), (1, "#F0607E")], 58, 56, 30))
            badge.path("M50 56 C56 48 70 46 78 52", stroke="#FFFFFF", sw=4, op=0.6)
            badge.path("M84 40 L88 32 L92 40 L100 44 L92 48 L88 56 L84 48 L76 44 Z", fill="#FFFFFF")
        else:
            badge.raw(group)
        write(f"icons/{cat.lower()}.svg", badge.text())
