#!/usr/bin/python3
"""Checks that two labelled drawings hold the same label texts.

Same strings on the layer Qrv, at the same points within 1e-6, as multisets.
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
        found.append((text.dxf.text, round(point[0], 4), round(point[1], 4), point[0], point[1]))
    return sorted(found)


def main():
    a, b = labels(sys.argv[1]), labels(sys.argv[2])
    if len(a) != len(b):
        print("label counts differ: %d and %d" % (len(a), len(b)))
        return 1
    for x, y in zip(a, b):
        if x[0] != y[0] or abs(x[3] - y[3]) > TOLERANCE or abs(x[4] - y[4]) > TOLERANCE:
            print("labels differ: %r at (%.9f, %.9f) and %r at (%.9f, %.9f)" % (
                x[0], x[3], x[4], y[0], y[3], y[4]))
            return 1
    print("same %d labels" % len(a))
    return 0


if __name__ == "__main__":
    sys.exit(main())
