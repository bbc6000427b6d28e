#!/usr/bin/env python3
"""Writes the installable page from the browser build of the game.

  make_site.py --game DIR --source DIR --site DIR   assemble the page, then stamp it
  make_site.py --stamp DIR                          stamp a page already assembled

Assembling copies the game's script, .wasm and packed data beside its page, inlines the game's
icon into the loading screen, draws the PNG icons from that SVG (rsvg-convert) and writes the web
app manifest and the service worker. Stamping names the build by the SHA-256 of its files, writes
that version and each file's digest into the page and the service worker, and writes a .gz and a
.br copy beside each file for servers that serve them.
"""
import argparse
import gzip
import hashlib
import json
import re
import shutil
import subprocess
import sys
from pathlib import Path

NAME = "Glam Duel"
DESCRIPTION = "Dress up, do the makeup and face a rival on the catwalk: the judges pick the glammest look."
BACKGROUND = "#1a0f1f"  # the page's letterbox colour
THEME = "#1a0f1f"
GAME_FILES = ["glam-duel.js", "glam-duel.wasm", "glam-duel-art.js", "glam-duel-later.js"]
ICONS = [("icon-192.png", 192, "any"), ("icon-512.png", 512, "any"), ("icon-maskable-512.png", 512, "maskable"),
         ("apple-touch-icon.png", 180, None)]
# Already compressed: a copy would only be larger.
STORED = {".png"}
BUILD_META = re.compile(r'<meta name="glam-build" content="[^"]*">')
BUILD_LINE = re.compile(r"^const BUILD = .*; // stamped$", re.M)


def digest(data: bytes) -> str:
    return hashlib.sha256(data).hexdigest()


def svg_body(svg: str) -> tuple[str, str]:
    """The view box and the content of an SVG document."""
    root = re.search(r"<svg\b[^>]*>", svg)
    box = re.search(r'viewBox="([^"]+)"', root.group(0)) if root else None
    if not root or not box:
        sys.exit("make_site.py: the icon has no <svg viewBox=...>")
    return box.group(1), svg[root.end():svg.rindex("</svg>")]


def maskable(svg: str) -> str:
    """The icon inside the safe circle of a maskable icon (its middle 80 %), on the page's colour."""
    box, body = svg_body(svg)
    x, y, w, h = (float(v) for v in box.split())
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{x} {y} {w} {h}">'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{BACKGROUND}"/>'
            f'<g transform="translate({x + w * 0.15} {y + h * 0.15}) scale(0.7)">{body}</g></svg>')


def render_icons(icon: Path, site: Path) -> None:
    svg = icon.read_text()
    mask = site / ".maskable.svg"
    mask.write_text(maskable(svg))
    try:
        for name, size, purpose in ICONS:
            source = mask if purpose == "maskable" else icon
            subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", str(site / name), str(source)],
                           check=True)
    finally:
        mask.unlink()


def manifest() -> dict:
    return {
        "id": "./",
        "name": NAME,
        "short_name": NAME,
        "description": DESCRIPTION,
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "theme_color": THEME,
        "background_color": BACKGROUND,
        "categories": ["games", "entertainment"],
        "icons": [{"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": purpose}
                  for name, size, purpose in ICONS if purpose],
    }


def assemble(game: Path, source: Path, site: Path) -> None:
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)
    for name in GAME_FILES:
        shutil.copyfile(game / name, site / name)
    for data in sorted(game.glob("*.data")):
        shutil.copyfile(data, site / data.name)
    icon = source / "icon.svg"
    shutil.copyfile(icon, site / "icon.svg")
    page = (game / "glam-duel.html").read_text()
    # The loading screen's picture is the icon itself, so the page fetches it once (as its icon).
    _, body = svg_body(icon.read_text())
    box, _ = svg_body(icon.read_text())
    inline = f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{box}" aria-hidden="true">{body}</svg>'
    if "<!--glam:icon-->" not in page:
        sys.exit("make_site.py: the page has no <!--glam:icon--> for the loading picture")
    (site / "index.html").write_text(page.replace("<!--glam:icon-->", inline))
    render_icons(icon, site)
    (site / "manifest.webmanifest").write_text(json.dumps(manifest(), indent=2) + "\n")
    shutil.copyfile(source / "sw.js", site / "sw.js")


def compress(site: Path) -> None:
    for old in list(site.glob("*.gz")) + list(site.glob("*.br")):
        old.unlink()
    brotli = shutil.which("brotli")
    for f in sorted(site.iterdir()):
        if not f.is_file() or f.suffix in STORED or f.name.startswith("."):
            continue
        data = f.read_bytes()
        (site / (f.name + ".gz")).write_bytes(gzip.compress(data, compresslevel=9, mtime=0))
        if brotli:
            subprocess.run([brotli, "-q", "11", "-f", "-o", str(site / (f.name + ".br")), str(f)], check=True)


def stamp(site: Path) -> str:
    page_file = site / "index.html"
    page = BUILD_META.sub('<meta name="glam-build" content="">', page_file.read_text())
    if not BUILD_META.search(page):
        sys.exit("make_site.py: the page has no <meta name=\"glam-build\">")
    files = sorted(f.name for f in site.iterdir()
                   if f.is_file() and f.name not in ("sw.js", "index.html") and f.suffix not in (".gz", ".br")
                   and not f.name.startswith("."))
    digests = {name: digest((site / name).read_bytes()) for name in files}
    whole = hashlib.sha256()
    for name in files:
        whole.update(f"{name} {digests[name]}\n".encode())
    whole.update(page.encode())
    version = whole.hexdigest()[:16]
    page_file.write_text(BUILD_META.sub(f'<meta name="glam-build" content="{version}">', page))
    digests["index.html"] = digest(page_file.read_bytes())
    worker_file = site / "sw.js"
    worker = worker_file.read_text()
    if not BUILD_LINE.search(worker):
        sys.exit("make_site.py: the service worker has no line to stamp")
    line = f"const BUILD = {json.dumps({'version': version, 'files': digests})}; // stamped"
    worker_file.write_text(BUILD_LINE.sub(lambda _: line, worker))
    compress(site)
    return version


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", type=Path)
    parser.add_argument("--source", type=Path)
    parser.add_argument("--site", type=Path)
    parser.add_argument("--stamp", type=Path, help="only stamp this assembled page")
    args = parser.parse_args()
    if args.stamp:
        site = args.stamp
    else:
        if not (args.game and args.source and args.site):
            parser.error("--game, --source and --site are needed to assemble the page")
        assemble(args.game, args.source, args.site)
        site = args.site
    print(f"build {stamp(site)} written to {site}")


if __name__ == "__main__":
    main()
