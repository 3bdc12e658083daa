"""The 120 pets (PetPicture and FigurePet, one picture each for every screen
that shows a pet): each the creature its catalogue name says, built from the
body kit in creature_shapes.py. No tier mark: a pet beside its figure is a
creature in the scene, and the pet screens show the tier in their own words."""
import json
import pathlib

import creature_shapes as cs
from svg import document

PETS_JSON = pathlib.Path(__file__).resolve().parents[3] / "assets" / "pets.json"
WIDTH, HEIGHT = 70, 64


def P(body, colours, **kw):
    c = dict(colours)
    c.setdefault("head", c["body"])
    c.setdefault("ear", c["body"])
    return dict(kw, body=body, c=c)


def critter(colours, **kw):
    return P("critter", colours, **kw)


def bird(colours, **kw):
    return P("bird", colours, **kw)


# Name -> creature. The generator refuses a pet missing here or a name that
# is no pet, so the table always covers the catalogue.
PETS = {
    # tier 1
    "Puffin Bun": bird({"body": "#3b3440", "belly": "#ffffff", "beak": "#ff7a3a", "hmark": "#ffffff"}, marks="hood", wear=("bow",), body_w=18),
    "Mossy Mouse": critter({"body": "#a9b48a", "inner": "#ffc4d4", "belly": "#e8eccf"}, ears="round", tail="thin", muzzle="cat", wear=("leaf",), head_r=14),
    "Pebble Pup": critter({"body": "#b8b2aa", "ear": "#7d756e", "belly": "#eeeae4"}, ears="floppy", muzzle="snout", body_marks="spots", tail="fluffy"),
    "Clover Chick": bird({"body": "#ffe066", "belly": "#fff4b3", "beak": "#ff9a3a"}, wear=("clover",), body_w=16, body_h=16, head_r=12),
    "Dewdrop Frog": P("reptile", {"body": "#7ccf7c", "belly": "#e8f8d8"}, shape="frog", wear=("drops",)),
    "Biscuit Kit": critter({"body": "#e0a868", "belly": "#fff0d8", "inner": "#ffc4d4"}, ears="point", muzzle="cat", tail="long"),
    "Acorn Squirrel": critter({"body": "#c97b3e", "tail": "#d98c4a", "belly": "#fbe3c4"}, ears="point", tail="bushy", muzzle="cat", wear=("acorn",), head_r=13),
    "Tiny Toad": P("reptile", {"body": "#9a8a4e", "belly": "#e8dfb8", "mark": "#6e6236"}, shape="frog", body_marks="spots"),
    "Marsh Duckling": bird({"body": "#f7d84c", "belly": "#fff1a8", "beak": "#ff9a3a", "leg": "#ff9a3a"}, muzzle="bill", crest=True, crest_c="#f7d84c"),
    "Button Bunny": critter({"body": "#f4f0f4", "inner": "#ffb3c6", "belly": "#ffffff"}, ears="tall", muzzle="cat", tail="fluffy", wear=("bow",)),
    "Sprout Snail": P("insect", {"body": "#c8d9a0", "shell": "#d9a066"}, shape="snail", sprout=True),
    "Honey Bee": P("insect", {"body": "#ffd23f", "head": "#ffd23f", "wing": "#eaf6ff"}, shape="bee"),
    "Tea-Cup Piglet": critter({"body": "#ffc4d4", "muzzle": "#ff9db5", "inner": "#ff9db5"}, ears="point", muzzle="pig", feet="none", belly=False, wear=("teacup",)),
    "Cocoa Hamster": critter({"body": "#a0683e", "belly": "#f6dcc0", "inner": "#ffc4d4"}, ears="round", muzzle="cat", head_r=16, head_dy=2, body_w=18, tail="none"),
    "Pip Sparrow": bird({"body": "#a87a52", "belly": "#efe0c8", "beak": "#e0a040", "head": "#8a5e3c", "hmark": "#efe0c8"}, marks="face", tail="feathers"),
    "Tofu Seal": P("fish", {"body": "#eef2f4", "belly": "#ffffff"}, shape="seal"),
    "Muffin Lamb": critter({"body": "#fff8ec", "head": "#f2d7c0", "ear": "#f2d7c0", "wool": "#ffffff"}, ears="side", wool=True, muzzle="smile", feet="hooves"),
    "Berry Beetle": P("insect", {"body": "#d6336c", "head": "#3b2f3f"}, shape="beetle"),
    "Puddle Newt": P("reptile", {"body": "#f08c3a", "head": "#f08c3a", "mark": "#3b2f3f", "belly": "#ffd6a0"}, shape="lizard", body_marks="spots"),
    "Nibbles": critter({"body": "#d8c8b8", "inner": "#ffb3c6", "belly": "#f4ece4"}, ears="lop", muzzle="cat", tail="fluffy", wear=("flower",)),
    # tier 2
    "Lilac Fox": critter({"body": "#b89ad8", "tail": "#b89ad8", "hmark": "#f6f0ff", "belly": "#f6f0ff"}, ears="point", marks="face", muzzle="cat", tail="fox"),
    "Cinder Cat": critter({"body": "#4a4450", "inner": "#ff8a5a", "belly": "#6a6270"}, ears="point", muzzle="cat", tail="long", wear=("flames",), eye="happy"),
    "Maple Owlet": P("owl", {"body": "#c8643a", "belly": "#ffe0b8", "face": "#ffe9cc"}, wear=("leaf",)),
    "Misty Otter": critter({"body": "#8a6a52", "belly": "#e8d8c4", "muzzle": "#e8d8c4"}, ears="round", muzzle="snout", tail="thin", head_wide=1.2, wear=("bubbles",)),
    "Bramble Hedgehog": critter({"body": "#8a6242", "head": "#f0d8b8", "ear": "#f0d8b8", "mane": "#6e4a30"}, ears="round", muzzle="snout", mane="spiky", wear=("berry",)),
    "Coral Crab": P("insect", {"body": "#ff7a5a"}, shape="crab"),
    "Sunny Chinchilla": critter({"body": "#c8c0c8", "inner": "#ffc4d4", "belly": "#f0ecf0"}, ears="biground", muzzle="cat", tail="fluffy", wear=("sun",)),
    "Willow Fawn": critter({"body": "#c8864a", "belly": "#fbe3c4", "mark": "#ffffff", "horn": "#e8c890"}, ears="small", horns="nubs", muzzle="long", feet="hooves", body_marks="spots"),
    "Pepper Ferret": critter({"body": "#6a5a52", "head": "#f0e4d8", "hmark": "#4a3a32"}, ears="round", marks="mask", muzzle="cat", tail="thin", body_w=12),
    "Taffy Pony": critter({"body": "#ffc4dc", "mane_c": "#9ad0f5", "belly": "#fff0f6"}, ears="small", forelock=True, muzzle="long", feet="hooves", tail="horse"),
    "Nutmeg Raccoon": critter({"body": "#8a8088", "hmark": "#3b2f3f", "tail": "#8a8088", "belly": "#d8d0d6"}, ears="point", marks="mask", muzzle="snout", tail="ringed"),
    "Blue Jay Jr.": bird({"body": "#4a86d8", "belly": "#f0f4ff", "beak": "#3b2f3f", "crest_c": "#4a86d8", "wing": "#2e5ea8"}, crest=True),
    "Sherbet Koala": critter({"body": "#b8b8c8", "inner": "#ffd6e4", "belly": "#ecebf4", "nose": "#3b2f3f"}, ears="biground", muzzle="pig"),
    "Doodle Dachshund": critter({"body": "#a0522d", "ear": "#6e3414", "belly": "#e8b88a"}, ears="floppy", muzzle="snout", body_w=22, body_h=10, tail="thin", wear=("scarf",)),
    "Ripple Axolotl": P("reptile", {"body": "#ffb3c6", "head": "#ffb3c6", "gill": "#ff6f9c", "belly": "#ffe0ea"}, shape="lizard", ears="fin"),
    "Fern Turtle": P("reptile", {"body": "#9ad07a", "shell": "#5a9a4a", "shell2": "#7ab86a"}, shape="turtle", sprout=True),
    "Pixel Penguin": bird({"body": "#2e2a3a", "belly": "#ffffff", "beak": "#ffb42a", "hmark": "#ffffff", "wing": "#2e2a3a"}, marks="hood", wear=("cap",), tail="none"),
    "Bumble Badger": critter({"body": "#5a5a62", "head": "#8a8a92", "hmark": "#ffffff", "belly": "#8a8a92"}, ears="round", marks="stripe", muzzle="snout", wear=("bell",)),
    "Cloudy Alpaca": critter({"body": "#fff8ec", "head": "#fff8ec", "wool": "#ffffff", "ear": "#f2e4cc"}, ears="small", wool=True, muzzle="long", feet="hooves", head_dy=-3),
    "Kiwi Kitten": critter({"body": "#9ad050", "inner": "#fff6a8", "belly": "#e8f8c0", "mark": "#5a8a2e"}, ears="point", muzzle="cat", tail="long", body_marks="stripes"),
    # tier 3
    "Starlit Bunny": critter({"body": "#3a3a6a", "inner": "#b8a8ff", "belly": "#5a5a8a", "mark": "#fff06a", "hmark": "#fff06a"}, ears="tall", marks="star", body_marks="stars", muzzle="cat", tail="fluffy"),
    "Moonbeam Moth": P("insect", {"body": "#d8e0ff", "head": "#eef0ff", "wing": "#b8c8f0", "wing2": "#9ab0e8", "spot": "#fff6c0"}, shape="moth", wear=("moon",)),
    "Crystal Hedgehog": critter({"body": "#8ad8f0", "head": "#f0f8ff", "ear": "#f0f8ff", "mane": "#8ad8f0"}, ears="round", muzzle="snout", mane="spiky", wear=("sparkles",)),
    "Ember Fox": critter({"body": "#ff6a2a", "tail": "#ff6a2a", "hmark": "#fff4e6", "tip": "#ffe066"}, ears="point", marks="face", muzzle="cat", tail="fox", wear=("flames",)),
    "Frost Ferret": critter({"body": "#e8f4ff", "head": "#ffffff", "hmark": "#9ac8f0"}, ears="round", marks="mask", muzzle="cat", tail="thin", body_w=12, wear=("snowflake",)),
    "Aurora Owl": P("owl", {"body": "#6ac8b8", "belly": "#e0fff8", "face": "#f0fffc", "wing": "#a890e0"}, wear=("rainbow",)),
    "Glimmer Gecko": P("reptile", {"body": "#5ad0a0", "head": "#5ad0a0", "mark": "#fff06a", "belly": "#d8fff0"}, shape="lizard", body_marks="stars", wear=("sparkles",)),
    "Velvet Panda": critter({"body": "#ffffff", "ear": "#2e2a3a", "hmark": "#2e2a3a", "paw": "#2e2a3a", "belly": "#ffffff", "inner": "#2e2a3a"}, ears="round", marks="patches", muzzle="snout", body_marks=None, wear=("bow",)),
    "Bubble Jellyfish": P("spirit", {"body": "#c8a8f0", "tent": "#a888e0"}, shape="jelly", wear=("bubbles",)),
    "Rosy Flamingo": bird({"body": "#ff9ab8", "belly": "#ffd0de", "beak": "#3b2f3f", "leg": "#ff7aa0"}, legs="long", neck=6, head_r=9, body_w=14, body_h=12),
    "Thunder Pup": critter({"body": "#ffd23f", "ear": "#3b2f3f", "belly": "#fff4b3"}, ears="point", muzzle="snout", tail="spike", wear=("bolt",)),
    "Mint Dragonet": P("reptile", {"body": "#8ae0c0", "head": "#8ae0c0", "wing": "#c8f8e8", "horn": "#fff8e0"}, shape="drake"),
    "Lantern Firefly": P("insect", {"body": "#5a4a7a", "head": "#5a4a7a", "glow": "#fff06a", "wing": "#eaf6ff"}, shape="firefly"),
    "Tidal Otter": critter({"body": "#4a7aa8", "belly": "#c8e0f4", "muzzle": "#c8e0f4"}, ears="round", muzzle="snout", tail="flat", head_wide=1.2, wear=("drops",)),
    "Comet Corgi": critter({"body": "#ff9a3a", "hmark": "#ffffff", "belly": "#ffffff", "tail": "#ffd6a0"}, ears="big", marks="face", muzzle="snout", tail="stars", feet="paws", body_w=18, body_h=11),
    "Petal Deer": critter({"body": "#f0b8c8", "belly": "#fff0f4", "horn": "#ffffff", "mark": "#ffffff"}, ears="small", horns="antlers", muzzle="long", feet="hooves", wear=("petals",)),
    "Sugar Glider": critter({"body": "#a8a0b0", "wing": "#a8a0b0", "hmark": "#3b2f3f", "belly": "#f4f0f4"}, ears="biground", wings="glider", marks="stripes", muzzle="cat"),
    "Cosmo Cat": critter({"body": "#2e2a5a", "inner": "#b8a8ff", "belly": "#4a4680"}, ears="point", muzzle="cat", tail="long", body_marks="cosmos", wear=("top_hat",)),
    "Jade Tortoise": P("reptile", {"body": "#b8c890", "shell": "#3a9a6a", "shell2": "#5ab88a", "rim": "#2e7a52"}, shape="turtle"),
    "Dandelion Lamb": critter({"body": "#fff6c0", "head": "#f2d7c0", "ear": "#f2d7c0", "wool": "#ffe066"}, ears="side", wool=True, muzzle="smile", feet="hooves", wear=("flower",)),
    # tier 4
    "Prism Peacock": bird({"body": "#2e8ac8", "head": "#2e8ac8", "tail": "#3ab88a", "eye_c": "#2e5ea8", "belly": "#8ad0f0"}, tail="fan", crest=True, head_r=9, body_w=13, body_h=14),
    "Storm Lynx": critter({"body": "#8a9aa8", "belly": "#e0e8f0", "hmark": "#4a5a68"}, ears="tuft", muzzle="cat", tail="none", marks="spots", wear=("bolt",)),
    "Opal Dolphin": P("fish", {"body": "#8ac8f0", "belly": "#f0f8ff"}, shape="dolphin"),
    "Nova Wolfling": critter({"body": "#5a6aa8", "hmark": "#d8e0ff", "belly": "#d8e0ff"}, ears="point", marks="face", muzzle="snout", tail="fox", wear=("sparkles",)),
    "Blossom Gryphon": bird({"body": "#e8b060", "head": "#ffffff", "beak": "#ffb42a", "wing": "#ffc4d4", "inner": "#ffc4d4"}, wings="spread", ears="point", tail="tuft", wear=("flower",)),
    "Twilight Bat": critter({"body": "#5a4a7a", "wing": "#3a2e5a", "inner": "#ff9db5", "belly": "#8a7aa8"}, ears="big", wings="bat", muzzle="fangs", tail="none", wear=("moon",)),
    "Amber Lion Cub": critter({"body": "#f0b050", "mane": "#c8641e", "belly": "#ffe8c0"}, ears="round", mane=True, muzzle="cat", tail="tuft"),
    "Sapphire Swan": bird({"body": "#ffffff", "belly": "#eef4ff", "beak": "#ff9a3a", "wing": "#c8dcff"}, neck=9, head_r=8, body_w=18, body_h=13, wear=("tiara",)),
    "Cinnabar Salamander": P("reptile", {"body": "#e0402a", "head": "#e0402a", "mark": "#ffd23f", "belly": "#ffb08a"}, shape="lizard", body_marks="stripes", wear=("flames",)),
    "Mistral Hawk": bird({"body": "#8a6a4a", "head": "#f0e8dc", "beak": "#ffd23f", "wing": "#6a4e36"}, wings="spread", tail="feathers", eye="round"),
    "Quartz Golem": P("spirit", {"body": "#c8b8d8", "head": "#d8c8e8", "gem": "#f0a8ff"}, shape="golem"),
    "Lullaby Whale": P("fish", {"body": "#6a8ad8", "belly": "#d8e4ff"}, shape="whale", wear=("music",)),
    "Marble Manta": P("fish", {"body": "#8a94a8", "belly": "#f0f0f4"}, shape="ray"),
    "Garnet Ram": critter({"body": "#fff0f0", "head": "#d8a0a8", "ear": "#d8a0a8", "wool": "#fff0f0", "horn": "#a02a3a"}, ears="side", horns="ram", wool=True, muzzle="long", feet="hooves"),
    "Echo Fennec": critter({"body": "#f0c890", "inner": "#ffd6e4", "hmark": "#fff8ec", "tail": "#f0c890"}, ears="big", marks="face", muzzle="cat", tail="fox", wear=("music",)),
    "Glacier Seal": P("fish", {"body": "#b8d8f0", "belly": "#ffffff"}, shape="seal", wear=("snowflake",)),
    "Sable Panther": critter({"body": "#2e2a34", "inner": "#6a5a7a", "belly": "#3e3a46", "nose": "#6a5a7a"}, ears="point", muzzle="cat", tail="long", eye="happy", wear=("bell",)),
    "Topaz Toucan": bird({"body": "#2e2a34", "belly": "#ffe066", "beak": "#ff8a2a", "head": "#2e2a34"}, muzzle="bigbeak"),
    "Zephyr Sprite": P("spirit", {"body": "#d8f8ff", "wing": "#a8f0d8", "tuft": "#a8f0d8"}, shape="sprite"),
    "Nimbus Yak": critter({"body": "#8a7a6a", "head": "#6a5a4e", "wool": "#f4f4f8", "horn": "#f4e3c1"}, ears="side", horns="yak", wool=True, muzzle="long", feet="hooves"),
    # tier 5
    "Solar Phoenix": bird({"body": "#ff7a2a", "head": "#ffb42a", "beak": "#ffe066", "wing": "#ff4a2a", "flame": "#ff9a3a", "crest_c": "#ffe066"}, wings="spread", tail="flame", crest=True, wear=("sun",)),
    "Lunar Unicorn": critter({"body": "#f4f4ff", "mane_c": "#b8a8ff", "horn": "#fff06a", "hmark": "#fff06a"}, ears="small", horns="unicorn", forelock=True, marks="moon", muzzle="long", feet="hooves", tail="horse"),
    "Tempest Dragon": P("reptile", {"body": "#4a6ab8", "head": "#4a6ab8", "wing": "#8aa8e8", "horn": "#ffe066", "belly": "#c8d8ff"}, shape="drake", wear=("bolt",)),
    "Gaia Stag": critter({"body": "#7a5a3a", "belly": "#d8c4a0", "horn": "#6ab04a"}, ears="small", horns="antlers", muzzle="long", feet="hooves", wear=("leaf",)),
    "Abyss Leviathan": P("fish", {"body": "#2e4a7a", "fin": "#4ac8d8"}, shape="eel"),
    "Radiant Pegasus": critter({"body": "#ffffff", "wing": "#fff4c2", "mane_c": "#ffd34d", "belly": "#fffaf0"}, ears="small", wings="spread", forelock=True, muzzle="long", feet="hooves", tail="horse"),
    "Obsidian Drake": P("reptile", {"body": "#2e2a3a", "head": "#2e2a3a", "wing": "#5a4a6a", "horn": "#c8b8ff", "belly": "#5a5068", "spike": "#c8b8ff"}, shape="drake", eye="happy"),
    "Eclipse Panther": critter({"body": "#1e1a2e", "inner": "#ffd34d", "belly": "#2e2a44", "hmark": "#ffd34d"}, ears="point", marks="moon", muzzle="cat", tail="long", wear=("sun",)),
    "Verdant Treant": P("spirit", {"body": "#8a5a3a", "leaf": "#5ab04a"}, shape="treant"),
    "Coral Serpent": P("reptile", {"body": "#ff8a7a", "head": "#ff8a7a", "belly": "#ffe0d8", "mark": "#ffffff"}, shape="serpent", body_marks="stripes"),
    "Aether Owl": P("owl", {"body": "#eaf0ff", "belly": "#ffffff", "face": "#ffffff", "wing": "#c8d4ff"}, wear=("halo",)),
    "Blizzard Yeti": P("spirit", {"body": "#f4f8ff", "face": "#9ab8d8"}, shape="yeti", wear=("snowflake",)),
    "Magma Salamander": P("reptile", {"body": "#4a2a2a", "head": "#4a2a2a", "mark": "#ff6a2a", "belly": "#ff8a3a"}, shape="lizard", body_marks="spots", wear=("flames",)),
    "Thunderbird": bird({"body": "#3a4a8a", "head": "#3a4a8a", "beak": "#ffe066", "wing": "#ffe066", "crest_c": "#ffe066"}, wings="spread", crest=True, wear=("bolt",)),
    "Starfall Vixen": critter({"body": "#5a3a8a", "tail": "#5a3a8a", "hmark": "#f0e8ff", "tip": "#fff06a", "mark": "#fff06a"}, ears="point", marks="face", muzzle="cat", tail="stars", body_marks="stars"),
    "Mirage Sphinx": P("spirit", {"body": "#e8c070", "head": "#f0d090", "cloth": "#ffd34d", "stripe": "#3a6ad0"}, shape="sphinx"),
    "Gilded Griffin": bird({"body": "#d8a030", "head": "#fff8e0", "beak": "#ffd23f", "wing": "#f2c84b"}, wings="spread", ears="point", tail="tuft", wear=("crown",)),
    "Tidecaller Orca": P("fish", {"body": "#2e2a34", "belly": "#ffffff"}, shape="dolphin", wear=("drops",)),
    "Nightshade Moth": P("insect", {"body": "#3a2a4a", "head": "#4a3a5a", "wing": "#6a3a8a", "wing2": "#4a2a6a", "spot": "#c8ff6a", "mark": "#c8ff6a"}, shape="moth", wing_marks="eyes"),
    "Crêpe Dragonet": P("reptile", {"body": "#ffe0b0", "head": "#ffe0b0", "wing": "#ffc4d4", "horn": "#c88a4a", "belly": "#fff4e0"}, shape="drake", wear=("bow",), spikes=False),
    # tier 6
    "Astral Qilin": critter({"body": "#6ad0c0", "mane_c": "#ffd34d", "horn": "#ffd34d", "mark": "#ffd34d", "belly": "#d8fff8"}, ears="small", horns="qilin", forelock=True, muzzle="long", feet="hooves", body_marks="scales", tail="flame"),
    "Chrono Dragon": P("reptile", {"body": "#8a7ad8", "head": "#8a7ad8", "wing": "#c8b8ff", "horn": "#fff4c2", "belly": "#e8e0ff"}, shape="drake", wear=("clock",)),
    "Nebula Whale": P("fish", {"body": "#3a2e6a", "belly": "#a890e0"}, shape="whale", wear=("sparkles",)),
    "Eternal Phoenix": bird({"body": "#ff4a6a", "head": "#ff8a3a", "beak": "#ffe066", "wing": "#ff8a3a", "flame": "#ffd34d", "crest_c": "#ffd34d"}, wings="seraph", tail="flame", crest=True, wear=("halo",)),
    "Seraph Lioness": critter({"body": "#fff0d0", "wing": "#ffffff", "belly": "#fffaf0"}, ears="round", wings="seraph", muzzle="cat", tail="tuft", wear=("halo",)),
    "Galaxy Unicorn": critter({"body": "#3a2e6a", "mane_c": "#ff9ad8", "horn": "#fff06a", "belly": "#5a4a8a"}, ears="small", horns="unicorn", forelock=True, muzzle="long", feet="hooves", body_marks="cosmos", wings="fairy", tail="horse"),
    "Void Wyrm": P("reptile", {"body": "#1e1a2e", "head": "#2e2a44", "belly": "#6a4a9a", "horn": "#b88aff", "mark": "#b88aff", "wing": "#4a3a6a"}, shape="serpent", horns="dragon", wings="bat", body_marks="spots"),
    "Sunforge Titan": P("spirit", {"body": "#c87a3a", "head": "#e8a050"}, shape="titan"),
    "Moonqueen Moth": P("insect", {"body": "#f4f0ff", "head": "#ffffff", "wing": "#d8d0ff", "wing2": "#c0b0f8", "spot": "#fff06a"}, shape="moth", wear=("crown", "moon")),
    "Starweaver Spider": P("insect", {"body": "#4a3a7a", "head": "#5a4a8a", "mark": "#fff06a"}, shape="spider", body_marks="stars", web=True),
    "Prismatic Hydra": P("reptile", {"body": "#5ab88a", "head": "#5ab88a", "belly": "#d8ffe8", "hcols": ["#ff8a8a", "#8ad0ff", "#ffe066"], "horn": "#ffffff"}, shape="serpent", heads=3, horns="nubs"),
    "Dreameater Tapir": critter({"body": "#6a5a8a", "head": "#8a7aa8", "muzzle": "#8a7aa8", "belly": "#f4f0ff"}, ears="round", muzzle="trunk", eye="sleepy", wear=("zzz",), cheeks=False),
    "World Turtle": P("reptile", {"body": "#c8b890", "shell": "#6a9ad8", "shell2": "#8ab8e8", "rim": "#4a7ab8"}, shape="turtle", world=True),
    "Stormking Roc": bird({"body": "#5a5a7a", "head": "#8a8aa8", "beak": "#ffd23f", "wing": "#3a3a5a"}, wings="spread", tail="feathers", wear=("crown", "bolt")),
    "Aurora Fenrir": critter({"body": "#c8e0f0", "tail": "#a8f0d8", "hmark": "#ffffff", "belly": "#ffffff"}, ears="point", marks="face", muzzle="fangs", tail="foxes", wear=("rainbow",)),
    "Lady O'Whiskers": critter({"body": "#f0f0f4", "inner": "#ffb3c6", "belly": "#ffffff", "mark": "#f0a060"}, ears="point", muzzle="cat", tail="long", body_marks="patch", wear=("monocle", "tiara")),
    "Elder Kraken": P("spirit", {"body": "#c8506a", "sucker": "#ffd6e4"}, shape="kraken", wear=("crown",)),
    "Zenith Griffin": bird({"body": "#f0e0b0", "head": "#ffffff", "beak": "#ffd23f", "wing": "#ffffff"}, wings="seraph", ears="point", tail="tuft", wear=("halo", "sparkles")),
    "Ms. Cosmic Bun": critter({"body": "#ff9ad8", "inner": "#fff06a", "belly": "#ffd6f0", "mark": "#fff06a"}, ears="tall", muzzle="cat", tail="fluffy", body_marks="stars", wear=("tiara", "sparkles")),
    "Infinity Koi": P("fish", {"body": "#ffffff", "fin": "#ffb3c6", "mark": "#ff6a3a", "whisk": "#f2c84b"}, tail="veil", body_marks="patch", whiskers=True, wear=("sparkles",)),
}


def pet_names():
    return [p["name"] for p in json.loads(PETS_JSON.read_text(encoding="utf-8"))["pets"]]


def check_table(names):
    missing = [n for n in names if n not in PETS]
    extra = sorted(set(PETS) - set(names))
    if missing or extra:
        raise SystemExit(f"pet table out of step with assets/pets.json: missing {missing}, not pets {extra}")


def picture(name):
    body = "".join(part + "\n" for part in cs.draw(PETS[name]))
    return document(WIDTH, HEIGHT, body)


def generate():
    names = pet_names()
    check_table(names)
    for number, name in enumerate(names, start=1):
        yield f"pet/{number:03d}.svg", picture(name)
