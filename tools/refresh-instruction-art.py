#!/usr/bin/env python3
"""Copies the sprite sheet's drawings into the instruction pages again.

    tools/refresh-instruction-art.py

Each instruction page (assets/art/pictures/instruction_*.svg) draws some of the game's own
sprites: a group whose first line is the comment "atlas/NAME.svg as the game draws it"
holds that SVG's drawing, its ids prefixed with the group's id. After a sprite is redrawn,
this puts its new drawing into every page that copies it (the art test
InstructionArt.PagesDrawTheSpritesAsTheGameDoes names the pages that hold an old copy).
"""
import pathlib
import re

ART = pathlib.Path(__file__).resolve().parent.parent / "assets" / "art"
OPENING = re.compile(
    r'\n( *)<g id="([^"]+)"[^>]*>\n *<!-- atlas/([^ ]+\.svg) as the game draws it[^\n]*-->\n')


def drawing(name):
    """The atlas SVG's lines inside its root, without its opening description."""
    text = (ART / "atlas" / name).read_text()
    start = text.index(">", text.index("<svg")) + 1
    body = text[start:text.rindex("</svg>")]
    body = re.sub(r"^\s*<!--.*?-->\n", "", body.lstrip("\n"), count=1, flags=re.S)
    return [line for line in body.split("\n") if line.strip()]


def prefixed(line, prefix):
    for reference in ('id="', "url(#", 'href="#'):
        line = line.replace(reference, reference + prefix)
    return line


def refresh(page):
    text = page.read_text()
    out, at = [], 0
    for match in OPENING.finditer(text):
        indent, group, source = match.group(1), match.group(2), match.group(3)
        end = text.index("\n" + indent + "</g>\n", match.end())
        lines = drawing(source)
        # The copy keeps the page's indentation: the sprite's own, shifted under the group.
        base = min(len(line) - len(line.lstrip()) for line in lines)
        body = "\n".join(indent + "  " + prefixed(line[base:], group + "-") for line in lines)
        out += [text[at:match.end()], body]
        at = end
    out.append(text[at:])
    new = "".join(out)
    if new != text:
        page.write_text(new)
        print(f"{page.name}: refreshed")


for page in sorted((ART / "pictures").glob("instruction_*.svg")):
    refresh(page)
