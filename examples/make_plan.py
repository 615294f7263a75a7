#!/usr/bin/python3
"""Writes examples/plan.dxf: a small subdivision plan to label.

Four lots on the north side of a road, drawn the way survey plans usually
arrive: lots as closed lightweight polylines (one with a curved rear
boundary), one lot as an open traverse closed by a separate line, the block
across the road drafted with single lines, a corner truncation and a
drainage easement short enough for the line table, an older 2D polyline for
the easement, a road centre line, survey marks and lot numbers.  The label
settings travel with the plan, stored the way the labelling module stores
them, so it is labelled at its own scale with the line table beside it.
Coordinates are in metres on a grid about E 512340, N 331870, the lots set
out along the road's bearing rather than square to the grid.

Run with Debian's python (it has ezdxf):  /usr/bin/python3 examples/make_plan.py
"""
import math
import pathlib

import ezdxf

ORIGIN = (512340.0, 331870.0)
ROAD_BEARING_DEG = 81.5          # the frontage runs a little north of east
TURN = math.radians(90.0 - ROAD_BEARING_DEG)


def grid(x, y):
    """Local plan metres (x along the frontage, y back from it) to grid,
    rounded to the millimetre as surveyed coordinates are."""
    c, s = math.cos(TURN), math.sin(TURN)
    return (round(ORIGIN[0] + x * c - y * s, 3), round(ORIGIN[1] + x * s + y * c, 3))


def build():
    # Fixed dates and GUIDs, so that running the script again gives the same file.
    ezdxf.options.write_fixed_meta_data_for_testing = True
    doc = ezdxf.new("R2000")
    doc.header["$INSUNITS"] = 6  # metres
    # A survey plan measures angles as bearings: surveyor's units, zero at
    # north, clockwise.  The host's TEXT command reads the line table's
    # rotations in these angles.
    doc.header["$AUNITS"] = 4
    doc.header["$ANGBASE"] = 90.0
    doc.header["$ANGDIR"] = 1
    for name, colour in (("LOT", 7), ("ROAD", 1), ("ROAD_CL", 6), ("EASEMENT", 3),
                         ("MARKS", 2), ("LOTNO", 4)):
        doc.layers.add(name, color=colour)
    msp = doc.modelspace()
    lot = {"layer": "LOT"}

    # Lot 101, the corner lot: its front left corner is cut off by a
    # truncation of 4 m by 4 m (5.657 m, a line-table segment).
    msp.add_lwpolyline([grid(0, 14), grid(4, 10), grid(22, 10), grid(22, 42), grid(0, 42)],
                       close=True, dxfattribs=lot)
    # Lot 102: a plain rectangle.
    msp.add_lwpolyline([grid(22, 10), grid(42, 10), grid(42, 42), grid(22, 42)],
                       close=True, dxfattribs=lot)
    # Lot 103: the rear boundary follows a creek bank, one arc segment
    # (bulge 0.15, about 17 degrees of arc) between two straight ones.
    msp.add_lwpolyline([(*grid(42, 10), 0.0), (*grid(64, 10), 0.0), (*grid(64, 44), 0.15),
                        (*grid(42, 42), 0.0)],
                       format="xyb", close=True, dxfattribs=lot)
    # Lot 104: the side and rear boundaries as one open traverse; the
    # frontage is a separate line, as when it was surveyed on another day.
    msp.add_lwpolyline([grid(64, 10), grid(64, 44), grid(86, 45), grid(86, 10)], dxfattribs=lot)
    msp.add_line(grid(86, 10), grid(64, 10), dxfattribs=lot)

    # The truncation at the next street corner, and the road frontage of the
    # corner lot drawn as lines.
    msp.add_line(grid(-20, 10), grid(0, 10), dxfattribs={"layer": "ROAD"})
    msp.add_line(grid(0, 10), grid(0, 14), dxfattribs={"layer": "ROAD"})

    # A drainage easement 3 m wide across the rear of lots 102 and 103, an
    # older-style 2D polyline; its ends are short (3 m) segments.
    msp.add_polyline2d([grid(22, 39), grid(42, 39), grid(42, 42), grid(22, 42)],
                       dxfattribs={"layer": "EASEMENT"})

    # Road centre line: the road bends away to the south-east past lot 104.
    msp.add_lwpolyline([grid(-20, 0), grid(70, 0), grid(110, -6.5), grid(150, -21)],
                       dxfattribs={"layer": "ROAD_CL"})

    # The block south of the road, from an older plan that was drafted with
    # single lines: frontage, rear boundary and the side boundaries of lots
    # 201 to 204.
    south = {"layer": "LOT"}
    msp.add_line(grid(-20, -10), grid(70, -10), dxfattribs=south)
    msp.add_line(grid(-20, -40), grid(70, -40), dxfattribs=south)
    for x in (-20, 3, 26, 48, 70):
        msp.add_line(grid(x, -10), grid(x, -40), dxfattribs=south)

    # Survey marks (pegs) at the lot corners on the frontage; circles are
    # not labelled.
    for x in (4, 22, 42, 64, 86):
        msp.add_circle(grid(x, 10), 0.25, dxfattribs={"layer": "MARKS"})

    lots = ((101, 11, 26), (102, 32, 26), (103, 53, 26), (104, 75, 26),
            (201, -8.5, -25), (202, 14.5, -25), (203, 37, -25), (204, 59, -25))
    for number, x, y in lots:
        msp.add_text(f"LOT {number}", dxfattribs={
            "layer": "LOTNO", "height": 1.8,
            "rotation": 90.0 - ROAD_BEARING_DEG}).set_placement(
                grid(x, y), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
    store_label_settings(doc)
    return doc


# The label settings that travel with the plan, as the labelling module
# stores them: a 1:500 plan, 1.8 mm text, whole metres to 3 decimals, seconds
# rounded to tens, and a line table for lines under 9 m beside lot 104.
LABEL_SETTINGS = "500.000,1.800,1.000,METER,0.500,3,1,0,1.983,1,512430.000,331935.000,1,9,0,"


def store_label_settings(doc):
    doc.appids.add("LABEL_QRV")
    # The marker layer names the label layer; the label layer carries the settings.
    doc.layers.add("Velmora_temp").set_xdata("LABEL_QRV", [(1000, "Qrv")])
    doc.layers.add("Qrv", color=5).set_xdata("LABEL_QRV", [(1000, LABEL_SETTINGS)])


if __name__ == "__main__":
    out = pathlib.Path(__file__).resolve().parent / "plan.dxf"
    build().saveas(out)
    print(out)
