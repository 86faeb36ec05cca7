#!/usr/bin/python3
"""Writes a copy of a TrueType font whose digits are its tabular ones, under a family of its own.

Qt before 6.7 cannot switch on the OpenType "tnum" feature. The copy needs no feature: its
character map sends every character that "tnum" substitutes (the digits, and whatever else the
font's feature covers) straight to the tabular glyph, and its names say "<family> Tabular"
("Plus Jakarta Sans Tabular", PostScript "PlusJakartaSansTabular-Bold"), so that it is installed
beside the original rather than in its place. The build runs it; it needs python3-fonttools.

    make_tabular_font.py --list FONT...    # prints, one a line, the fonts that have "tnum"
    make_tabular_font.py FONT OUTPUT       # writes the tabular copy of FONT to OUTPUT

A FONT without a "tnum" substitution for any character of its map makes the second form exit
with status 2, writing nothing.
"""

import argparse
import os
import sys
import tempfile

from fontTools.ttLib import TTFont

FEATURE = "tnum"
SUFFIX = "Tabular"
# Name records that carry the family: family, full name, typographic family, compatible full
# name, WWS family.
FAMILY_NAME_IDS = {1, 4, 16, 18, 21}
# Name records that carry the PostScript family: unique ID, PostScript name, variations prefix.
POSTSCRIPT_NAME_IDS = {3, 6, 25}


def _single_substitutions(lookup):
    """The glyph-to-glyph mapping of a single-substitution lookup (plain or in extensions)."""
    mapping = {}
    for subtable in lookup.SubTable:
        if lookup.LookupType == 7:
            if subtable.ExtensionLookupType != 1:
                continue
            subtable = subtable.ExtSubTable
        elif lookup.LookupType != 1:
            continue
        for source, target in subtable.mapping.items():
            mapping.setdefault(source, target)
    return mapping


def _feature_order(gsub):
    """The indices of the "tnum" feature records, the default scripts' first."""
    records = gsub.FeatureList.FeatureRecord if gsub.FeatureList else []
    tnum = [i for i, record in enumerate(records) if record.FeatureTag == FEATURE]
    preferred = []
    scripts = {r.ScriptTag: r.Script for r in gsub.ScriptList.ScriptRecord} if gsub.ScriptList else {}
    for tag in ("DFLT", "latn"):
        script = scripts.get(tag)
        if script is not None and script.DefaultLangSys is not None:
            preferred += [i for i in script.DefaultLangSys.FeatureIndex if i in tnum and i not in preferred]
    return preferred + [i for i in tnum if i not in preferred]


def tabular_substitutions(font):
    """What "tnum" turns each glyph into, from its single substitutions; empty without it."""
    if "GSUB" not in font:
        return {}
    gsub = font["GSUB"].table
    if not gsub.LookupList:
        return {}
    mapping = {}
    for index in _feature_order(gsub):
        feature = gsub.FeatureList.FeatureRecord[index].Feature
        for lookup_index in feature.LookupListIndex:
            for source, target in _single_substitutions(gsub.LookupList.Lookup[lookup_index]).items():
                mapping.setdefault(source, target)
    return mapping


def remap_characters(font, substitutions):
    """Points every character map entry whose glyph "tnum" substitutes at the substitute.

    Answers the number of characters of the best Unicode map that changed."""
    best = font.getBestCmap() or {}
    changed = sum(1 for glyph in best.values() if glyph in substitutions)
    for table in font["cmap"].tables:
        for code, glyph in list(table.cmap.items()):
            if glyph in substitutions:
                table.cmap[code] = substitutions[glyph]
    return changed


def _english_name(name_table, name_id):
    record = name_table.getName(name_id, 3, 1, 0x409) or name_table.getName(name_id, 1, 0, 0)
    return record.toUnicode() if record else None


def rename(font):
    """Gives the font the family "<family> Tabular" in every name that carries the family.

    Answers the new typographic family."""
    names = font["name"]
    family = _english_name(names, 16) or _english_name(names, 1)
    postscript = _english_name(names, 6)
    if not family or not postscript:
        raise ValueError("the font has no family or PostScript name")
    new_family = f"{family} {SUFFIX}"
    postscript_family = postscript.split("-", 1)[0]
    new_postscript_family = postscript_family + SUFFIX
    for record in names.names:
        text = record.toUnicode()
        if record.nameID in FAMILY_NAME_IDS and family in text:
            record.string = text.replace(family, new_family, 1)
        elif record.nameID in POSTSCRIPT_NAME_IDS and postscript_family in text:
            record.string = text.replace(postscript_family, new_postscript_family, 1)
    return new_family


def make_tabular(source, output):
    font = TTFont(source, recalcTimestamp=False)
    substitutions = tabular_substitutions(font)
    if not substitutions or remap_characters(font, substitutions) == 0:
        print(f"{source}: no '{FEATURE}' substitution for a mapped character", file=sys.stderr)
        return 2
    rename(font)
    # Written beside the output and moved into place, so that an interrupted build leaves none.
    directory = os.path.dirname(os.path.abspath(output))
    os.makedirs(directory, exist_ok=True)
    handle, temporary = tempfile.mkstemp(dir=directory, suffix=".ttf")
    os.close(handle)
    try:
        font.save(temporary)
        os.replace(temporary, output)
    except BaseException:
        os.unlink(temporary)
        raise
    return 0


def has_tabular(path):
    font = TTFont(path, lazy=True)
    substitutions = tabular_substitutions(font)
    return any(glyph in substitutions for glyph in (font.getBestCmap() or {}).values())


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n", 1)[0])
    parser.add_argument("--list", action="store_true", help="print the fonts that have tabular figures")
    parser.add_argument("fonts", nargs="+", metavar="FONT")
    args = parser.parse_args(argv)
    if args.list:
        for path in args.fonts:
            if has_tabular(path):
                print(path)
        return 0
    if len(args.fonts) != 2:
        parser.error("give one FONT and the OUTPUT")
    return make_tabular(*args.fonts)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
