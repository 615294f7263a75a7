#!/usr/bin/python3
"""Edits a labelled copy of the example plan the way plans are edited after
labelling, without touching the labels: lot 104's rear corner is moved 0.6 m
north after a resurvey, the frontage of the corner lot west of the
truncation is deleted, and a new boundary line splits lot 201.  `qrv audit`
then finds what no longer tells the truth.

usage: /usr/bin/python3 examples/edit_plan.py LABELLED.dxf EDITED.dxf
"""
import sys

import ezdxf

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from make_plan import grid  # noqa: E402


def main():
    doc = ezdxf.readfile(sys.argv[1])
    msp = doc.modelspace()
    rear = grid(86, 45)
    for polyline in msp.query("LWPOLYLINE"):
        points = polyline.get_points("xyb")
        if any((round(x, 3), round(y, 3)) == rear for x, y, _ in points):
            moved = grid(86, 45.6)
            polyline.set_points([(moved[0], moved[1], b) if (round(x, 3), round(y, 3)) == rear else (x, y, b)
                                 for x, y, b in points], format="xyb")
    for line in msp.query("LINE"):
        if (round(line.dxf.start[0], 3), round(line.dxf.start[1], 3)) == grid(-20, 10):
            msp.delete_entity(line)
    msp.add_line(grid(-8.5, -10), grid(-8.5, -40), dxfattribs={"layer": "LOT"})
    doc.saveas(sys.argv[2])


if __name__ == "__main__":
    main()
