"""What a level must show a player, checked before it is written: the opening cross-hair (the
first tap of a level is also an aim) rests on nothing that a stray tap must not take, the key
target of the first room stands clear of the main panel, a swing anchor is in view when the
player arrives at the swing start, every room that is not a walk-through has an enemy, no two
rooms of a level are alike, and everything stands inside its room but for an enemy waiting in the
closet behind a side doorway, who must be there when the room has one.
And what every theme's kit must hold (kit_problems): the pieces its room shells are dressed
with, the pieces that say the place at a glance, enough scenery to furnish rooms that differ,
and every piece the levels place.

Geometry is that of the rooms in levels.py and the player template: the eye 1.6 m above the
floor, a 60 degree vertical field of view on the 540 x 960 canvas."""
import math

from . import rooms as R

EYE = 1.6
VFOV = 60.0
CANVAS = (540, 960)
OPEN_PITCH = 12.0  # the opening view looks this far down (positive is down)
ARRIVE_PITCH = 17.0  # the view on arrival in a room, as the walk leaves it
SWING_PITCH = -12.0  # the view at a swing start looks this far up
# Where the main panel leaves the view clear: below the level badge and its progress dots,
# above the hint line, "TAP TO START" and the skin card (screen pixels, y down).
CLEAR_X = (30, 510)
CLEAR_Y = (245, 530)
# Where an anchor reads at a swing start: below the in-game banner, above the hands.
ANCHOR_Y = (200, 700)

# Boxes of what can stand on the centre line: (half width, bottom, top, half depth).
ROLE_BOX = (0.3, 0.0, 1.8, 0.25)
BOMB_BOX = (0.23, 0.0, 0.45, 0.23)
DOOR_BOX = (0.6, 0.0, 2.2, 0.06)
PROP_BOX = (0.3, 0.0, 0.7, 0.3)


def kind(template):
    """What a placed template is, for the checks."""
    if template.startswith("Roles/Hostage"):
        return "hostage"
    if template.startswith("Roles/"):
        return "enemy"
    if template == "Props/Bomb":
        return "bomb"
    if template == "Props/Door":
        return "door"
    if template.startswith("Props/") and not template.startswith(("Props/Break", "Props/Tutorial")):
        return "prop"
    return None


DANGEROUS = ("door", "bomb", "hostage")
BOXES = {"enemy": ROLE_BOX, "hostage": ROLE_BOX, "bomb": BOMB_BOX, "door": DOOR_BOX, "prop": PROP_BOX}


def room_offsets(level):
    """The z of each room's middle along the level."""
    z, out = 0.0, []
    for i, room in enumerate(level.rooms):
        d = R.SIZES[room.size][1]
        if i > 0:
            prev_d = R.SIZES[level.rooms[i - 1].size][1]
            z += prev_d / 2 + d / 2 + (R.CANAL_LEN if room.enter == "swing" else 0)
        out.append(z)
    return out


def name_of(it):
    extra = it[4] if len(it) > 4 else {}
    return extra.get("name") or it[0].split("/")[-1]


def _things(level, offsets):
    """Everything that can stop the centre-line ray: (kind, name, room index, x, z, box, y)."""
    out = []
    for i, room in enumerate(level.rooms):
        d = R.SIZES[room.size][1]
        if i > 0 and room.enter == "door":
            out.append(("door", "Door", i, 0.0, offsets[i] - d / 2 + R.THICK / 2, DOOR_BOX, 0.0))
        for it in room.items:
            k = kind(it[0])
            if not k:
                continue
            extra = it[4] if len(it) > 4 else {}
            out.append((k, name_of(it), i, it[1], offsets[i] + it[2], BOXES[k], extra.get("y", 0.0)))
    return out


def _walls(level, offsets):
    """The end walls along the level: (z, plugged)."""
    out = []
    for i, room in enumerate(level.rooms):
        d = R.SIZES[room.size][1]
        out.append((offsets[i] - d / 2, i == 0))
        out.append((offsets[i] + d / 2, i == len(level.rooms) - 1))
    return out


def first_on_line(level, room_index, pitch):
    """What the cross-hair of a player standing at the room's entrance and looking straight in,
    `pitch` degrees down, rests on: (kind, name, room index) or None for the floor or a wall."""
    offsets = room_offsets(level)
    d = R.SIZES[level.rooms[room_index].size][1]
    z0 = offsets[room_index] + R.entrance_z(d)
    slope = math.tan(math.radians(pitch))
    height = lambda z: EYE - (z - z0) * slope  # noqa: E731
    far = z0 + (EYE / slope if slope > 0 else 1000.0)
    hits = []
    for k, name, i, x, z, (hx, y0, y1, hz), y in _things(level, offsets):
        if abs(x) >= hx or z + hz <= z0:
            continue
        za, zb = max(z - hz, z0), z + hz
        lo, hi = sorted((height(za), height(zb)))
        if hi >= y + y0 and lo <= y + y1 and za < far:
            hits.append((za, (k, name, i)))
    for z, plugged in _walls(level, offsets):
        if z0 < z < far and (plugged or height(z) >= R.DOOR_H):
            hits.append((z, None))
    hits.sort(key=lambda h: h[0])
    return hits[0][1] if hits else None


def project(eye, pitch, point):
    """Screen position (pixels, y down) of a world point seen from `eye` looking along +z,
    `pitch` degrees down; None behind the camera."""
    p = math.radians(pitch)
    f = (0.0, -math.sin(p), math.cos(p))
    u = (0.0, math.cos(p), math.sin(p))
    v = [point[j] - eye[j] for j in range(3)]
    depth = sum(v[j] * f[j] for j in range(3))
    if depth <= 0.05:
        return None
    w, h = CANVAS
    tv = math.tan(math.radians(VFOV / 2))
    th = tv * w / h
    sx = w / 2 + v[0] / depth / th * w / 2
    sy = h / 2 - sum(v[j] * u[j] for j in range(3)) / depth / tv * h / 2
    return sx, sy


def key_target(level):
    """The first room's key target: the item marked key, else its first enemy or bomb."""
    items = level.rooms[0].items
    marked = [it for it in items if len(it) > 4 and it[4].get("key")]
    listed = marked or [it for it in items if kind(it[0]) in ("enemy", "bomb")]
    return listed[0] if listed else None


def swing_points(level, i, offsets=None):
    """A swing into room i: the start the player walks to and the anchor (x, y, z)."""
    offsets = offsets or room_offsets(level)
    room = level.rooms[i]
    d = R.SIZES[room.size][1]
    wall = offsets[i] - d / 2 - R.CANAL_LEN
    ax, ay = room.anchor
    start = (0.0, 0.0, round(wall - R.SWING_BACK, 3))
    anchor = (ax, ay, offsets[i] - d / 2 - R.CANAL_LEN / 2)
    return start, anchor, wall


def _target_y(it):
    extra = it[4] if len(it) > 4 else {}
    k = kind(it[0])
    return extra.get("y", 0.0) + (1.2 if k in ("enemy", "hostage") else 0.25)


def furnishing(room, i):
    """A room's furniture as placed: its scenery templates and where they stand; a theme's
    standard furnishing is laid out mirrored in every other room, as levels.build does."""
    def placed(it):
        mirror = "Mirror" if i % 2 and it[0].endswith(("/Set", "/SetB")) else ""
        return it[0] + mirror, round(it[1], 1), round(it[2], 1)
    return frozenset(placed(it) for it in room.items if it[0].startswith("Scenery/"))


def enemy_layout(room):
    """Where a room's enemies stand, to half a metre."""
    return tuple(sorted((round(it[1] * 2) / 2, round(it[2] * 2) / 2) for it in room.items if kind(it[0]) == "enemy"))


def _alike(level):
    """Pairs of rooms of the same shape, furniture and enemy layout."""
    out = []
    for i, a in enumerate(level.rooms):
        for j in range(i + 1, len(level.rooms)):
            b = level.rooms[j]
            if (a.size, a.side, furnishing(a, i), enemy_layout(a)) == (b.size, b.side, furnishing(b, j), enemy_layout(b)):
                out.append(f"{level.name} rooms {i + 1} and {j + 1}: alike (an {a.size} room with the same "
                           f"furniture and enemies standing the same way)")
    return out


def in_closet(room, it):
    """Whether an item stands in the closet behind the room's side doorway."""
    w, d = R.SIZES[room.size]
    return room.side and abs(it[1] - R.closet_x(w)) < 0.3 and abs(it[2] - R.side_door_z(d)) < 0.5


def _placement(level, i, room):
    """Items out of the room, and a side doorway with nobody behind it."""
    out, where = [], f"{level.name} room {i + 1}"
    w, d = R.SIZES[room.size]
    for it in room.items:
        if kind(it[0]) == "enemy" and in_closet(room, it):
            continue
        if abs(it[1]) > w / 2 - R.THICK or abs(it[2]) > d / 2 - R.THICK:
            out.append(f"{where}: '{name_of(it)}' stands outside the room at ({it[1]}, {it[2]})")
    if room.side and room.size not in R.SIDE_SIZES:
        out.append(f"{where}: an {room.size} room has no side doorway")
    elif room.side and not any(kind(it[0]) == "enemy" and in_closet(room, it) for it in room.items):
        out.append(f"{where}: no enemy waits behind the side doorway")
    return out


def problems(level):
    """What is wrong with a level, one line each, naming the level, the room and the object."""
    out = _alike(level)
    offsets = room_offsets(level)
    for i, room in enumerate(level.rooms):
        where = f"{level.name} room {i + 1}"
        pitch = OPEN_PITCH if i == 0 else ARRIVE_PITCH
        hit = first_on_line(level, i, pitch)
        if i == 0 and level.teaches_drag and hit:
            out.append(f"{where}: the opening cross-hair rests on {hit[0]} '{hit[1]}', so no drag is needed")
        elif hit and hit[0] in DANGEROUS:
            view = "opening" if i == 0 else "arrival"
            out.append(f"{where}: the {view} cross-hair rests on {hit[0]} '{hit[1]}' of room {hit[2] + 1}")
        out += _placement(level, i, room)
        if not room.walk_through and not any(kind(it[0]) == "enemy" for it in room.items):
            out.append(f"{where}: no enemy, and the room is not marked as a walk-through")
        if i > 0 and room.enter == "swing":
            start, anchor, wall = swing_points(level, i, offsets)
            eye = (start[0], EYE, start[2])
            at = project(eye, SWING_PITCH, anchor)
            seen = at and CLEAR_X[0] <= at[0] <= CLEAR_X[1] and ANCHOR_Y[0] <= at[1] <= ANCHOR_Y[1]
            through = EYE + (anchor[1] - EYE) * (wall - eye[2]) / (anchor[2] - eye[2])
            if not seen or through >= R.DOOR_H - 0.1:
                out.append(f"{where}: the swing anchor 'Anchor' is out of the arrival view at the swing start")
    key = key_target(level)
    if key is None:
        out.append(f"{level.name} room 1: no key target")
        return out
    d0 = R.SIZES[level.rooms[0].size][1]
    at = project((0.0, EYE, R.entrance_z(d0)), OPEN_PITCH, (key[1], _target_y(key), key[2]))
    if not at or not (CLEAR_X[0] <= at[0] <= CLEAR_X[1] and CLEAR_Y[0] <= at[1] <= CLEAR_Y[1]):
        out.append(f"{level.name} room 1: the key target '{name_of(key)}' is hidden by the main panel "
                   f"in the opening view")
    return out


SCENERY_PER_KIT = 8  # scenery pieces a theme's kit holds at least, besides its shell's
# The pieces that say each place at a glance.
SAYS_THE_PLACE = {
    "Office": ("Desk", "Chair", "Monitor", "WaterCooler"),
    "Jail": ("Bars", "Bunk"),
    "Road": ("CarBlue", "Cone", "Barrier"),
    "Hospital": ("Bed", "Curtain"),
    "Home": ("Sofa", "Table", "TV"),
    "School": ("Desk", "Blackboard"),
    "Police": ("Counter", "Lockers"),
}


def placed_pieces(levels, furnishings=()):
    """(theme, piece) of every kit piece the levels and the furnishing lists place."""
    items = [it for items in furnishings for it in items]
    items += [it for level in levels for room in level.rooms for it in room.items]
    out = set()
    for it in items:
        parts = it[0].split("/")
        if parts[0] == "Scenery" and len(parts) == 3:
            out.add((parts[1], parts[2]))
    return out


def kit_problems(built, themes, placed=(), generated=("Set", "SetB")):
    """What is missing from the theme kits, one line each naming the theme and the piece.
    built: {theme: {piece name: template}}; placed: (theme, piece) pairs the levels use;
    generated: pieces written from the furnishing lists rather than the kits."""
    out = []
    for theme in themes:
        kit = built.get(theme, {})
        shell = R.shell_pieces(theme)
        for name in shell + SAYS_THE_PLACE.get(theme, ()):
            if name not in kit:
                out.append(f"kit {theme}: no piece '{name}'")
        scenery = len(set(kit) - set(shell))
        if scenery < SCENERY_PER_KIT:
            out.append(f"kit {theme}: {scenery} scenery pieces, {SCENERY_PER_KIT} at least")
    for theme, name in sorted(placed):
        if name not in generated and name not in built.get(theme, {}):
            out.append(f"kit {theme}: no piece '{name}', which a level places")
    return out
