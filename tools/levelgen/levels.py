"""Lays levels out from short descriptions: rooms in a row along +z, each a themed shell with its
scenery, roles and props placed by template name."""
import os

from . import rooms as R
from .checks import OPEN_PITCH, swing_points
from .shapes import place, tf

PREFABS = "Prefabs"
ANCHOR = "Props/SwingAnchor"


class Room:
    """One room of a level.

    enter: how the player gets in from the room before: "walk" (through the open doorway),
    "door" (a door to kick in the doorway) or "swing" (over a water channel on an anchor).
    items: (template, x, z[, yaw[, extra]]) in the room's own frame (origin at its floor's middle,
    +z away from the entrance); extra is merged into the placed object (name, overrides...);
    extra "key" marks the first room's key target, which the opening view must show.
    walk_through: a room without enemies that the player only crosses.
    anchor: (x, height) of the swing anchor over the channel into a swing room.
    side: the room has a doorway in its east wall, with a closet behind it that an enemy comes
    in from (rooms.SIDE_SIZES).
    """

    def __init__(self, size="M", enter="walk", items=(), theme=None, walk_through=False, anchor=None, side=False):
        self.size, self.enter, self.items, self.theme = size, enter, list(items), theme
        self.walk_through, self.side = walk_through, side
        self.anchor = anchor or (0.0, R.ANCHOR_Y)


class Level:
    """teaches_drag: the opening cross-hair rests on nothing to grab, so the first kick needs a drag.
    pace: how fast the level's enemies walk up and strike, 1 for the templates' own; the main knob
    of a level's difficulty (walking speed times pace, the time between blows over pace)."""

    def __init__(self, name, theme, rooms, boss_bt=False, teaches_drag=False, pace=None):
        self.name, self.theme, self.rooms, self.boss_bt = name, theme, rooms, boss_bt
        self.teaches_drag = teaches_drag
        self.pace = pace


def _exists(resources, template):
    return os.path.exists(os.path.join(resources, PREFABS, template + ".json"))


ENEMY_SPEED = 1.1  # the enemy templates' walking speed
ENEMY_ATTACK_CD = {"Roles/EnemyBoss": 1.6}  # the templates' time between blows, 2 s unless listed


def _paced(it, pace):
    """The item with the level's pace given to an enemy."""
    if pace is None or not it[0].startswith("Roles/Enemy"):
        return it
    extra = dict(it[4]) if len(it) > 4 else {}
    cd = round(ENEMY_ATTACK_CD.get(it[0], 2.0) / pace, 2)
    paced = {"Role.AttackCD": cd, "Role.MoveSpeed": round(ENEMY_SPEED * pace, 2)}
    extra["overrides"] = {**extra.get("overrides", {}), **paced}
    return (it[0], it[1], it[2], it[3] if len(it) > 3 else 0, extra)


def _item(resources, it, missing):
    template, x, z = it[0], it[1], it[2]
    yaw = it[3] if len(it) > 3 else 0
    extra = dict(it[4]) if len(it) > 4 else {}
    if not _exists(resources, template):
        missing.add(template)
        return None
    pos = extra.pop("y", 0)
    extra.pop("key", None)
    return place(f"{PREFABS}/{template}", (x, pos, z), yaw, **extra)


def mirrored(items):
    """The same furnishing mirrored left to right."""
    out = []
    for it in items:
        yaw = it[3] if len(it) > 3 else 0
        out.append((it[0], -it[1], it[2], (-yaw) % 360 if yaw else 0) + tuple(it[4:]))
    return out


def group(name, items, resources, missing):
    """A template holding several placed pieces (a theme's standard furnishing)."""
    return {"name": name, "children": [o for o in (_item(resources, it, missing) for it in items) if o]}


def build(level, resources, with_fields, missing, climax=False):
    z = 0.0
    placed = []
    has_breakables = False
    for i, room in enumerate(level.rooms):
        theme = room.theme or level.theme
        w, d = R.SIZES[room.size]
        if i > 0:
            prev_d = R.SIZES[level.rooms[i - 1].size][1]
            z += prev_d / 2 + d / 2 + (R.CANAL_LEN if room.enter == "swing" else 0)
        children = []
        if i == 0:
            children.append(place(f"{PREFABS}/Rooms/{theme}Plug", (0, 0, -d / 2 + R.THICK / 2), name="PlugS"))
        if i == len(level.rooms) - 1:
            children.append(place(f"{PREFABS}/Rooms/{theme}Plug", (0, 0, d / 2 - R.THICK / 2), name="PlugN"))
        overrides = {}
        if i > 0 and room.enter == "door":
            door = _item(resources, ("Props/Door", 0, -d / 2 + R.THICK / 2, 0, {"name": "Door", "y": 1.1}), missing)
            if door:
                children += [door, place(f"{PREFABS}/Rooms/DoorJambs", (0, 0, -d / 2 + R.THICK / 2), name="Jambs")]
                overrides["Room.MyDoor"] = {"ref": f"Map/Room{i + 1}/Door"}
        if i > 0 and room.enter == "swing":
            children.append(place(f"{PREFABS}/Rooms/Canal{int(w)}", (0, 0, -d / 2 - R.CANAL_LEN / 2), name="Canal"))
            anchor = _anchor(resources, level, i, z, d, missing)
            if anchor:
                children.append(anchor)
                overrides["Room.MyTransbeam"] = {"ref": f"Map/Room{i + 1}/Anchor"}
        for it in room.items:
            if i % 2 and it[0].endswith(("/Set", "/SetB")):
                it = (it[0] + "Mirror",) + tuple(it[1:])  # every other room furnished the other way round
            o = _item(resources, _paced(it, level.pace), missing)
            if o:
                children.append(o)
                has_breakables |= it[0].startswith("Props/Break")
        if level.boss_bt and i == len(level.rooms) - 1 and climax:
            children.append(_climax(d))
        shell = f"{theme}{room.size}Side" if room.side else f"{theme}{room.size}"
        use = {"prefab": f"{PREFABS}/Rooms/{shell}", "name": f"Room{i + 1}"}
        if z:
            use["transform"] = tf((0, 0, z))
        if overrides and with_fields:
            use["overrides"] = overrides
        use["children"] = children
        placed.append(use)
    d0 = R.SIZES[level.rooms[0].size][1]
    mm = {"type": "MapManager", "SpawnTrans": {"ref": "Spawn"}, "RoomClearDelay": 0.5}
    if has_breakables:
        mm["BreakableRoot"] = {"ref": "Map"}
    return {"name": level.name,
            "components": [{"type": "NavMeshSurface", "agentRadius": 0.3, "agentHeight": 1.8}],
            "children": [{"name": "Spawn", "transform": tf((0, 0, R.entrance_z(d0)), (OPEN_PITCH, 0, 0))},
                         {"name": "Map", "components": [mm], "children": placed}]}


def _anchor(resources, level, i, room_z, d, missing):
    """The swing anchor over the channel into room i: the player walks back from the near bank to
    where the anchor shows through the doorway, and lands on the room's entrance."""
    if not _exists(resources, ANCHOR):
        missing.add(ANCHOR)
        return None
    start, (ax, ay, _), _ = swing_points(level, i)
    end = [0, 0, round(room_z + R.entrance_z(d), 3)]
    return place(f"{PREFABS}/{ANCHOR}", (ax, ay, -d / 2 - R.CANAL_LEN / 2), name="Anchor",
                 overrides={"Transbeam.StartPos": list(start), "Transbeam.EndPos": end})


def _climax(depth):
    """Bullet time as the player steps into the boss room: a trigger on the room's entrance that
    calls the player's BossBT."""
    return {"name": "Climax", "transform": tf((0, 0, R.entrance_z(depth))),
            "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [R.DOOR_W, 2, 1.2]},
                           {"type": "MethodTrigger", "TargetPath": "Player", "Method": "BossBT", "TriggerTag": "Player"}]}
