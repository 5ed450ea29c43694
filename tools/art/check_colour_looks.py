#!/usr/bin/env python3
"""Checks the colour looks on screenshots of a board with wet and dry pieces.

    python3 tools/art/check_colour_looks.py OUT_DIR NAME=SHOT.png[@WET_X,WET_Y@DRY_X,DRY_Y] ...

For every screenshot it writes the picture as people with protanopia, deuteranopia and tritanopia see
it (Machado, Oliveira and Fernandes 2009, full severity, applied in linear RGB by ImageMagick) beside
the original, and prints the WCAG contrast ratio between a wet and a dry piece's face in each. The
sample points default to the top-left and the bottom-left piece of a 540 x 960 Hard board whose upper
rows are wet.
"""

import os
import subprocess
import sys

SIMULATIONS = {
    "protanopia": "0.152286 1.052583 -0.204868 0.114503 0.786281 0.099216 -0.003882 -0.048116 1.051998",
    "deuteranopia": "0.367322 0.860646 -0.227968 0.280085 0.672501 0.047413 -0.011820 0.042940 0.968881",
    "tritanopia": "1.255528 -0.076749 -0.178779 -0.078411 0.930809 0.147602 0.004733 0.691367 0.303900",
}


def simulate(source, target, matrix):
    subprocess.run(["convert", source, "-colorspace", "RGB", "-color-matrix", matrix, "-colorspace", "sRGB", target], check=True)


def pixel(image, point):
    x, y = point
    channels = ",".join(f"%[fx:int(255*p{{{x},{y}}}.{c}+0.5)]" for c in "rgb")
    text = subprocess.run(["convert", image, "-format", channels, "info:"], check=True, capture_output=True, text=True).stdout
    return tuple(int(v) for v in text.split(","))


def luminance(rgb):
    def linear(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for spec in sys.argv[2:]:
        name, _, rest = spec.partition("=")
        parts = rest.split("@")
        shot = parts[0]
        wet = tuple(int(v) for v in parts[1].split(",")) if len(parts) > 1 else (46, 186)
        dry = tuple(int(v) for v in parts[2].split(",")) if len(parts) > 2 else (46, 710)
        row = [shot]
        print(f"{name}:")
        print(f"  {'normal vision':14} wet {pixel(shot, wet)} dry {pixel(shot, dry)} contrast {contrast(pixel(shot, wet), pixel(shot, dry)):.2f} : 1")
        for kind, matrix in SIMULATIONS.items():
            target = os.path.join(out_dir, f"{name}-{kind}.png")
            simulate(shot, target, matrix)
            row.append(target)
            w, d = pixel(target, wet), pixel(target, dry)
            print(f"  {kind:14} wet {w} dry {d} contrast {contrast(w, d):.2f} : 1")
        subprocess.run(["convert", *row, "+append", "-resize", "50%", os.path.join(out_dir, f"{name}-simulations.png")], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
