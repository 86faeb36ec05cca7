#!/usr/bin/python3
"""Writes a WOFF2 font out as a plain TrueType font, glyphs and tables unchanged.

Qt reads a WOFF2 font by decompressing it (Brotli) every time the font is added, which costs the
application's start-up several milliseconds per icon font; the build runs this once instead. It
needs python3-fonttools with python3-brotli.

    woff2_to_ttf.py FONT.woff2 OUTPUT.ttf
"""

import argparse
import os
import sys
import tempfile

from fontTools.ttLib import TTFont


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("font")
    parser.add_argument("output")
    args = parser.parse_args(argv)

    font = TTFont(args.font)
    if font.flavor != "woff2":
        print(f"{args.font}: not a WOFF2 font", file=sys.stderr)
        return 2
    font.flavor = None
    # Written beside the output and moved in place, so that a failed run leaves no partial file.
    directory = os.path.dirname(os.path.abspath(args.output))
    os.makedirs(directory, exist_ok=True)
    handle, temporary = tempfile.mkstemp(dir=directory, suffix=".ttf")
    os.close(handle)
    try:
        font.save(temporary)
        os.chmod(temporary, 0o644)
        os.replace(temporary, args.output)
    except BaseException:
        os.unlink(temporary)
        raise
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
