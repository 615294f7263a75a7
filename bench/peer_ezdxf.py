#!/usr/bin/python3
"""The job a surveyor would otherwise script: label every segment with ezdxf.

Reads the drawing, computes for every straight segment of its lines and
lightweight polylines the same bearing and distance texts that `qrv label`
writes with the default settings (scale 1000, text height 1.3, width factor
1, gap 0.5, 3 decimals, seconds rounded to tens, automatic arrangement, no
line table), adds the same middle-justified TEXT entities on the layer
"Qrv", and saves.  It is the honest peer of the benchmark: the arithmetic is
the same, step for step, so the two outputs can be compared text by text.

usage: peer_ezdxf.py IN.dxf OUT.dxf
"""
import math
import sys
from decimal import Decimal, ROUND_HALF_UP

import ezdxf

SURVEY_PI = 3.1415926535
TXT_H = 1.3
TXTWIDTH = 1.0
SPACING = 0.5
DECIMALS = 3
ROUND_TENS = True
LAYER = "Qrv"


def rtos(value, places):
    """Decimal text with exactly `places` places, half away from zero."""
    quantum = Decimal(1).scaleb(-places)
    # Fixed notation: str() writes small values as 0E-10 or 2.06E-8, whose
    # text before the point is no count of whole minutes.
    text = format(Decimal(value).quantize(quantum, rounding=ROUND_HALF_UP), "f")
    if text.startswith("-") and Decimal(text) == 0:
        text = text[1:]
    return text


def seg_bearing(a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    if dy > 0 and dx > 0:
        r = math.atan(dx / dy) / SURVEY_PI * 180 + 360
    elif dy < 0 and dx > 0:
        r = math.atan(dx / dy) / SURVEY_PI * 180 + 180
    elif dy < 0 and dx < 0:
        r = math.atan(dx / dy) / SURVEY_PI * 180 + 180
    elif dy == 0 and dx < 0:
        r = 270.0
    elif dy == 0 and dx > 0:
        r = 90.0
    elif dx == 0 and dy > 0:
        r = 0.0
    elif dx == 0 and dy < 0:
        r = 180.0
    elif dx == 0 and dy == 0:
        r = 0.0
    else:
        r = math.atan(dx / dy) / SURVEY_PI * 180 + 360
    if r >= 360:
        r -= 360
    if r < 0:
        r += 360
    return r


def polar_point(bearing, distance, origin):
    rad = bearing / 180 * SURVEY_PI
    return (origin[0] + distance * math.sin(rad), origin[1] + distance * math.cos(rad))


def format_dms(bearing):
    w = rtos(bearing, 10)
    if float(w) == 360:
        bearing = 0.0
        w = rtos(bearing, 10)
    b = float(w)
    if b in (0.0, 90.0, 180.0, 270.0):
        return str(int(b)), "00", "00"
    degrees = w.split(".")[0]
    d = int(degrees)
    m = (b - d) * 60
    minutes = rtos(m, 10).split(".")[0]
    mm = int(minutes)
    s = abs(m - mm) * 60
    seconds = rtos(s, 0)
    ss = int(seconds)
    if ROUND_TENS:
        if ss >= 55:
            ss = 60
        else:
            seconds = "%02d" % ((ss + 5) // 10 * 10)
    if ss >= 60:
        seconds = "00"
        mm += 1
        minutes = str(mm)
        if mm >= 60:
            minutes = "00"
            d += 1
            degrees = "0" if d == 360 else str(d)
    if len(minutes) == 1:
        minutes = "0" + minutes
    if len(seconds) == 1:
        seconds = "0" + seconds
    return degrees, minutes, seconds


def upper_direction(b4):
    if b4 == 0:
        u = 270.0
    elif b4 in (90, 270):
        u = 0.0
    elif b4 < 90:
        u = b4 + 270
    elif b4 < 180:
        u = b4 - 90
    elif b4 < 270:
        u = b4 + 90
    else:
        u = b4 - 270
    return u % 360


def add_text(msp, text, point, rotation):
    r = 90 - rotation
    if r < 0:
        r += 360
    radians = r / 180 * SURVEY_PI
    msp.add_text(text, dxfattribs={
        "layer": LAYER, "height": TXT_H, "width": TXTWIDTH, "rotation": math.degrees(radians),
        "halign": 4, "insert": (point[0], point[1]), "align_point": (point[0], point[1]),
        "style": "Standard"})


def label_segment(msp, p1, p2):
    a = (p1[0], p1[1])
    length = math.hypot(p2[0] - a[0], p2[1] - a[1])
    distance = rtos(length, DECIMALS)
    d, m, s = format_dms(seg_bearing(a, (p2[0], p2[1])))
    bearing = "%s%%%%d%s'%s\"" % (d, m, s)
    b = polar_point(int(d) + int(m) / 60 + int(s) / 3600, length, a)

    limit = ((TXT_H * 30) / 1.6) * TXTWIDTH
    b4 = float(rtos(seg_bearing(a, b), 4))
    if b4 in (360.0, 180.0):
        b4 = 0.0
    u = upper_direction(b4)
    offset = TXT_H / 2 + SPACING
    mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    first = polar_point(u, offset, mid)
    second = polar_point((u + 180) % 360, offset, mid)
    rotation = b4 - 180 if b4 > 180.00001 else b4
    if b4 > 180:
        first, second = second, first
    if length >= limit:
        add_text(msp, bearing + " " + distance, first, rotation)
    else:
        add_text(msp, bearing, first, rotation)
        add_text(msp, distance, second, rotation)


def main():
    source, target = sys.argv[1], sys.argv[2]
    doc = ezdxf.readfile(source)
    msp = doc.modelspace()
    if LAYER not in doc.layers:
        doc.layers.add(LAYER)
    segments = []
    for entity in msp:
        kind = entity.dxftype()
        if kind == "LINE":
            segments.append((entity.dxf.start, entity.dxf.end))
        elif kind == "LWPOLYLINE":
            points = list(entity.get_points("xy"))
            segments.extend(zip(points, points[1:]))
    for p1, p2 in segments:
        label_segment(msp, p1, p2)
    doc.saveas(target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
