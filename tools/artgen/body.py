"""Full-body figures: skin, face with natural eyes, faint brows, a lip tint, and the base look."""

import math
from svglib import Svg, mirror_d, mx, poly, sample, ribbon, taper, shade, fmt, sparkle
import geometry as G


def gstops(c3):
    return [(0, c3[0]), (0.45, c3[1]), (1, c3[2])]


def draw_eye(s, ch, left=True):
    """One natural eye; the right one is drawn by mirroring the left one's coordinates."""
    f = (lambda d: d) if left else mirror_d
    fx = (lambda x: x) if left else mx
    s.path(f(G.eye_opening_d()), fill=s.vgrad([(0, "#E6DCEC"), (0.45, "#FFFFFF"), (1, "#FFFFFF")], 236, 280))
    iris = G.iris_polygon()
    ip = poly(iris)
    s.path(f(ip), fill=s.vgrad(gstops(ch["iris"]), 240, 276))
    s.path(f(ip), stroke=ch["iris"][0], sw=2.2)
    pupil = G.iris_polygon(8.5)
    s.path(f(poly(pupil)), fill="#1E0D22")
    # shadow of the upper lid on the eye
    top = sample(G.UPPER_LID, 12)
    s.path(f(poly(top + [(p[0], p[1] + 7) for p in top[::-1]])), fill="#1E0D22", op=0.18)
    s.circle(fx(G.IRIS_C[0] + 7), G.IRIS_C[1] - 8, 6.5, fill="#FFFFFF")
    s.circle(fx(G.IRIS_C[0] - 6), G.IRIS_C[1] + 7, 2.6, fill="#FFFFFF", op=0.9)
    # lid line and a small natural flick at the outer corner
    lid = sample(G.UPPER_LID, 16)
    s.path(f(poly(ribbon(lid, taper(16, 3.5, 4.5, 2.5)))), fill=ch["lash"])
    s.path(f("M245 260 C240 256 237 253 233 249 M248 250 C244 245 242 242 240 237"), stroke=ch["lash"], sw=2.8)
    s.path(f("M246 266 C250 270 254 272 258 273"), stroke=ch["lash"], sw=2, op=0.6)
    s.path(f("M250 272 C260 283 283 285 297 274"), stroke=ch["line"], sw=1.6, op=0.45)
    # crease
    s.path(f("M250 230 C260 219 284 216 299 229"), stroke=ch["shade"], sw=1.8, op=0.45)


def brow_shape(width_in=5.5, width_mid=5, width_out=2.2, lift=0, flat=0.0):
    """Outline of the left brow along the shared centre line (lift raises the arch, flat straightens it)."""
    p0, p1, p2, p3 = G.BROW
    p1 = (p1[0], p1[1] - lift + (p0[1] - p1[1]) * flat)
    p2 = (p2[0], p2[1] - lift + (p0[1] - 2 - p2[1]) * flat)
    pts = sample((p0, p1, p2, p3), 16)
    return ribbon(pts, taper(16, width_in, width_mid, width_out))


def draw_body(ch, prefix):
    s = Svg(prefix=prefix)
    skin_body = s.vgrad([(0, ch["skin"][1]), (0.5, ch["skin"][1]), (1, ch["skin"][2])], 420, 1570)
    line = ch["line"]

    # neck and torso with the legs
    s.path(G.body_outline(), fill=skin_body, stroke=line, sw=3)
    s.path("M296 380 C306 398 334 398 344 380 L344 410 C334 424 306 424 296 410 Z", fill=ch["shade"], op=0.45)
    # collarbones, navel, knees
    s.path("M266 492 C282 500 300 500 312 496 M374 492 C358 500 340 500 328 496", stroke=ch["shade"], sw=2.5, op=0.6)
    s.path("M318 770 C320 776 322 776 322 770", stroke=ch["shade"], sw=2.5, op=0.6)
    s.path("M268 1196 C276 1206 290 1206 298 1198 M372 1196 C364 1206 350 1206 342 1198", stroke=ch["shade"], sw=2.2, op=0.5)
    s.path("M289 1555 C294 1560 300 1560 304 1556 M351 1555 C346 1560 340 1560 336 1556", stroke=ch["shade"], sw=2, op=0.5)

    draw_base_look(s, ch)

    # arms and hands over the torso's edges
    for arm, creases in ((G.ARM_L, G.HAND_LINES_L), (G.ARM_R, G.HAND_LINES_R)):
        s.path(arm, fill=skin_body, stroke=line, sw=3)
        s.path(creases, stroke=ch["shade"], sw=2, op=0.7)
    s.path("M178 760 C184 768 192 770 198 766", stroke=ch["shade"], sw=2, op=0.5)
    s.path(mirror_d("M178 760 C184 768 192 770 198 766"), stroke=ch["shade"], sw=2, op=0.5)

    draw_head(s, ch)
    return s


def draw_base_look(s, ch):
    # a fitted tube top and shorts in the character's colours, so the figure is never bare
    top = ("M229 584 C262 572 296 578 320 586 C344 578 378 572 411 584 C406 610 406 630 406 646 "
           "C404 670 400 690 396 704 C362 716 278 716 244 704 C240 690 236 670 234 646 C234 630 234 610 229 584 Z")
    s.path(top, fill=s.vgrad(gstops(ch["top"]), 575, 715), stroke=ch["topline"], sw=3)
    s.path("M232 598 C262 588 296 592 320 600 C344 592 378 588 408 598", stroke=ch["trim"], sw=5, op=0.8)
    s.path("M248 690 C290 700 350 700 392 690", stroke=ch["topline"], sw=2, op=0.35)
    s.path("M262 620 C266 650 270 672 276 690", stroke="#FFFFFF", sw=6, op=0.25)
    detail = ch.get("detail")
    if detail == "dots":
        for k in range(9):
            s.circle(246 + k * 18.5, 612 + 4 * math.sin(k / 8 * math.pi), 2.6, fill="#FFFFFF", op=0.8)
    elif detail == "stars":
        for x, y in ((256, 640), (300, 668), (352, 640), (384, 676), (276, 690), (332, 690)):
            sparkle(s, x, y, 6, "#FFFFFF", 0.85)
    elif detail == "gem":
        s.path("M320 628 L330 642 L320 660 L310 642 Z", fill="#E8308C", stroke=ch["topline"], sw=2)
        s.path("M320 632 L324 642 L320 648 L316 642 Z", fill="#FFFFFF", op=0.5)
    elif detail == "stripe":
        s.path("M238 680 C290 692 350 692 402 680", stroke=ch["trim"], sw=6, op=0.9)
    # a small bow at the centre of the neckline
    s.path("M320 598 C308 586 296 590 298 600 C296 610 308 612 320 602 C332 612 344 610 342 600 "
           "C344 590 332 586 320 598 Z", fill=ch["trim"], stroke=ch["topline"], sw=2)
    s.circle(320, 600, 4.5, fill=ch["top"][1], stroke=ch["topline"], sw=1.5)

    shorts = ("M256 826 C296 834 344 834 384 826 C396 850 402 880 402 912 L404 986 "
              "C378 996 346 996 324 988 L320 962 L316 988 C294 996 262 996 236 986 L238 912 "
              "C238 880 244 850 256 826 Z")
    s.path(shorts, fill=s.vgrad(gstops(ch["shorts"]), 826, 996), stroke=ch["shortsline"], sw=3)
    s.path("M256 846 C296 854 344 854 384 846", stroke=ch["shortsline"], sw=2, op=0.4)
    s.path("M320 850 L320 940", stroke=ch["shortsline"], sw=2, op=0.35)
    s.path("M246 972 C268 980 294 980 314 974 M394 972 C372 980 346 980 326 974", stroke="#FFFFFF", sw=3, op=0.35)


def draw_head(s, ch):
    line = ch["line"]
    for (ex, ey), sign in ((G.EAR_L, 1), (G.EAR_R, -1)):
        s.ellipse(ex, ey, 16, 25, fill=ch["skin"][1], stroke=line, sw=3)
        s.path(f"M{fmt(ex + 4 * sign)} {ey - 12} C{fmt(ex - 4 * sign)} {ey - 4} {fmt(ex - 3 * sign)} {ey + 8} {fmt(ex + 3 * sign)} {ey + 14}",
               stroke=ch["shade"], sw=3, op=0.8)
    face = s.rad([(0, ch["skin"][0]), (0.62, ch["skin"][1]), (1, ch["skin"][2])], 320, 250, 172, 320, 214)
    s.path(G.FACE, fill=face, stroke=line, sw=3.2)
    # natural soft cheeks and a hint of colour on the lids
    for cx in (G.CHEEK_L[0], mx(G.CHEEK_L[0])):
        s.ellipse(cx, G.CHEEK_L[1], 30, 17, fill=s.rad([(0, ch["blush"], 0.32), (1, ch["blush"], 0)], cx, G.CHEEK_L[1], 30, sy=0.57))
    draw_eye(s, ch, True)
    draw_eye(s, ch, False)
    # faint base brows
    b = poly(brow_shape(3.2, 3.2, 1.6))
    s.path(b, fill=ch["brow"], op=0.55)
    s.path(mirror_d(b), fill=ch["brow"], op=0.55)
    # nose
    s.path("M324 288 C330 300 328 308 318 310", stroke=ch["shade"], sw=3, op=0.7)
    s.ellipse(316, 296, 3, 5, fill="#FFFFFF", op=0.35)
    # lips with a base tint
    s.path(G.LIPS, fill=ch["lip"], op=0.9)
    s.path(G.LIPS, stroke=shade(ch["lip"], 0.7), sw=1.6, op=0.6)
    s.path(G.LIP_LINE, stroke=shade(ch["lip"], 0.5), sw=2.2)
    s.path("M287 337 C289 339 291 341 293 342 M353 337 C351 339 349 341 347 342", stroke=ch["shade"], sw=2, op=0.7)
    s.path("M308 349 C314 353 326 353 332 349", stroke="#FFFFFF", sw=3, op=0.35)
