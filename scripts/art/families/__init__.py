# Each module here is one family of the game's art: generate() yields
# (path under assets/art, SVG text).
