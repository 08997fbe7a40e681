"""Room templates under Prefabs/Rooms/: a themed shell (floor, walls with trim, a doorway in the
south and north walls), the room's markers (entrance, exit, focus point) and the Room component.
Rooms run along +z; the player walks in through the south doorway and looks north."""
from .kits import water
from .palette import room_material
from .shapes import box, solid

SIZES = {"S": (7.0, 10.0), "M": (8.0, 12.0), "L": (8.0, 15.0), "W": (10.0, 10.0), "N": (6.0, 8.0)}
HEIGHT = 3.2
THICK = 0.2
DOOR_W = 1.8
DOOR_H = 2.5
ENTRANCE_IN = 1.2  # how far inside the south doorway the player stops on arrival


def entrance_z(depth):
    return -depth / 2 + ENTRANCE_IN


def _skirt(name, mat, pos, length, along_x):
    """Skirting along the foot of a wall, standing a little proud of both faces."""
    size = (length, 0.16, THICK + 0.06) if along_x else (THICK + 0.06, 0.16, length)
    return box(f"{name}Skirt", mat, (pos[0], 0.08, pos[1]), size)


def _cap(name, mat, pos, length, along_x):
    """A cap along the top of a wall."""
    size = (length, 0.1, THICK + 0.08) if along_x else (THICK + 0.08, 0.1, length)
    return box(f"{name}Cap", mat, (pos[0], HEIGHT - 0.05, pos[1]), size)


def _end_wall(name, theme, z, width):
    """A wall across the room at `z` with a doorway in its middle."""
    wall, trim = room_material(theme, "Wall"), room_material(theme, "Trim")
    side = (width - DOOR_W) / 2
    x = DOOR_W / 2 + side / 2
    return [solid(f"{name}L", wall, (-x, HEIGHT / 2, z), (side, HEIGHT, THICK)),
            solid(f"{name}R", wall, (x, HEIGHT / 2, z), (side, HEIGHT, THICK)),
            solid(f"{name}Top", wall, (0, (HEIGHT + DOOR_H) / 2, z), (DOOR_W, HEIGHT - DOOR_H, THICK)),
            _skirt(f"{name}L", trim, (-x, z), side, True), _skirt(f"{name}R", trim, (x, z), side, True),
            _cap(name, trim, (0, z), width, True),
            box(f"{name}Frame", trim, (0, DOOR_H + 0.05, z), (DOOR_W + 0.2, 0.1, THICK + 0.06))]


SIDE_SIZES = ("M", "L", "W")  # the shapes that also come with a side doorway
CLOSET = 1.4  # the depth of the closet behind a side doorway, where an enemy waits to come in


def side_door_z(depth):
    """Where a side doorway opens in the east wall: in the far half, past the room's middle."""
    return round(depth / 4, 2)


def closet_x(width):
    """The middle of the closet behind a side doorway, across the room."""
    return width / 2 + CLOSET / 2


def _side_wall(theme, x, width, depth):
    """The east wall with a doorway into a small closet behind it."""
    floor, wall, trim = (room_material(theme, p) for p in ("Floor", "Wall", "Trim"))
    zc = side_door_z(depth)
    parts = []
    for tag, (a, b) in (("S", (-depth / 2, zc - DOOR_W / 2)), ("N", (zc + DOOR_W / 2, depth / 2))):
        parts += [solid(f"WallE{tag}", wall, (x, HEIGHT / 2, (a + b) / 2), (THICK, HEIGHT, b - a)),
                  _skirt(f"WallE{tag}", trim, (x, (a + b) / 2), b - a, False)]
    parts += [solid("WallETop", wall, (x, (HEIGHT + DOOR_H) / 2, zc), (THICK, HEIGHT - DOOR_H, DOOR_W)),
              box("WallEFrame", trim, (x, DOOR_H + 0.05, zc), (THICK + 0.06, 0.1, DOOR_W + 0.2))]
    cx, cw = closet_x(width), DOOR_W + 0.6
    back = width / 2 + CLOSET + THICK / 2
    parts += [solid("ClosetFloor", floor, (cx, -0.1, zc), (CLOSET, 0.2, cw), layer="LAYER_MAP"),
              solid("ClosetBack", wall, (back, HEIGHT / 2, zc), (THICK, HEIGHT, cw + 2 * THICK)),
              solid("ClosetS", wall, (cx, HEIGHT / 2, zc - cw / 2 - THICK / 2), (CLOSET, HEIGHT, THICK)),
              solid("ClosetN", wall, (cx, HEIGHT / 2, zc + cw / 2 + THICK / 2), (CLOSET, HEIGHT, THICK)),
              solid("ClosetTop", wall, (cx, HEIGHT + 0.05, zc), (CLOSET + 2 * THICK, 0.1, cw + 2 * THICK))]
    return parts


def marker():
    """What shows the way on: a bright disc with a chevron pointing into the room."""
    return [box("Disc", "SceneryMarker", (0, 0.012, 0), (1.1, 0.02, 1.1)),
            box("ChevronL", "SceneryWater", (-0.17, 0.03, 0.0), (0.5, 0.02, 0.12), euler=(0, -45, 0)),
            box("ChevronR", "SceneryWater", (0.17, 0.03, 0.0), (0.5, 0.02, 0.12), euler=(0, 45, 0))]


def trigger(name, pos, size, children=None):
    o = {"name": name, "transform": {"position": list(pos)},
         "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, size[1] / 2, 0], "size": list(size)},
                        {"type": "Trigger"}]}
    if children:
        o["children"] = children
    return o


def room(theme, size, with_fields, side=False):
    """side: a doorway in the east wall, with a closet behind it."""
    w, d = SIZES[size]
    floor, wall, trim = (room_material(theme, p) for p in ("Floor", "Wall", "Trim"))
    comp = {"type": "Room"}
    if with_fields:
        comp.update({"EntranceTrigger": {"ref": "Entrance"}, "ExitTrigger": {"ref": "Exit"},
                     "FocusTrans": {"ref": "Focus"}})
    x, z = w / 2 - THICK / 2, d / 2 - THICK / 2
    parts = [solid("Floor", floor, (0, -0.1, 0), (w, 0.2, d), layer="LAYER_MAP"),
             solid("WallE", wall, (x, HEIGHT / 2, 0), (THICK, HEIGHT, d)),
             solid("WallW", wall, (-x, HEIGHT / 2, 0), (THICK, HEIGHT, d))]
    for name, wx in (("WallE", x), ("WallW", -x)):
        parts += [_skirt(name, trim, (wx, 0), d, False), _cap(name, trim, (wx, 0), d, False)]
    if side:
        parts = [p for p in parts if p["name"] not in ("WallE", "WallESkirt")] + _side_wall(theme, x, w, d)
    parts += _end_wall("WallS", theme, -z, w) + _end_wall("WallN", theme, z, w)
    parts += [trigger("Entrance", (0, 0, entrance_z(d)), (DOOR_W, 2.0, 0.8), marker()),
              trigger("Exit", (0, 0, d / 2 - 0.8), (DOOR_W, 2.0, 0.8)),
              {"name": "Focus", "transform": {"position": [0, 1.4, d / 4]}}]
    return {"name": f"{theme}{size}{'Side' if side else ''}", "components": [comp], "children": parts}


def plug(theme):
    """Fills a doorway that leads nowhere (the first room's south, the last room's north)."""
    wall, trim = room_material(theme, "Wall"), room_material(theme, "Trim")
    return {"name": f"{theme}Plug", "children": [
        solid("Fill", wall, (0, DOOR_H / 2, 0), (DOOR_W, DOOR_H, THICK * 0.9)),
        box("Skirt", trim, (0, 0.08, 0), (DOOR_W, 0.16, THICK + 0.06))]}


CANAL_LEN = 3.0
CANAL_DEPTH = 1.6
SWING_BACK = 2.0  # how far before the channel's wall the player stops to aim at the anchor
ANCHOR_Y = 2.35  # the anchor's height: in the view at the swing start, seen under the doorway
GANTRY_Y = 3.9


def canal(width):
    """A water channel between two rooms, crossed by a swing: sunk below the floors, walled at the
    sides, water on its bed. Its origin is its middle at floor height."""
    concrete, dark = room_material("Road", "Trim"), "SceneryMetalDark"
    h = HEIGHT + CANAL_DEPTH
    x = width / 2 - THICK / 2
    parts = [solid("Bed", dark, (0, -CANAL_DEPTH - 0.1, 0), (width, 0.2, CANAL_LEN)),
             solid("SideE", concrete, (x, h / 2 - CANAL_DEPTH, 0), (THICK, h, CANAL_LEN)),
             solid("SideW", concrete, (-x, h / 2 - CANAL_DEPTH, 0), (THICK, h, CANAL_LEN)),
             solid("BankS", concrete, (0, -CANAL_DEPTH / 2 - 0.1, -CANAL_LEN / 2 + 0.1), (width, CANAL_DEPTH, 0.2)),
             solid("BankN", concrete, (0, -CANAL_DEPTH / 2 - 0.1, CANAL_LEN / 2 - 0.1), (width, CANAL_DEPTH, 0.2))]
    # The gantry the swing anchor's rope hangs from.
    top = GANTRY_Y
    parts += [box("PostE", dark, (x, (HEIGHT + top) / 2, 0), (0.16, top - HEIGHT, 0.16)),
              box("PostW", dark, (-x, (HEIGHT + top) / 2, 0), (0.16, top - HEIGHT, 0.16)),
              box("Beam", dark, (0, top, 0), (width, 0.16, 0.16))]
    parts.append(water("Water", (0, -CANAL_DEPTH, 0), (width - 2 * THICK, CANAL_DEPTH - 0.45, CANAL_LEN - 0.4)))
    return {"name": f"Canal{int(width)}", "children": parts}


DOOR_LEAF = 1.2  # the width of the door prop


def door_jambs():
    """Narrows a doorway to the door prop that fills it."""
    w = (DOOR_W - DOOR_LEAF) / 2
    x = DOOR_LEAF / 2 + w / 2
    return {"name": "DoorJambs", "children": [
        solid("JambL", "SceneryWoodDark", (-x, DOOR_H / 2, 0), (w, DOOR_H, THICK + 0.04)),
        solid("JambR", "SceneryWoodDark", (x, DOOR_H / 2, 0), (w, DOOR_H, THICK + 0.04))]}


def templates(themes, with_fields):
    out = {"DoorJambs": door_jambs()}
    for theme in themes:
        for size in SIZES:
            out[f"{theme}{size}"] = room(theme, size, with_fields)
        for size in SIDE_SIZES:
            out[f"{theme}{size}Side"] = room(theme, size, with_fields, side=True)
        out[f"{theme}Plug"] = plug(theme)
    for size, (w, _) in SIZES.items():
        out[f"Canal{int(w)}"] = canal(w)
    return out
