#!/usr/bin/env python3
"""Writes the dress-up art: the six bodies and their hair, every catalogue item with its thumbnail,
the category icons and the screen's pieces, all under assets/art/dressup/, and the later theme
cards of the match window under assets/art/events/.

    python3 tools/artgen/artgen.py          # regenerate everything (standard library only)
    python3 tools/artgen/contact.py         # contact sheets of random outfits, for checking by eye

The output is committed; the game's build never runs this. Every item is drawn on the one body
geometry of geometry.py, so items line up on every character; thumbnails are the same drawings with
a square view box cropped around what was drawn."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from body import draw_body            # noqa: E402
from characters import CHARACTERS     # noqa: E402
from hair import own_hair             # noqa: E402
from svglib import compact            # noqa: E402
import items                          # noqa: E402
import screen                         # noqa: E402
import scenery                        # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets", "art", "dressup")
EVENTS = os.path.join(ROOT, "assets", "art", "events")


def write(rel, text):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(compact(text))


def main():
    for i, ch in enumerate(CHARACTERS):
        write(f"body_{i}.svg", draw_body(ch, f"b{i}_").text())
        write(f"hair_{i}.svg", own_hair(i, ch, f"h{i}_").text())
    for name, make in screen.PIECES.items():
        text = make().text()
        write(f"{name}.svg", items.coarse(text) if name.startswith("bg_") else text)
    for name, make in scenery.BACKGROUNDS.items():
        write(f"{name}.svg", items.coarse(make().text()))
    # the first four theme cards were drawn by hand; the later ones are made here
    for name, make in scenery.EVENTS.items():
        with open(os.path.join(EVENTS, f"event_{name}.svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(compact(items.coarse(make().text())))
    items.write_all(write)


if __name__ == "__main__":
    main()
