#!/usr/bin/python3
"""Checks that two labelled drawings hold the same label texts.

Same strings on the layer Qrv, at the same points within 1e-6, with the same
rotation (within 1e-6 degrees), height, justification and style, as
multisets.
usage: compare_texts.py A.dxf B.dxf
"""
import sys

import ezdxf

TOLERANCE = 1e-6


def labels(path):
    doc = ezdxf.readfile(path)
    found = []
    for text in doc.modelspace().query('TEXT[layer=="Qrv"]'):
        point = text.dxf.align_point if text.dxf.hasattr("align_point") else text.dxf.insert
        look = (text.dxf.get("height", 0.0), text.dxf.get("halign", 0), text.dxf.get("valign", 0),
                text.dxf.get("style", "Standard"))
        found.append((text.dxf.text, round(point[0], 4), round(point[1], 4), point[0], point[1],
                      text.dxf.get("rotation", 0.0) % 360.0, look))
    return sorted(found)


def describe(label):
    return "%r at (%.9f, %.9f) turned %.9f, height/justification/style %r" % (
        label[0], label[3], label[4], label[5], label[6])


def same(x, y):
    turn = abs(x[5] - y[5])
    return (x[0] == y[0] and abs(x[3] - y[3]) <= TOLERANCE and abs(x[4] - y[4]) <= TOLERANCE
            and min(turn, 360.0 - turn) <= TOLERANCE and x[6] == y[6])


def main():
    a, b = labels(sys.argv[1]), labels(sys.argv[2])
    if len(a) != len(b):
        print("label counts differ: %d and %d" % (len(a), len(b)))
        return 1
    for x, y in zip(a, b):
        if not same(x, y):
            print("labels differ: %s and %s" % (describe(x), describe(y)))
            return 1
    print("same %d labels" % len(a))
    return 0


if __name__ == "__main__":
    sys.exit(main())
