"""The one body every picture is drawn on (640 x 1600, y down). Items take their shapes from here,
so a curve changed once moves every picture that sits on it."""

from svglib import mirror_d, mx, sample, clip_convex, circle_pts

HEAD_C = (320, 250)
FACE = ("M320 115 C383 115 430 157 430 234 C430 298 408 338 373 364 C354 379 337 386 320 386 "
        "C303 386 286 379 267 364 C232 338 210 298 210 234 C210 157 257 115 320 115 Z")
EAR_L = (209, 262)            # ear centre, viewer's left
EAR_R = (mx(209), 262)
EARLOBE_L = (206, 290)        # where an earring hangs from
EARLOBE_R = (mx(206), 290)

# Eyes (viewer's left; the right one is the mirror image about x = 320).
EYE_C = (275, 257)
EYE_OUT = (243, 263)
EYE_IN = (304, 259)
UPPER_LID = (EYE_OUT, (246, 231), (292, 221), EYE_IN)
LOWER_LID = (EYE_IN, (300, 281), (255, 289), EYE_OUT)
IRIS_C = (277, 258)
IRIS_R = 19.5


def eye_polygon():
    return sample(UPPER_LID, 14)[:-1] + sample(LOWER_LID, 14)[:-1]


def iris_polygon(r=IRIS_R, cx=IRIS_C[0], cy=IRIS_C[1]):
    return clip_convex(circle_pts(cx, cy, r, 44), eye_polygon())


def eye_opening_d():
    (a, b, c, d), (e, f, g, h) = UPPER_LID, LOWER_LID
    return (f"M{a[0]} {a[1]} C{b[0]} {b[1]} {c[0]} {c[1]} {d[0]} {d[1]} "
            f"C{f[0]} {f[1]} {g[0]} {g[1]} {h[0]} {h[1]} Z")


# Brows: the centre line of the left brow, from the inner end outwards.
BROW = ((300, 214), (286, 203), (262, 199), (243, 209))

NOSE_TIP = (322, 303)
LIPS_C = (320, 345)
# Closed smiling lips: upper and lower lip as one outline, and the line where they meet.
LIPS = ("M291 338 C298 336 305 332 312 332 C315 332 318 334 320 335 C322 334 325 332 328 332 "
        "C335 332 342 336 349 338 C343 352 333 358 320 358 C307 358 297 352 291 338 Z")
LIP_LINE = "M291 338 C300 344 310 347 320 347 C330 347 340 344 349 338"
CHEEK_L = (263, 306)

# Neck and torso (left half; the right half is its mirror image).
NECK_X = 296                  # left edge of the neck
SHOULDER_Y = 470
WAIST_Y, HIPS_Y, KNEE_Y, FEET_Y = 800, 900, 1200, 1570
HAND_L = (142, 1022)
HAND_R = (mx(142), 1022)

_LEFT_OUTLINE = [
    "M296 360", "L296 440",
    "C292 462 252 466 224 477",                    # trapezius down to the shoulder
    "C206 486 204 520 212 556",                    # shoulder, under the arm
    "C222 590 232 610 234 640",                    # ribs
    "C236 680 254 740 262 800",                    # waist
    "C264 836 238 870 238 910",                    # hip
    "C235 980 244 1080 255 1170",                  # outer thigh
    "C262 1200 262 1220 258 1260",                 # knee
    "C246 1300 252 1350 263 1400",                 # calf
    "C272 1440 278 1470 280 1490",                 # ankle
    "C277 1518 271 1548 276 1561",                 # foot, outer edge
    "C281 1572 301 1574 308 1565",                 # toes
    "C313 1553 305 1520 304 1490",                 # foot, inner edge
    "C304 1446 316 1390 315 1330",                 # inner calf
    "C310 1282 304 1240 306 1200",                 # inner knee
    "C308 1140 316 1070 317 1020",                 # inner thigh
    "C318 1008 319 1002 320 1000",
]


def body_outline():
    left = " ".join(_LEFT_OUTLINE)
    right_segments = []
    # Walk the left outline backwards, mirrored, to come back up the right side.
    pts = []
    for seg in _LEFT_OUTLINE:
        nums = [float(v) for v in seg[1:].split()]
        pts.append((seg[0], [(nums[i], nums[i + 1]) for i in range(0, len(nums), 2)]))
    # Reverse each cubic: end points become start points.
    ends = [p[1][-1] for p in pts]
    for i in range(len(pts) - 1, 0, -1):
        cmd, ps = pts[i]
        start = ends[i - 1]
        if cmd == "C":
            c1, c2 = ps[0], ps[1]
            right_segments.append(f"C{mx(c2[0]):g} {c2[1]:g} {mx(c1[0]):g} {c1[1]:g} {mx(start[0]):g} {start[1]:g}")
        else:
            right_segments.append(f"L{mx(start[0]):g} {start[1]:g}")
    return left + " " + " ".join(right_segments) + " Z"


# The left arm (viewer's left); hanging a little away from the body.
ARM_L = ("M228 474 C194 476 176 504 176 540 C174 620 168 700 163 770 C156 850 146 930 136 992 "
         "C126 998 123 1022 127 1042 C130 1058 146 1062 153 1050 C157 1043 158 1034 157 1028 "   # the hand
         "C163 1026 167 1014 163 1004 C161 999 162 997 162 996 "
         "C174 930 194 850 203 772 C211 700 218 640 233 588 C239 548 243 500 228 474 Z")
# creases of the fingers and thumb, drawn over the hand
HAND_LINES_L = "M131 1040 C134 1048 138 1052 143 1053 M139 1034 C142 1042 146 1046 151 1046 M157 1028 C152 1024 150 1018 151 1010"
WRIST_L = (149, 986)

ARM_R = mirror_d(ARM_L)
HAND_LINES_R = mirror_d(HAND_LINES_L)

# The side of the torso that dresses follow under the arm (left half, from the armpit down to the hip).
TORSO_SIDE_L = [(232, 580), (234, 640), (246, 720), (262, 800), (244, 870), (238, 910)]
