"""Room templates under Prefabs/Rooms/: a themed shell (floor, walls with trim, a doorway in the
south and north walls), the room's markers (entrance, exit, focus point) and the Room component.
Rooms run along +z; the player walks in through the south doorway and looks north.

Indoors a shell has a ceiling with its theme's lamps and windows of its theme in the side walls;
the street is open to the sky, with pavements, lamp posts and the storeys above its shops. The
dressing has no collider but the ceiling's and keeps to the walls and the ceiling, out of the aim.
"""
from .kits import water
from .palette import room_material
from .shapes import box, place, solid

SIZES = {"S": (7.0, 10.0), "M": (8.0, 12.0), "L": (8.0, 15.0), "W": (10.0, 10.0), "N": (6.0, 8.0)}
HEIGHT = 3.2
THICK = 0.2
DOOR_W = 1.8
DOOR_H = 2.5
ENTRANCE_IN = 1.2  # how far inside the south doorway the player stops on arrival


def entrance_z(depth):
    return -depth / 2 + ENTRANCE_IN


OUTDOOR = ("Road",)
# The rail of each theme that has one: (its height, whether the wall below it is another colour).
RAILS = {"Jail": (1.2, True), "Hospital": (0.9, True), "Home": (0.95, True), "School": (1.0, True),
         "Police": (1.05, True), "Road": (0.7, True)}
LAMP_SPACING = 4.0  # metres between ceiling lamps along the room
WINDOW_SPACING = 5.0  # and between windows along a side wall
UPPER = 2.6  # the height of the storeys a street's walls carry above the shops


def shell_pieces(theme):
    """The kit pieces the theme's shells are dressed with."""
    return ("StreetLamp", "BuildingWindow") if theme in OUTDOOR else ("CeilingLamp", "Window")


def _trim(name, mat, pos, length, along_x, y0, h, proud, **kw):
    """A run of trim along a wall between heights y0 and y0 + h, standing `proud` out of both faces."""
    t = THICK + 2 * proud
    size = (length, h, t) if along_x else (t, h, length)
    return box(name, mat, (pos[0], y0 + h / 2, pos[1]), size, **kw)


def _trims(name, theme, pos, length, along_x, low=True, top=True):
    """The trims along one run of wall: skirting, the lower wall and its rail up to the rail's
    height (`low`: the run reaches down to the floor), and at its `top` a cornice under the
    ceiling indoors or a cap over the wall outdoors."""
    trim = room_material(theme, "Trim")
    out = []
    if low:
        out.append(_trim(f"{name}Skirt", trim, pos, length, along_x, 0, 0.16, 0.03))
        rail = RAILS.get(theme)
        if rail:
            h, lower = rail
            if lower:
                out.append(_trim(f"{name}Lower", room_material(theme, "Lower"), pos, length, along_x, 0, h, 0.015))
            out.append(_trim(f"{name}Rail", trim, pos, length, along_x, h - 0.03, 0.07, 0.04))
    if not top:
        return out
    if theme in OUTDOOR:
        out.append(_trim(f"{name}Cap", trim, pos, length, along_x, HEIGHT - 0.1, 0.1, 0.04))
    else:
        out.append(_trim(f"{name}Cornice", trim, pos, length, along_x, HEIGHT - 0.12, 0.12, 0.05))
    return out


def _end_wall(name, theme, z, width):
    """A wall across the room at `z` with a doorway in its middle, cased."""
    wall, trim = room_material(theme, "Wall"), room_material(theme, "Trim")
    side = (width - DOOR_W) / 2
    x = DOOR_W / 2 + side / 2
    parts = [solid(f"{name}L", wall, (-x, HEIGHT / 2, z), (side, HEIGHT, THICK)),
             solid(f"{name}R", wall, (x, HEIGHT / 2, z), (side, HEIGHT, THICK)),
             solid(f"{name}Top", wall, (0, (HEIGHT + DOOR_H) / 2, z), (DOOR_W, HEIGHT - DOOR_H, THICK))]
    parts += _trims(f"{name}L", theme, (-x, z), side, True) + _trims(f"{name}R", theme, (x, z), side, True)
    parts += _trims(f"{name}Top", theme, (0, z), DOOR_W, True, low=False)
    casing = (0.12, DOOR_H + 0.1, THICK + 0.06)
    parts += [box(f"{name}Frame", trim, (0, DOOR_H + 0.05, z), (DOOR_W + 0.24, 0.1, THICK + 0.06)),
              box(f"{name}CasingL", trim, (-DOOR_W / 2 - 0.06, casing[1] / 2, z), casing),
              box(f"{name}CasingR", trim, (DOOR_W / 2 + 0.06, casing[1] / 2, z), casing)]
    return parts


def _spread(length, spacing):
    """Evenly spaced positions along a run of `length` centred on 0, one per `spacing`."""
    n = max(1, round(length / spacing))
    return [round(-length / 2 + length * (i + 0.5) / n, 3) for i in range(n)]


def _kit(theme, name):
    return f"Prefabs/Scenery/{theme}/{name}"


def _ceiling(theme, w, d):
    """The ceiling, which casts no shadow (the sun would otherwise darken the whole room), and its
    lamps: one row down the middle of a narrow room, two in a wider one."""
    parts = [solid("Ceiling", room_material(theme, "Ceiling"), (0, HEIGHT + 0.05, 0), (w, 0.1, d),
                   shadows=False)]
    rows = [("", 0.0)] if w < 8 else [("L", -w / 4), ("R", w / 4)]
    for i, z in enumerate(_spread(d, LAMP_SPACING)):
        parts += [place(_kit(theme, "CeilingLamp"), (x, HEIGHT, z), name=f"Lamp{i + 1}{side}") for side, x in rows]
    return parts


def _windows(theme, w, d, side_door=None):
    """Windows along both side walls, on their inner faces; none in the east wall beside a side
    doorway at z = side_door."""
    x = w / 2 - THICK
    out = []
    for i, z in enumerate(_spread(d, WINDOW_SPACING)):
        if side_door is None or abs(z - side_door) > DOOR_W:
            out.append(place(_kit(theme, "Window"), (x, 0, z), -90, name=f"WindowE{i + 1}"))
        out.append(place(_kit(theme, "Window"), (-x, 0, z), 90, name=f"WindowW{i + 1}"))
    return out


def _street(theme, w, d):
    """A street's dressing: the storeys over the shops on every wall (no shadow: they would put the
    whole street in shade) with their windows on the long sides, pavements along the side walls
    and a pair of lamp posts by the entrance."""
    wall, trim = room_material(theme, "Wall"), room_material(theme, "Trim")
    x, z = w / 2 - THICK / 2, d / 2 - THICK / 2
    top = HEIGHT + UPPER
    parts = []
    for name, pos, length, along_x in (("E", (x, 0), d, False), ("W", (-x, 0), d, False),
                                       ("S", (0, -z), w, True), ("N", (0, z), w, True)):
        size = (length, UPPER, THICK) if along_x else (THICK, UPPER, length)
        parts += [box(f"Upper{name}", wall, (pos[0], HEIGHT + UPPER / 2, pos[1]), size, shadows=False),
                  _trim(f"Upper{name}Ledge", trim, pos, length, along_x, top - 0.16, 0.16, 0.08, shadows=False)]
    inner = w / 2 - THICK
    for i, zz in enumerate(_spread(d, 2.4)):
        parts += [place(_kit(theme, "BuildingWindow"), (inner, HEIGHT, zz), -90, name=f"UpperWindowE{i + 1}"),
                  place(_kit(theme, "BuildingWindow"), (-inner, HEIGHT, zz), 90, name=f"UpperWindowW{i + 1}")]
    for i, xx in enumerate(_spread(w, 2.4)):
        if abs(xx) > DOOR_W / 2 + 0.4:
            parts.append(place(_kit(theme, "BuildingWindow"), (xx, HEIGHT, d / 2 - THICK), 180,
                               name=f"UpperWindowN{i + 1}"))
    walk = 0.8
    for name, sx in (("E", 1), ("W", -1)):
        parts += [box(f"Pavement{name}", "SceneryConcrete", (sx * (inner - walk / 2), 0.02, 0), (walk, 0.04, d)),
                  box(f"Kerb{name}", "SceneryMetal", (sx * (inner - walk), 0.03, 0), (0.1, 0.06, d))]
        parts.append(place(_kit(theme, "StreetLamp"), (sx * (inner - 0.3), 0, -d / 2 + 1.6), -90 * sx,
                           name=f"LampPost{name}"))
    return parts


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
        parts.append(solid(f"WallE{tag}", wall, (x, HEIGHT / 2, (a + b) / 2), (THICK, HEIGHT, b - a)))
        parts += _trims(f"WallE{tag}", theme, (x, (a + b) / 2), b - a, False)
    parts += [solid("WallETop", wall, (x, (HEIGHT + DOOR_H) / 2, zc), (THICK, HEIGHT - DOOR_H, DOOR_W)),
              box("WallEFrame", trim, (x, DOOR_H + 0.05, zc), (THICK + 0.06, 0.1, DOOR_W + 0.2))]
    parts += _trims("WallETop", theme, (x, zc), DOOR_W, False, low=False)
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
    floor, wall = room_material(theme, "Floor"), room_material(theme, "Wall")
    comp = {"type": "Room"}
    if with_fields:
        comp.update({"EntranceTrigger": {"ref": "Entrance"}, "ExitTrigger": {"ref": "Exit"},
                     "FocusTrans": {"ref": "Focus"}})
    x, z = w / 2 - THICK / 2, d / 2 - THICK / 2
    parts = [solid("Floor", floor, (0, -0.1, 0), (w, 0.2, d), layer="LAYER_MAP"),
             solid("WallE", wall, (x, HEIGHT / 2, 0), (THICK, HEIGHT, d)),
             solid("WallW", wall, (-x, HEIGHT / 2, 0), (THICK, HEIGHT, d))]
    for name, wx in (("WallE", x), ("WallW", -x)):
        parts += _trims(name, theme, (wx, 0), d, False)
    if side:
        parts = [p for p in parts if not p["name"].startswith("WallE")] + _side_wall(theme, x, w, d)
    parts += _end_wall("WallS", theme, -z, w) + _end_wall("WallN", theme, z, w)
    if theme in OUTDOOR:
        parts += _street(theme, w, d)
    else:
        parts += _ceiling(theme, w, d) + _windows(theme, w, d, side_door_z(d) if side else None)
    parts += [trigger("Entrance", (0, 0, entrance_z(d)), (DOOR_W, 2.0, 0.8), marker()),
              trigger("Exit", (0, 0, d / 2 - 0.8), (DOOR_W, 2.0, 0.8)),
              {"name": "Focus", "transform": {"position": [0, 1.4, d / 4]}}]
    return {"name": f"{theme}{size}{'Side' if side else ''}", "components": [comp], "children": parts}


def plug(theme):
    """Fills a doorway that leads nowhere (the first room's south, the last room's north)."""
    wall = room_material(theme, "Wall")
    return {"name": f"{theme}Plug", "children": [
        solid("Fill", wall, (0, DOOR_H / 2, 0), (DOOR_W, DOOR_H, THICK * 0.9))]
        + _trims("", theme, (0, 0), DOOR_W, True, top=False)}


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
