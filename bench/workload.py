#!/usr/bin/python3
"""Writes a survey-like workload drawing (AC1015) of N straight segments.

The segments come as LINE entities and lightweight polylines of ten vertices
(nine segments each), in random directions and lengths, some of them shorter
than the line table's default limit of 9 m.  The same seed gives the same
drawing, so runs can be compared.

With --closed the polylines are closed (their closing sides are not
labelled, so N still counts the labelled segments), for lot closure.

With --whole-degrees it also holds, after the N segments, one line at every
whole degree of bearing, long and short: bearings that round to a whole
degree are where a peer's decimal arithmetic is most easily wrong.

usage: workload.py N OUT.dxf [--seed S] [--closed] [--whole-degrees]
"""
import argparse
import io
import math
import random
import sys

import ezdxf


def template():
    """An empty R2000 drawing as ezdxf writes it, split around ENTITIES."""
    doc = ezdxf.new("R2000")
    doc.layers.add("PLAN")
    stream = io.StringIO()
    doc.write(stream)
    text = stream.getvalue()
    marker = "\n  0\nSECTION\n  2\nENTITIES\n"
    at = text.index(marker) + len(marker)
    owner = doc.block_records.get("*Model_Space").dxf.handle
    seed = int(doc.header["$HANDSEED"], 16)
    return text[:at], text[at:], owner, seed


def random_walk(rng, count, start):
    x, y = start
    points = [(x, y)]
    for _ in range(count):
        length = rng.uniform(2.0, 9.0) if rng.random() < 0.2 else rng.uniform(9.0, 120.0)
        angle = rng.uniform(0.0, 2.0 * math.pi)
        x += length * math.cos(angle)
        y += length * math.sin(angle)
        points.append((x, y))
    return points


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("segments", type=int)
    parser.add_argument("out")
    parser.add_argument("--seed", type=int, default=20261218)
    parser.add_argument("--closed", action="store_true")
    parser.add_argument("--whole-degrees", action="store_true")
    args = parser.parse_args()

    head, tail, owner, handle = template()
    rng = random.Random(args.seed)
    out = []
    emit = out.append
    left = args.segments
    while left > 0:
        start = (rng.uniform(100000.0, 200000.0), rng.uniform(300000.0, 400000.0))
        if left >= 9 and rng.random() < 0.5:
            points = random_walk(rng, 9, start)
            emit("  0\nLWPOLYLINE\n  5\n%X\n330\n%s\n100\nAcDbEntity\n  8\nPLAN\n100\nAcDbPolyline\n"
                 " 90\n10\n 70\n%d\n 43\n0.0\n" % (handle, owner, 1 if args.closed else 0))
            for x, y in points:
                emit(" 10\n%.4f\n 20\n%.4f\n" % (x, y))
            left -= 9
        else:
            (x1, y1), (x2, y2) = random_walk(rng, 1, start)
            emit("  0\nLINE\n  5\n%X\n330\n%s\n100\nAcDbEntity\n  8\nPLAN\n100\nAcDbLine\n"
                 " 10\n%.4f\n 20\n%.4f\n 30\n0.0\n 11\n%.4f\n 21\n%.4f\n 31\n0.0\n"
                 % (handle, owner, x1, y1, x2, y2))
            left -= 1
        handle += 1
    if args.whole_degrees:
        # Near the origin and in full precision, and turned with the plug-in's
        # own value of pi, so that the bearings come out whole to ten places.
        survey_pi = 3.1415926535
        for degrees in range(360):
            for length in (8.0, 40.0):
                x1, y1 = degrees * 100.0, length * 2.0
                radians = degrees / 180.0 * survey_pi
                x2, y2 = x1 + length * math.sin(radians), y1 + length * math.cos(radians)
                emit("  0\nLINE\n  5\n%X\n330\n%s\n100\nAcDbEntity\n  8\nPLAN\n100\nAcDbLine\n"
                     " 10\n%r\n 20\n%r\n 30\n0.0\n 11\n%r\n 21\n%r\n 31\n0.0\n"
                     % (handle, owner, x1, y1, x2, y2))
                handle += 1

    lines = head.split("\n")
    for i, line in enumerate(lines):
        if line == "$HANDSEED":
            lines[i + 2] = "%X" % (handle + 1)
            break
    with open(args.out, "w", newline="\n") as f:
        f.write("\n".join(lines))
        f.write("".join(out))
        f.write(tail)
    return 0


if __name__ == "__main__":
    sys.exit(main())
