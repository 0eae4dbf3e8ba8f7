#!/usr/bin/env python3
"""Turns Natural Earth's 1:110m land polygons, as the npm package world-atlas carries
them (land-110m.json, TopoJSON), into data/land-110m.txt, which the build embeds.

    npm pack world-atlas@2.0.2 && tar xzf world-atlas-2.0.2.tgz
    tools/make_land_data.py package/land-110m.json > data/land-110m.txt

The output is one ring a line: the ring's points as "longitude,latitude" in decimal
degrees to two places (about a kilometre, far below what a 1:110m outline resolves),
separated by blanks, the last point equal to the first. A line "polygon" starts each
polygon; its first ring is the outline, any further ring a hole in it. Lines starting
with "#" are comments.
"""

import json
import sys


def decoded_arcs(topology):
    """Every arc's points in degrees, undoing the quantisation and the delta coding."""
    scale = topology["transform"]["scale"]
    translate = topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x += dx
            y += dy
            points.append((x * scale[0] + translate[0], y * scale[1] + translate[1]))
        arcs.append(points)
    return arcs


def ring_points(arcs, indices):
    """A ring from its arcs: a negative index ~i is arc i reversed; consecutive arcs share
    their joining point, which is kept once."""
    points = []
    for index in indices:
        arc = arcs[index] if index >= 0 else list(reversed(arcs[~index]))
        points.extend(arc if not points else arc[1:])
    return points


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_land_data.py land-110m.json")
    with open(sys.argv[1], encoding="utf-8") as source:
        topology = json.load(source)
    arcs = decoded_arcs(topology)
    out = sys.stdout
    out.write("# Natural Earth 1:110m land polygons (version 4.1.0), public domain,\n")
    out.write("# from the npm package world-atlas 2.0.2 (land-110m.json), made by\n")
    out.write("# tools/make_land_data.py. See data/README.md.\n")
    for geometry in topology["objects"]["land"]["geometries"]:
        polygons = geometry["arcs"] if geometry["type"] == "MultiPolygon" else [geometry["arcs"]]
        for polygon in polygons:
            out.write("polygon\n")
            for ring in polygon:
                points = ring_points(arcs, ring)
                if points[0] != points[-1]:
                    points.append(points[0])
                out.write(" ".join(f"{lon:.2f},{lat:.2f}" for lon, lat in points))
                out.write("\n")


if __name__ == "__main__":
    main()
