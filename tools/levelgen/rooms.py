"""Room templates under Prefabs/Rooms/: a themed shell (floor, walls with trim, a doorway in the
south and north walls), the room's markers (entrance, exit, focus point) and the Room component.
Rooms run along +z; the player walks in through the south doorway and looks north."""
from .palette import room_material
from .shapes import box, solid

SIZES = {"S": (7.0, 10.0), "M": (8.0, 12.0)}
HEIGHT = 3.2
THICK = 0.2
DOOR_W = 1.8
DOOR_H = 2.5
ENTRANCE_IN = 1.2  # how far inside the south doorway the player stops on arrival


def entrance_z(depth):
    return -depth / 2 + ENTRANCE_IN


def _trim(name, mat, pos, length, along_x):
    """Skirting along the foot of a wall and a cap along its top."""
    sx, sz = (length, 0.06) if along_x else (0.06, length)
    cx, cz = (length, THICK + 0.08) if along_x else (THICK + 0.08, length)
    x, z = pos
    return [box(f"{name}Skirt", mat, (x, 0.08, z), (sx + (0 if along_x else 0.06), 0.16, sz + (0.06 if along_x else 0))),
            box(f"{name}Cap", mat, (x, HEIGHT - 0.05, z), (cx, 0.1, cz))]


def _end_wall(name, theme, z):
    """A wall across the room at `z` with a doorway in its middle."""
    wall, trim = room_material(theme, "Wall"), room_material(theme, "Trim")
    return lambda width: _end_wall_parts(name, wall, trim, z, width)


def _end_wall_parts(name, wall, trim, z, width):
    side = (width - DOOR_W) / 2
    x = DOOR_W / 2 + side / 2
    parts = [solid(f"{name}L", wall, (-x, HEIGHT / 2, z), (side, HEIGHT, THICK)),
             solid(f"{name}R", wall, (x, HEIGHT / 2, z), (side, HEIGHT, THICK)),
             solid(f"{name}Top", wall, (0, (HEIGHT + DOOR_H) / 2, z), (DOOR_W, HEIGHT - DOOR_H, THICK))]
    for s, sx in (("L", -x), ("R", x)):
        parts.append(_trim(f"{name}{s}", trim, (sx, z), side, True)[0])
    parts.append(_trim(name, trim, (0, z), width, True)[1])
    parts.append(box(f"{name}Frame", trim, (0, DOOR_H + 0.05, z), (DOOR_W + 0.2, 0.1, THICK + 0.06)))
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


def room(theme, size, with_fields):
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
    parts += _trim("WallE", trim, (x - 0.0, 0), d, False) + _trim("WallW", trim, (-x, 0), d, False)
    parts += _end_wall("WallS", theme, -z)(w) + _end_wall("WallN", theme, z)(w)
    parts += [trigger("Entrance", (0, 0, entrance_z(d)), (DOOR_W, 2.0, 0.8), marker()),
              trigger("Exit", (0, 0, d / 2 - 0.8), (DOOR_W, 2.0, 0.8)),
              {"name": "Focus", "transform": {"position": [0, 1.4, d / 4]}}]
    return {"name": f"{theme}{size}", "components": [comp], "children": parts}


def plug(theme):
    """Fills a doorway that leads nowhere (the first room's south, the last room's north)."""
    wall, trim = room_material(theme, "Wall"), room_material(theme, "Trim")
    return {"name": f"{theme}Plug", "children": [
        solid("Fill", wall, (0, DOOR_H / 2, 0), (DOOR_W, DOOR_H, THICK * 0.9)),
        box("Skirt", trim, (0, 0.08, 0), (DOOR_W, 0.16, THICK + 0.06))]}


CANAL_LEN = 3.0
CANAL_DEPTH = 1.6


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
    from .kits import water
    parts.append(water("Water", (0, -CANAL_DEPTH, 0), (width - 2 * THICK, CANAL_DEPTH - 0.45, CANAL_LEN - 0.4)))
    return {"name": f"Canal{int(width)}", "children": parts}


def templates(themes, with_fields):
    out = {}
    for theme in themes:
        for size in SIZES:
            out[f"{theme}{size}"] = room(theme, size, with_fields)
        out[f"{theme}Plug"] = plug(theme)
    for size, (w, _) in SIZES.items():
        out[f"Canal{int(w)}"] = canal(w)
    return out
