#!/usr/bin/env python3
"""Contact sheets for checking the dress-up art by eye, through the game's own rasteriser.

    python3 tools/artgen/contact.py [--svgcheck build/tools/svgcheck/svgcheck] [--out /tmp/dressup-sheets] [--seed 1]

Writes composed SVGs (layers stacked in the screen's back-to-front order) and renders them with
svgcheck into PNG sheets: each body in its base look, random outfits (one item per category) full
body and zoomed to the face, every item of each category on the six bodies (one sheet a category
at the face, the body or the feet, "bodies"), every hairstyle (own and items) with earrings to see
the ears are free, and all thumbnails and icons."""

import argparse
import os
import random
import re
import struct
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from items import catalogue, slug   # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ART = os.path.join(ROOT, "assets", "art", "dressup")

# back to front, as the screen stacks them; "hair" is the own hair or the Hair item
ORDER = ["body", "Lens", "Eyesheds", "Liner", "Leshes", "Eyebow", "Blush", "Lipstick", "Bindiya", "Shoes", "Dress",
         "Necklace", "hair", "Earring", "Accessories", "Glasses", "Mask", "Bags"]
FACE_VIEW = (170, 100, 300, 370)


def inner(path, tag):
    text = open(path, encoding="utf-8").read()
    text = re.sub(r"<svg[^>]*>", "", text, count=1).replace("</svg>", "")
    text = re.sub(r'id="([^"]+)"', lambda m: f'id="{tag}{m.group(1)}"', text)
    return re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{tag}{m.group(1)})", text)


def compose(layers, view=(0, 0, 640, 1600), scale=1.0):
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{int(view[2] * scale)}" height="{int(view[3] * scale)}" '
           f'viewBox="{" ".join(str(v) for v in view)}">']
    for k, path in enumerate(layers):
        if os.path.exists(path):
            out.append(inner(path, f"L{k}_"))
        else:
            print("missing:", os.path.relpath(path, ROOT), file=sys.stderr)
    out.append("</svg>")
    return "\n".join(out)


def compose_row(layer_lists, view, scale=1.0):
    """The same view of several stacks side by side: one item on all six bodies in one picture."""
    vx, vy, vw, vh = view
    n = len(layer_lists)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{int(vw * n * scale)}" height="{int(vh * scale)}" '
           f'viewBox="0 0 {vw * n} {vh}">']
    for b, layers in enumerate(layer_lists):
        out.append(f'<g transform="translate({b * vw - vx} {-vy})">')
        for k, path in enumerate(layers):
            if os.path.exists(path):
                out.append(inner(path, f"B{b}L{k}_"))
            else:
                print("missing:", os.path.relpath(path, ROOT), file=sys.stderr)
        out.append("</g>")
    out.append("</svg>")
    return "\n".join(out)


def read_png(path):
    """Width, height and RGBA rows of an 8-bit RGB or RGBA PNG (what svgcheck writes)."""
    data = open(path, "rb").read()
    pos, idat, w, h, bpp = 8, b"", 0, 0, 4
    while pos < len(data):
        ln, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + ln]
        pos += 12 + ln
        if kind == b"IHDR":
            w, h, _, colour = struct.unpack(">IIBB", body[:10])
            bpp = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
    raw, stride = zlib.decompress(idat), w * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(h):
        f, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b, c = prev[x], (prev[x - bpp] if x >= bpp else 0)
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        rows.append(bytes(line) if bpp == 4 else b"".join(bytes(line[k:k + 3]) + b"\xff" for k in range(0, stride, 3)))
    return w, h, rows


def stack_png(out, paths, back=(216, 208, 224)):
    """The pictures one under another on a flat backdrop, with a dark line between them."""
    pics = [read_png(p) for p in paths if os.path.exists(p)]
    if not pics:
        return
    width, rows = max(w for w, _, _ in pics), []
    for w, _, picture in pics:
        for row in picture:
            line = bytearray()
            for k in range(0, len(row), 4):
                r, g, b, al = row[k:k + 4]
                line += bytes((int(r * al / 255 + back[0] * (255 - al) / 255), int(g * al / 255 + back[1] * (255 - al) / 255),
                               int(b * al / 255 + back[2] * (255 - al) / 255), 255))
            rows.append(bytes(line) + bytes(back + (255,)) * (width - w))
        rows += [b"\x40\x20\x50\xff" * width] * 4

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(b"".join(b"\x00" + r for r in rows), 6)) + chunk(b"IEND", b""))


def outfit_layers(body, outfit):
    cats = dict(outfit)
    layers = []
    for name in ORDER:
        if name == "body":
            layers.append(os.path.join(ART, f"body_{body}.svg"))
        elif name == "hair":
            if "Hair" in cats:
                layers.append(os.path.join(ART, "items", "hair", slug(cats["Hair"]) + ".svg"))
            else:
                layers.append(os.path.join(ART, f"hair_{body}.svg"))
        elif name in cats and name != "Hair":
            layers.append(os.path.join(ART, "items", name.lower(), slug(cats[name]) + ".svg"))
    return layers


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--svgcheck", default=os.path.join(ROOT, "build", "tools", "svgcheck", "svgcheck"))
    ap.add_argument("--out", default="/tmp/dressup-sheets")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--only", default="", help="comma-separated sheets: base,outfits,faces,categories,bodies,ears,thumbs")
    a = ap.parse_args()
    rnd = random.Random(a.seed)
    cat = catalogue()
    os.makedirs(a.out, exist_ok=True)
    wanted = set(a.only.split(",")) if a.only else {"base", "outfits", "faces", "categories", "bodies", "ears", "thumbs"}

    def sheet(name, files, cell):
        subprocess.run([a.svgcheck, "--out", os.path.join(a.out, "png"), "--sheet", os.path.join(a.out, name + ".png"),
                        "--cell", str(cell)] + files, check=False, stdout=subprocess.DEVNULL)
        print(os.path.join(a.out, name + ".png"))

    def write(name, text):
        path = os.path.join(a.out, "svg", name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        open(path, "w", encoding="utf-8").write(text)
        return path

    if "base" in wanted:
        sheet("base", [write(f"base_{i}", compose(outfit_layers(i, []))) for i in range(6)], 400)
    outfits = [(i % 6, [(c, rnd.choice(names)) for c, names in cat]) for i in range(12)]
    if "outfits" in wanted:
        sheet("outfits", [write(f"outfit_{k}", compose(outfit_layers(b, o))) for k, (b, o) in enumerate(outfits)], 400)
    if "faces" in wanted:
        sheet("faces", [write(f"face_{k}", compose(outfit_layers(b, o), FACE_VIEW, 1.2)) for k, (b, o) in enumerate(outfits)], 420)
    if "categories" in wanted:
        for c, names in cat:
            face = c in ("Lens", "Eyesheds", "Liner", "Leshes", "Eyebow", "Blush", "Lipstick", "Bindiya", "Glasses", "Mask", "Earring", "Hair", "Accessories")
            files = []
            for k, n in enumerate(names):
                body = k % 6
                view = FACE_VIEW if face and c not in ("Hair", "Accessories") else (0, 0, 640, 1600)
                if c in ("Hair", "Accessories"):
                    view = (80, 20, 480, 720)
                files.append(write(f"cat_{c}_{k}", compose(outfit_layers(body, [(c, n)]), view)))
            sheet(f"cat_{c.lower()}", files, 360)
    if "bodies" in wanted:   # every item of a category, one row of the six bodies each
        for c, names in cat:
            if c in ("Hair", "Accessories", "Glasses", "Mask", "Earring"):
                view = (120, 40, 400, 520)
            elif c in ("Lens", "Eyesheds", "Liner", "Leshes", "Eyebow"):
                view = (200, 170, 240, 130)
            elif c in ("Blush", "Lipstick", "Bindiya"):
                view = (190, 160, 260, 230)
            elif c == "Shoes":
                view = (220, 1260, 200, 350)
            elif c in ("Necklace",):
                view = (200, 380, 240, 220)
            elif c == "Bags":
                view = (380, 880, 260, 420)
            else:
                view = (40, 380, 560, 1200)
            files = [write(f"row_{c}_{k}", compose_row([outfit_layers(b, [(c, n)]) for b in range(6)], view))
                     for k, n in enumerate(names)]
            scale = min(1.0, 1500 / (view[2] * 6))   # sheets about 1500 pixels wide
            subprocess.run([a.svgcheck, "--out", os.path.join(a.out, "png"), "--scale", f"{scale:.3f}"] + files,
                           check=False, stdout=subprocess.DEVNULL)
            # one row an item, the six bodies side by side (the rows overlap if drawn in one picture)
            stack_png(os.path.join(a.out, f"bodies_{c.lower()}.png"),
                      [os.path.join(a.out, "png", f"svg_row_{c}_{k}.png") for k in range(len(names))])
            print(os.path.join(a.out, f"bodies_{c.lower()}.png"))
    if "ears" in wanted:
        view = (150, 120, 340, 300)
        hair = dict(cat)["Hair"]
        files = [write(f"ears_own_{i}", compose(outfit_layers(i, [("Earring", "Chandelier Earrings")]), view)) for i in range(6)]
        files += [write(f"ears_item_{k}", compose(outfit_layers(k % 6, [("Hair", n), ("Earring", "Gold Hoops")]), view))
                  for k, n in enumerate(hair)]
        sheet("ears", files, 300)
    if "thumbs" in wanted:
        files = []
        for c, names in cat:
            files += [os.path.join(ART, "thumbs", c.lower(), slug(n) + ".svg") for n in names]
        files += sorted(os.path.join(ART, "icons", f) for f in os.listdir(os.path.join(ART, "icons"))) if os.path.isdir(os.path.join(ART, "icons")) else []
        sheet("thumbs", [f for f in files if os.path.exists(f)], 160)


if __name__ == "__main__":
    main()
