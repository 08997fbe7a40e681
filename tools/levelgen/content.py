"""The shipped levels. Rooms are given in their own frame: x across (M rooms span -4..4, S rooms
-3.5..3.5), z away from the entrance (M -6..6, S -5..5; the player arrives at z = -4.8 / -3.8 and
looks towards +z). Enemies stand in front of the player, in view from the entrance; hostages stand
to a side, off the line from the entrance to any enemy (a kicked body flies on along that line);
scenery keeps to the walls and stays low where it stands between the player and a target."""
from . import rooms as R
from .levels import Level, Room

# Role and prop templates by kind, under Prefabs/.
T = {
    "E": "Roles/Enemy", "EF": "Roles/EnemyFemale", "EB": "Roles/EnemyBoss", "ES": "Roles/EnemyShield",
    "EQ": "Roles/EnemyArmed", "H": "Roles/Hostage", "HF": "Roles/HostageFemale", "HG": "Roles/HostageGod",
    "Crate": "Props/Crate", "Barrel": "Props/Barrel", "Chair": "Props/Chair", "Ext": "Props/FireExtinguisher",
    "Bin": "Props/CrateSmall", "Brick": "Props/HoldBrick", "Box": "Props/HoldBox", "Ball": "Props/HoldBall",
    "HitBall": "Props/ItemHitBall", "HitBarrel": "Props/ItemHitBarrel", "HitCrate": "Props/ItemHitCrate",
    "Bomb": "Props/Bomb", "Pot": "Props/BreakPot", "BWall": "Props/BreakWall", "Boards": "Props/BreakBoards",
    "Screen": "Props/BreakScreen",
    "Pointer": "Props/TutorialPointer",
}


def k(kind, x, z, yaw=0, **extra):
    return (T[kind], x, z, yaw, extra) if extra else (T[kind], x, z, yaw)


def s(theme, name, x, z, yaw=0, **extra):
    return (f"Scenery/{theme}/{name}", x, z, yaw, extra) if extra else (f"Scenery/{theme}/{name}", x, z, yaw)


def enemies(*xz, kind="E"):
    return [k(kind, x, z, 180) for x, z in xz]


STAY = {"Role.InitStay": True}  # an enemy who waits where he stands when woken

# Guides: one idea each, no words. ---------------------------------------------------------

GUIDES = [
    # The enemy stands off the opening cross-hair: the first tap shows a pointer over him, and the
    # first kick takes a drag onto him. One pointer shows while the aim is on nothing, the other
    # while it is on him; both retire when he is grabbed.
    Level("Level_Guide01", "Office", [
        Room("S", items=[k("E", 1.2, 2.0, 200, name="Enemy", key=True), s("Office", "Plant", -2.9, 4.4),
                         s("Office", "Plant", 2.9, 4.4), s("Office", "WaterCooler", -3.0, -0.5),
                         k("Pointer", 1.2, 2.0, 0, name="PointerSeek", y=2.15, overrides={
                             "PointOut.PointOutArray": [{"ref": "Map/Room1/Enemy"}]}),
                         k("Pointer", 1.2, 2.0, 0, name="Pointer", y=2.15, overrides={
                             "PointOut.LockPointOut": {"ref": "Map/Room1/Enemy"},
                             "PointOut.PointOutArray": [{"ref": "Map/Room1/Enemy"}]})]),
    ], teaches_drag=True),
    Level("Level_Guide02", "Home", [
        # One enemy who stays put behind a barrel on the line of the kick: kick the barrel into him.
        Room("M", items=[k("E", 0.5, 3.6, 180, overrides=STAY), k("Barrel", 0.35, 1.6, name="Barrel", key=True),
                         k("Pointer", 0.35, 1.6, 0, name="Pointer", y=1.45, overrides={
                             "PointOut.LockPointOut": {"ref": "Map/Room1/Barrel"},
                             "PointOut.PointOutArray": [{"ref": "Map/Room1/Barrel"}]}),
                         k("Crate", -1.4, 1.0),
                         s("Home", "Sofa", -2.9, 2.0, 90), s("Home", "Rug", 0, 2.5),
                         s("Home", "Shelf", -2.6, 5.55, 180), s("Home", "FloorLamp", 3.4, 5.3),
                         s("Common", "Picture", 2.2, 5.78, 180, y=1.7), s("Home", "TV", 3.3, 2.4, -90)]),
        Room("M", "door", items=[*enemies((-1.2, 3.0), (1.0, 3.6)), s("Home", "Table", 1.8, -1.0),
                                 k("Brick", 1.8, -1.0, 0, y=0.45), s("Home", "TV", 0, 5.4, 180),
                                 s("Home", "FloorLamp", -3.4, 5.2)]),
    ]),
    Level("Level_Guide03", "Road", [
        # Three enemies who stay put around a bomb: one kick of the bomb takes them all.
        Room("M", items=[*(k("E", x, z, 180, overrides=STAY) for x, z in ((-0.8, 3.2), (0.2, 3.8), (1.0, 3.0))),
                         k("Bomb", 0.5, 2.4, name="Bomb", key=True),
                         k("Pointer", 0.5, 2.4, 0, name="Pointer", y=0.95, overrides={
                             "PointOut.LockPointOut": {"ref": "Map/Room1/Bomb"},
                             "PointOut.PointOutArray": [{"ref": "Map/Room1/Bomb"}]}),
                         s("Road", "CarBlue", -2.8, 1.5), s("Road", "Cone", 2.6, 0.5), s("Road", "Cone", 3.0, 2.5)]),
        Room("M", "swing", items=[*enemies((-1, 2.5), (1.2, 3.2)), s("Road", "Barrier", 0, 5.3),
                                  s("Road", "StreetLamp", 3.4, 1.0)]),
    ]),
]

# Regular levels: two per theme of the boss cycle. -------------------------------------------

WALL = 5.78  # the face of an M room's north wall: wall-mounted pieces stand here, facing the player
OFFICE = [s("Office", "Desk", -2.9, 1.4, 90), s("Office", "Monitor", -3.0, 1.4, 90, y=0.75),
          s("Office", "Chair", -2.2, 1.4, -90), s("Office", "Desk", 2.9, 3.2, 90),
          s("Office", "Monitor", 3.0, 3.2, -90, y=0.75), s("Office", "Chair", 2.2, 3.2, 90),
          s("Office", "Desk", -2.5, -1.4, 90), s("Office", "Cabinet", -3.3, 5.4, 180),
          s("Office", "WaterCooler", -2.5, 5.5), s("Office", "Whiteboard", 2.3, WALL, 180),
          s("Office", "Plant", 3.4, 5.3), s("Common", "WallClock", -1.7, WALL, 180, y=2.4),
          s("Office", "WasteBin", 2.6, 5.4)]
JAIL = [s("Jail", "Bars", -2.45, 4.1), s("Jail", "Bunk", -2.6, 5.2), s("Jail", "Bars", 2.45, 4.1),
        s("Jail", "Bunk", 2.6, 5.2), s("Jail", "Toilet", 1.6, 5.3, 180), s("Jail", "Bench", -3.4, 0.5, 90),
        s("Jail", "Lamp", 0, WALL, 180),
        s("Jail", "Camera", 3.2, WALL, 180)]
ROAD = [s("Road", "Shopfront", -2.4, WALL, 180), s("Road", "Shopfront", 2.4, WALL, 180),
        s("Road", "CarBlue", -2.8, 2.4), s("Road", "CarCream", 2.8, -0.5, 180), s("Road", "Cone", 1.8, 4.6),
        s("Road", "Cone", 2.6, 3.8), s("Road", "StreetLamp", 3.5, 4.6, -90),
        s("Road", "Line", 0, -2.5), s("Road", "Line", 0, 0.5),
        s("Road", "Hydrant", -3.3, 4.4)]
HOSPITAL = [s("Hospital", "Bed", -2.8, 1.2, 90), s("Hospital", "IVStand", -2.0, 0.2),
            s("Hospital", "Curtain", -2.8, 2.6), s("Hospital", "Bed", 2.8, 3.6, -90),
            s("Hospital", "Curtain", 2.8, 2.2), s("Hospital", "Cabinet", -3.0, 5.4, 180),
            s("Hospital", "Sign", 2.3, WALL, 180), s("Common", "Window", -2.0, WALL, 180, y=1.7),
            s("Hospital", "Monitor", -3.4, -0.2, 90)]
HOME = [s("Home", "Sofa", -2.9, 2.4, 90), s("Home", "Table", -1.9, 2.4, 90), s("Home", "TV", 3.3, 2.4, -90),
        s("Home", "Rug", 0.4, 2.4), s("Home", "Shelf", -3.0, 5.55, 180), s("Home", "FloorLamp", 3.4, 5.3),
        s("Common", "Window", 2.2, WALL, 180, y=1.5), s("Common", "Picture", -1.8, WALL, 180, y=1.7),
        s("Home", "Clock", -3.4, 4.4, 90)]
SCHOOL = [s("School", "Blackboard", -2.4, WALL, 180), s("School", "TeacherDesk", -2.2, 4.2, 180),
          s("School", "Globe", -1.7, 4.2, 0, y=0.78), s("School", "Desk", -2.1, -1.0), s("School", "Desk", -2.1, 1.2),
          s("School", "Desk", 2.1, -1.0), s("School", "Desk", 2.1, 1.2), s("School", "Desk", 2.1, 3.4),
          s("Common", "WallClock", 2.3, WALL, 180, y=2.3), s("Office", "Plant", 3.4, 5.3),
          s("School", "Noticeboard", 2.3, WALL, 180)]
POLICE = [s("Police", "Counter", -2.4, 4.6, 180), s("Police", "Board", -2.4, WALL, 180),
          s("Police", "Lockers", 2.7, 5.5, 180), s("Police", "Bench", 3.4, 1.5, -90),
          s("Common", "WallClock", 1.6, WALL, 180, y=2.6), s("Office", "Plant", -3.4, 1.0),
          s("Police", "Flag", -3.5, 5.4)]


# A second furnishing per theme, laid out another way (the middle kept clear for the view).
OFFICE_B = [s("Office", "Cabinet", -3.4, -1.2, 90), s("Office", "Cabinet", -3.4, -0.5, 90),
            s("Office", "Desk", 2.9, -0.6, 90), s("Office", "Monitor", 3.0, -0.6, -90, y=0.75),
            s("Office", "Chair", 2.2, -0.6, 90), s("Office", "WaterCooler", 3.3, 5.3),
            s("Office", "Plant", -3.3, 5.3), s("Office", "Plant", -3.3, 2.0),
            s("Common", "Window", -2.2, WALL, 180, y=1.6), s("Common", "Window", 2.2, WALL, 180, y=1.6),
            s("Office", "Printer", -2.3, 5.45, 180)]
JAIL_B = [s("Jail", "Bunk", -2.9, -1.0, 90), s("Jail", "Bunk", 2.9, 1.5, 90), s("Jail", "Bench", -3.3, 3.0, 90),
          s("Jail", "Toilet", 3.2, 5.2, 180), s("Jail", "Lamp", -2.0, WALL, 180), s("Jail", "Lamp", 2.0, WALL, 180),
          s("Jail", "Sink", -3.1, 5.35, 180), s("Jail", "Tally", -1.4, WALL, 180)]
ROAD_B = [s("Road", "CarGreen", -2.7, 0.5), s("Road", "Barrier", 2.6, 4.8), s("Road", "Cone", -1.9, 3.6),
          s("Road", "Cone", 2.0, -1.5), s("Road", "StreetLamp", -3.5, 4.8, 90), s("Road", "Shopfront", 2.4, WALL, 180),
          s("Road", "Line", 0, 2.0),
          s("Road", "TrashBin", 3.3, 2.2)]
HOSPITAL_B = [s("Hospital", "Bed", 2.8, -0.6, -90), s("Hospital", "Bed", -2.8, 2.8, 90),
              s("Hospital", "IVStand", 2.0, -1.6), s("Hospital", "IVStand", -2.0, 1.8),
              s("Hospital", "Cabinet", 3.0, 5.4, 180), s("Common", "WallClock", -1.6, WALL, 180, y=2.4),
              s("Hospital", "Sign", 2.2, WALL, 180),
              s("Hospital", "Wheelchair", -3.0, 5.0, 180)]
HOME_B = [s("Home", "Shelf", 3.0, 5.55, 180), s("Home", "Sofa", 2.9, -0.2, -90), s("Home", "Table", -2.6, 1.5),
          s("Home", "FloorLamp", -3.4, 5.3), s("Home", "Rug", -0.3, -1.2), s("Home", "TV", -3.3, -1.0, 90),
          s("Common", "Picture", 1.8, WALL, 180, y=1.7),
          s("Home", "Fridge", 3.35, 4.2, -90)]
SCHOOL_B = [s("School", "Blackboard", 2.2, WALL, 180), s("School", "TeacherDesk", 2.2, 4.0, 180),
            s("School", "Desk", -2.6, -1.4), s("School", "Desk", -2.6, 0.6), s("School", "Desk", -2.6, 2.6),
            s("School", "Globe", -3.3, 5.2), s("Common", "Window", -2.2, WALL, 180, y=1.6),
            s("School", "Bookcase", 3.55, 1.5, -90)]
POLICE_B = [s("Police", "Lockers", -2.8, 5.5, 180), s("Police", "Board", 2.2, WALL, 180),
            s("Police", "Bench", -3.4, 0.0, 90), s("Police", "Bench", 3.4, 2.6, -90),
            s("Common", "WallClock", -1.0, WALL, 180, y=2.6), s("Office", "Plant", 3.3, -1.2),
            s("Police", "FileCabinet", 3.4, 4.4, -90)]

# Each theme's standard furnishing of an M room, written as a template of its own, and the second.
SETS = {"Office": OFFICE, "Jail": JAIL, "Road": ROAD, "Hospital": HOSPITAL, "Home": HOME, "School": SCHOOL,
        "Police": POLICE}
SETS_B = {"Office": OFFICE_B, "Jail": JAIL_B, "Road": ROAD_B, "Hospital": HOSPITAL_B, "Home": HOME_B,
          "School": SCHOOL_B, "Police": POLICE_B}
OFFICE, JAIL, ROAD, HOSPITAL, HOME, SCHOOL, POLICE = ([s(t, "Set", 0, 0)] for t in SETS)


def alt(theme, dz=0.0):
    """The theme's second furnishing; dz moves it back in a longer room."""
    return [s(theme, "SetB", 0, dz)]


def long_set(theme):
    """The standard furnishing against the far wall of an L room."""
    return [s(theme, "Set", 0, 1.5)]


# Where enemies stand, besides ahead: on a low stage, behind low cover, in the far doorway.
COVER = {"Office": ("Office", "Desk"), "Jail": ("Jail", "Bench"), "Road": ("Road", "Barrier"),
         "Hospital": ("Jail", "Bench"), "Home": ("Jail", "Bench"), "School": ("School", "Desk"),
         "Police": ("Police", "Bench")}


def stage(x, z, *xs, kind="E"):
    """Enemies on a low stage centred at (x, z), standing at the given x offsets."""
    return [s("Common", "Stage", x, z)] + [k(kind, x + dx, z + 0.1, 180, y=0.3) for dx in xs]


def behind(theme, x, z, kind="E"):
    """An enemy behind a low piece of cover standing between him and the entrance."""
    t, name = COVER[theme]
    return [s(t, name, x, z - 0.9), k(kind, x, z, 180)]


def doorway(size, kind="E", x=0.3):
    """An enemy in the far doorway, who walks in when woken."""
    return [k(kind, x, {"M": 5.3, "S": 4.3, "L": 6.8, "W": 4.3, "N": 3.3}[size], 180)]


def side_entry(size, kind="E"):
    """An enemy in the closet behind the room's side doorway (a room with side=True), who comes
    in through it when woken."""
    w, d = R.SIZES[size]
    return [k(kind, R.closet_x(w), R.side_door_z(d), 270, name="SideDoorEnemy")]


def long_alt(theme):
    """The second furnishing, moved back against the far wall of an L room."""
    return alt(theme, 1.5)


# Furnishings of the other shapes, by hand: W rooms (10 x 10, the far wall's face at z = 4.78),
# S rooms (7 x 10) and N rooms (6 x 8, the far wall's face at 3.78). Pieces keep to the walls; a
# W room's east wall stays clear about z = 2.5, where a side doorway may open.
WWALL, NWALL = 4.78, 3.78
WIDE = {
    "Office": [s("Office", "Desk", -4.0, 0.2, 90), s("Office", "Monitor", -4.1, 0.2, 90, y=0.75),
               s("Office", "Cabinet", 4.4, -1.6, -90), s("Office", "WaterCooler", 4.4, 4.4),
               s("Office", "Plant", -4.4, 4.4), s("Office", "Whiteboard", -2.0, WWALL, 180),
               s("Common", "Window", 2.2, WWALL, 180, y=1.6)],
    "Jail": [s("Jail", "Bunk", -4.0, 0.4, 90), s("Jail", "Bars", -3.5, 3.2), s("Jail", "Toilet", 4.3, 4.3, 180),
             s("Jail", "Bench", 4.4, -1.4, -90), s("Jail", "Lamp", -1.5, WWALL, 180)],
    "Road": [s("Road", "CarCream", -3.7, 0.6), s("Road", "Shopfront", 2.2, WWALL, 180),
             s("Road", "StreetLamp", -4.5, 4.3, 90), s("Road", "Cone", 4.2, -1.2), s("Road", "Line", 0, 1.0)],
    "Hospital": [s("Hospital", "Bed", -4.1, 1.0, 90), s("Hospital", "Curtain", -3.6, 3.0),
                 s("Hospital", "IVStand", -3.2, -0.4), s("Hospital", "Cabinet", 4.3, -1.4, -90),
                 s("Hospital", "Sign", -1.8, WWALL, 180), s("Common", "Window", 2.2, WWALL, 180, y=1.7)],
    "Home": [s("Home", "Sofa", -4.2, 1.2, 90), s("Home", "Rug", -1.2, 1.2), s("Home", "Shelf", 1.8, 4.55, 180),
             s("Home", "FloorLamp", -4.4, 4.4), s("Home", "TV", 4.3, -1.2, -90),
             s("Common", "Picture", -2.0, WWALL, 180, y=1.7)],
    "School": [s("School", "Blackboard", -1.6, WWALL, 180), s("School", "Desk", -4.0, -0.6),
               s("School", "Desk", -4.0, 1.6), s("School", "Desk", 4.0, -1.2), s("School", "Globe", 4.3, 4.3),
               s("Common", "WallClock", 2.2, WWALL, 180, y=2.3)],
    "Police": [s("Police", "Lockers", -3.6, 4.5, 180), s("Police", "Bench", -4.4, 0.6, 90),
               s("Police", "Board", 1.8, WWALL, 180), s("Office", "Plant", 4.3, 4.3),
               s("Common", "WallClock", -1.0, WWALL, 180, y=2.6)],
}
SMALL = {
    "Office": [s("Office", "Cabinet", -3.0, 4.2, 180), s("Office", "Desk", 2.8, 0.4, 90),
               s("Office", "Plant", 3.0, 4.3), s("Common", "WallClock", -1.2, WWALL, 180, y=2.4)],
    "Jail": [s("Jail", "Bench", -2.9, 1.0, 90), s("Jail", "Bunk", 2.5, 4.2), s("Jail", "Lamp", -1.2, WWALL, 180)],
    "Road": [s("Road", "Barrier", -2.2, 4.0), s("Road", "Cone", -2.8, 1.0), s("Road", "Cone", 2.8, 3.0),
             s("Road", "StreetLamp", 3.1, -1.0, -90)],
    "Hospital": [s("Hospital", "Bed", -2.6, 2.2, 90), s("Hospital", "IVStand", -2.0, 0.8),
                 s("Hospital", "Cabinet", 2.9, 4.3, 180)],
    "Home": [s("Home", "Table", 0, 3.6), s("Home", "FloorLamp", -3.0, 4.3), s("Home", "Shelf", 2.6, 4.55, 180),
             s("Common", "Picture", -1.4, WWALL, 180, y=1.7)],
    "School": [s("School", "Desk", -2.4, 1.0), s("School", "Desk", 2.4, 1.0), s("School", "Desk", -2.4, 3.2),
               s("School", "Blackboard", 0.6, WWALL, 180)],
    "Police": [s("Police", "Bench", -2.9, 1.0, 90), s("Police", "Lockers", 2.4, 4.5, 180),
               s("Common", "WallClock", -1.0, WWALL, 180, y=2.6)],
}
NARROW = {
    "Road": [s("Road", "Cone", -2.4, 2.8), s("Road", "Cone", 2.4, 0.2), s("Road", "Shopfront", -1.4, NWALL, 180)],
    "Hospital": [s("Hospital", "Bed", 2.4, 1.0, -90), s("Hospital", "Sign", -1.2, NWALL, 180),
                 s("Hospital", "IVStand", 2.2, -0.4)],
    "Police": [s("Police", "Bench", -2.5, 0.4, 90), s("Police", "Board", 1.2, NWALL, 180)],
}


REGULAR = [
    Level("Level_Office01", "Office", [
        Room("M", items=OFFICE + [k("E", -0.8, 3.0, 180), *behind("Office", 1.2, 3.9), k("Crate", 0.2, 1.0),
                                  k("Bin", -1.5, 0.2)]),
        Room("W", "door", side=True, items=WIDE["Office"] + [*stage(-1.6, 3.2, -0.5, 0.5), k("E", 2.2, 1.0, 200),
                                                             *side_entry("W"), k("Ext", 1.4, -0.6),
                                                             k("Chair", -1.2, 0.0)]),
        Room("L", items=long_alt("Office") + [k("E", -2.0, -0.4, 150), *behind("Office", 1.0, 4.0),
                                             *doorway("L", "EQ"), k("Barrel", 0.6, 1.2)]),
    ]),
    Level("Level_Office02", "Office", [
        Room("L", items=long_set("Office") + [k("E", -0.6, 3.4, 180), k("E", 1.8, 0.6, 200), k("Boards", 0, 5.9),
                                             k("Brick", 1.2, -1.6), k("HitCrate", -0.6, -0.4)]),
        Room("M", items=alt("Office") + [*stage(0, 4.0, -0.6, 0.6), k("E", 2.2, 1.2, 210), k("Bomb", 0.3, 3.0)]),
        Room("S", "door", items=SMALL["Office"] + [k("EB", 0, 3.2, 180), k("E", -1.8, 1.4, 160),
                                                   *behind("Office", 1.4, 2.6), k("Crate", -0.8, 0.2)]),
    ], boss_bt=True),
    Level("Level_Jail01", "Jail", [
        Room("S", items=SMALL["Jail"] + [k("H", 2.5, 0.4, 180), k("E", -1.0, 2.6, 180), k("E", 0.9, 3.6, 180),
                                         k("Crate", 0, 0.5)]),
        Room("M", "door", items=alt("Jail") + [k("ES", -0.4, 3.4, 180), *behind("Jail", 1.6, 2.6),
                                               k("E", -1.9, 0.5, 150), k("Barrel", -0.8, 0.8)]),
        Room("L", items=long_set("Jail") + [*stage(0.6, 5.0, -0.5, 0.5), k("HF", -3.0, -1.0, 180), k("E", -1.6, 2.4, 170),
                                           k("Box", 0.4, -0.6)]),
    ]),
    Level("Level_Jail02", "Jail", [
        Room("M", items=JAIL + [k("ES", -0.8, 3.0, 180), k("E", 2.0, 1.2, 210), k("Crate", 0.2, 1.0)]),
        Room("L", "swing", items=long_alt("Jail") + [k("E", -1.8, 1.0, 160), *stage(0.4, 4.6, -0.5, 0.5),
                                                    k("Bomb", 0.6, 3.9)]),
        Room("W", items=WIDE["Jail"] + [k("EB", 0.3, 3.2, 180), k("E", -2.6, 1.6, 150), *behind("Jail", 2.4, 2.2)]),
    ], boss_bt=True),
    Level("Level_Road01", "Road", [
        Room("L", items=long_set("Road") + [k("E", -0.5, 3.4, 180), k("E", -2.2, 0.4, 150), *doorway("L"),
                                           k("Barrel", 0.8, 1.4)]),
        Room("M", "swing", items=alt("Road") + [s("Common", "Fountain", -2.4, 4.4), k("E", -1.3, 2.4, 170),
                                                *behind("Road", 1.3, 3.8)]),
        Room("N", items=NARROW["Road"] + [k("EQ", 0.4, 2.6, 180), k("E", -1.6, 1.0, 150), k("Crate", -0.6, -0.6)]),
    ]),
    Level("Level_Road02", "Road", [
        Room("M", items=ROAD + [k("E", -0.6, 3.0, 180), *stage(0.8, 4.2, 0), k("Bomb", -0.3, 2.4)]),
        Room("W", "door", side=True, items=WIDE["Road"] + [k("EQ", -1.2, 3.0, 180), k("ES", 1.8, 3.8, 190),
                                                           *side_entry("W"), k("Barrel", 0, 0.4)]),
        Room("S", items=SMALL["Road"] + [k("E", -1.0, 2.0, 180), *behind("Road", 1.0, 3.2)]),
        Room("L", items=long_alt("Road") + [k("EB", 0, 4.4, 180), k("E", -2.2, 1.6, 160), k("E", 1.2, 5.8, 190),
                                           k("Crate", 0.8, 0.8)]),
    ], boss_bt=True),
    Level("Level_Hospital01", "Hospital", [
        Room("M", items=HOSPITAL + [k("E", -0.4, 3.2, 180), *stage(1.2, 4.6, 0), k("Ext", 0.6, 0.6),
                                    k("HitBarrel", -0.8, 1.2)]),
        Room("S", items=SMALL["Hospital"] + [k("HF", -2.4, -0.6, 180), k("E", -0.9, 3.0, 180), k("E", 1.2, 2.2, 200),
                                             *doorway("S", x=-0.3), k("Bin", 0.6, 0.2)]),
        Room("L", "door", side=True, items=long_alt("Hospital") + [k("EQ", -0.6, 4.4, 180), *side_entry("L"),
                                                                   k("E", -2.2, 1.0, 160), k("Box", 0.8, -0.8)]),
    ]),
    Level("Level_Hospital02", "Hospital", [
        Room("N", items=NARROW["Hospital"] + [s("Common", "Trough", -1.8, 2.8), k("E", -0.4, 2.4, 180),
                                              k("E", 1.2, 3.0, 190)]),
        Room("M", "swing", items=alt("Hospital") + [k("E", -1.2, 2.8, 170), *behind("Hospital", 1.2, 3.8),
                                                    k("E", 0.2, 4.8, 180), k("Crate", 0, 1.0)]),
        Room("W", items=WIDE["Hospital"] + [k("H", -1.8, 4.0, 180), k("EB", 0.4, 3.0, 180), k("E", 2.8, 1.2, 210),
                                           k("Barrel", -0.8, 0.6)]),
    ], boss_bt=True),
    Level("Level_Home01", "Home", [
        Room("W", items=WIDE["Home"] + [s("Common", "Pool", 2.6, 3.6), k("E", -0.8, 3.0, 180), k("E", 3.0, 0.8, 215),
                                       k("Pot", -1.0, 1.2), k("Brick", 0.4, 0.0)]),
        Room("M", "door", items=alt("Home") + [*stage(-0.8, 4.0, -0.5, 0.5), k("E", 1.8, 2.7, 205), k("Pot", 1.8, 4.6),
                                               k("Crate", -0.4, 0.8)]),
        Room("S", items=SMALL["Home"] + [k("EF", -2.3, 0.8, 150), k("EF", 1.0, 2.2, 180), k("EF", 2.3, 3.4, 200),
                                         k("Chair", 0.6, 0.2)]),
    ]),
    Level("Level_Home02", "Home", [
        Room("M", items=HOME + [k("E", -0.8, 3.2, 180), *behind("Home", 1.2, 4.0), k("Box", 0.6, 0.6),
                                k("HitBall", -0.8, 0.4)]),
        Room("L", side=True, items=long_alt("Home") + [k("HG", -1.8, 3.2, 180), k("E", -0.6, 4.8, 180),
                                                      k("E", 1.6, 1.4, 200), *side_entry("L"), k("Bomb", 0.8, 4.4)]),
        Room("W", "door", items=WIDE["Home"] + [k("EB", 0.4, 3.4, 180), *stage(-2.4, 2.8, 0), k("E", 2.4, 1.2, 210),
                                               k("Barrel", 0, 0.6)]),
    ], boss_bt=True),
    Level("Level_School01", "School", [
        Room("S", items=SMALL["School"] + [k("E", -0.6, 2.6, 180), k("E", 0.8, 3.4, 180), k("E", 2.4, -0.4, 220),
                                           k("Ball", 0.4, -0.6)]),
        Room("M", "swing", items=alt("School") + [k("E", -1.2, 3.4, 175), k("E", 1.4, 1.8, 195), k("Bin", 1.2, 0.6)]),
        Room("L", items=long_set("School") + [k("ES", 0, 4.4, 180), *behind("School", -0.9, 3.4, kind="EF"),
                                             *stage(1.6, 5.6, 0, kind="EF"), k("Crate", -0.6, 1.0)]),
    ]),
    Level("Level_School02", "School", [
        Room("M", items=SCHOOL + [k("E", -0.8, 3.4, 180), k("E", 1.6, 1.8, 200), k("HitBall", 0.3, 0.8)]),
        Room("W", "door", side=True, items=WIDE["School"] + [*stage(0.6, 3.6, -0.5, 0.5, kind="EF"),
                                                             k("EF", -2.6, 1.4, 160), *side_entry("W", kind="EF"),
                                                             k("Bomb", 0.9, 2.9)]),
        Room("L", items=long_alt("School") + [k("HF", -1.8, 4.4, 180), k("EB", 0.4, 4.0, 180), k("E", 1.8, 1.6, 200),
                                             k("BWall", 0.6, 6.4), k("Ext", 0.8, 0.0)]),
    ], boss_bt=True),
    Level("Level_Police01", "Police", [
        Room("L", items=long_set("Police") + [k("H", -2.3, -0.8, 180), k("E", -0.6, 3.0, 180), *doorway("L", x=0.6),
                                             k("HitCrate", 0.4, 0.2)]),
        Room("M", "door", side=True, items=alt("Police") + [k("ES", -0.8, 3.4, 180), k("EQ", 1.2, 4.6, 190),
                                                            *side_entry("M"), k("Bin", 0.2, 0.8)]),
        Room("S", items=SMALL["Police"] + [*behind("Police", -1.0, 3.0), k("E", 0.6, 3.8, 180), k("E", 2.2, 1.0, 210),
                                           k("Ext", -0.6, 0.2)]),
    ]),
    Level("Level_Police02", "Police", [
        Room("M", items=POLICE + [k("E", -0.8, 3.0, 180), k("E", 0.2, 3.8, 180), k("E", 2.0, 1.4, 205),
                                  k("Bomb", 0.5, 2.6)]),
        Room("L", items=long_alt("Police") + [k("HG", -1.8, 2.4, 180), *stage(0.6, 5.0, -0.5, 0.5),
                                             k("Bomb", 0.9, 4.3)]),
        Room("N", "door", items=NARROW["Police"] + [k("EQ", 0.4, 2.4, 180), k("E", -1.4, 1.6, 160)]),
        Room("W", items=WIDE["Police"] + [k("EB", 0, 3.4, 180), *behind("Police", -2.2, 2.6), k("E", 2.4, 1.6, 210),
                                         k("Barrel", 0.8, 0.6)]),
    ], boss_bt=True),
]


# Regular levels, third and fourth of each theme: rooms of other shapes and furnishings, enemies
# on the flanks, raised, behind cover and coming in through the far doorway. -----------------

MORE = {
    "Office": [
        Level("Level_Office03", "Office", [
            Room("M", items=alt("Office") + [*behind("Office", 1.2, 3.6), k("E", -2.4, 1.0, 150),
                                             k("HitCrate", 0.6, 0.4)]),
            Room("L", "door", items=long_set("Office") + [*stage(0, 4.8, -0.6, 0.6), k("E", 1.9, 1.6, 200),
                                                          k("Box", -1.0, -0.4)]),
            Room("S", items=[s("Office", "Cabinet", -3.0, 4.2, 180), s("Office", "Plant", 3.0, 4.3),
                             k("H", 2.5, -1.0, 180), *enemies((-1.0, 2.4), (0.8, 3.0)), *doorway("S"),
                             k("Screen", 2.0, 4.4)]),
        ]),
        Level("Level_Office04", "Office", [
            Room("S", items=[s("Office", "Desk", -2.6, 2.0, 90), s("Office", "Plant", 2.9, 4.3),
                             *enemies((-0.8, 2.6), (1.0, 2.0)), k("Ball", 0.5, -0.6)]),
            Room("M", "swing", items=alt("Office") + [k("E", 2.4, 0.8, 210), k("ES", -0.6, 3.2, 180),
                                                      k("E", 0.9, 4.2, 180), k("Bomb", 0.3, 3.0)]),
            Room("L", items=long_set("Office") + [*stage(0, 5.0, 0), k("EB", 0, 5.1, 180, y=0.3),
                                                  *behind("Office", -1.6, 2.6), k("E", 1.6, 1.8, 180)]),
        ], boss_bt=True),
    ],
    "Jail": [
        Level("Level_Jail03", "Jail", [
            Room("W", items=[s("Jail", "Bunk", -4.0, -1.0, 90), s("Jail", "Bunk", 4.0, 1.0, 90),
                             s("Jail", "Lamp", 0, 4.78, 180), s("Jail", "Toilet", -4.0, 4.0, 90),
                             k("E", 0.2, 3.6, 180), k("E", -3.0, 1.6, 150), k("E", 2.6, 3.0, 210),
                             k("Brick", -0.8, 0.2)]),
            Room("M", "door", items=alt("Jail") + [*behind("Jail", -1.0, 3.4, kind="EQ"), k("E", 1.4, 2.6, 180),
                                                   k("HitBarrel", 0.6, 0.6)]),
            Room("S", items=[s("Jail", "Bench", -2.9, 1.0, 90), k("HF", -2.4, -0.8, 180),
                             *enemies((-0.6, 2.8), (1.2, 2.2)), k("Pot", 2.4, 3.8)]),
        ]),
        Level("Level_Jail04", "Jail", [
            Room("M", items=alt("Jail") + [*stage(-1.2, 3.8, -0.4, 0.5), k("E", 2.0, 1.8, 200),
                                           k("Box", 0.5, 0.2)]),
            Room("L", "swing", items=long_set("Jail") + [k("ES", 0.4, 4.4, 180), k("E", -2.3, 2.0, 150),
                                                         k("E", 1.8, 1.2, 200), *doorway("L", x=-0.4)]),
            Room("W", items=WIDE["Jail"] + [k("EB", 0, 3.6, 180), k("EQ", -1.6, 2.4, 180), k("E", 1.6, 2.8, 180),
                                            k("Bomb", 0.9, 3.2), k("BWall", -0.8, 4.2)]),
        ], boss_bt=True),
    ],
    "Road": [
        Level("Level_Road03", "Road", [
            Room("L", items=long_set("Road") + [*behind("Road", 0.6, 4.2), k("E", -2.2, 0.6, 150),
                                                k("E", 1.6, 5.6, 190), k("HitBall", 0.4, 0.0)]),
            Room("M", "swing", items=alt("Road") + [s("Common", "Fountain", 2.2, 2.6), k("E", -1.2, 3.0, 180),
                                                    k("ES", 0.6, 4.0, 180)]),
            Room("S", "door", items=[s("Road", "Cone", -2.8, 1.0), s("Road", "Cone", 2.8, 3.0),
                                     k("H", -2.4, 0.0, 180), *enemies((0.6, 2.2), (1.6, 3.4)), k("Bomb", 1.1, 2.8)]),
        ]),
        Level("Level_Road04", "Road", [
            Room("M", items=alt("Road") + [k("EQ", -0.8, 3.4, 180), k("E", 2.3, 1.4, 210), k("Brick", 0.6, 0.2)]),
            Room("W", "door", items=[s("Road", "CarBlue", -3.6, 0.0), s("Road", "CarCream", 3.6, 2.0, 180),
                                     s("Road", "StreetLamp", 4.4, 4.2, -90), k("HG", -3.0, 3.6, 180),
                                     k("E", -1.4, 2.6, 180), k("E", 1.2, 3.2, 180), k("E", 0, 4.0, 180),
                                     k("Bomb", -0.2, 3.0)]),
            Room("L", items=long_set("Road") + [*stage(0, 5.2, -0.7, 0.7), k("EB", 0, 3.2, 180),
                                                k("E", -2.2, 1.6, 160), k("Barrel", 1.0, 0.2), k("Boards", -1.4, 6.6)]),
        ], boss_bt=True),
    ],
    "Hospital": [
        Level("Level_Hospital03", "Hospital", [
            Room("M", items=alt("Hospital") + [k("E", -1.0, 3.2, 180), *behind("Hospital", 1.4, 3.8),
                                               k("Ext", -0.4, 0.4), k("Screen", -1.6, 5.0)]),
            Room("S", "door", items=[s("Hospital", "Bed", -2.6, 2.2, 90), s("Hospital", "IVStand", -2.0, 0.8),
                                     k("HF", 2.5, 0.0, 180), k("E", -0.9, 3.0, 180), k("E", 0.8, 2.4, 180),
                                     *doorway("S", x=-0.3)]),
            Room("L", items=long_set("Hospital") + [*stage(0.8, 4.8, -0.5, 0.5), k("EQ", -1.0, 2.0, 180),
                                                    k("BWall", -1.2, 6.6), k("HitCrate", 0.3, 0.8)]),
        ]),
        Level("Level_Hospital04", "Hospital", [
            Room("W", items=[s("Hospital", "Bed", -4.0, 0.0, 90), s("Hospital", "Bed", 4.0, 2.4, -90),
                             s("Hospital", "Curtain", -3.6, 2.6), s("Common", "Trough", 2.6, 4.0),
                             k("ES", 0.4, 3.4, 180), k("E", -2.4, 2.4, 160), k("E", 3.0, 0.6, 220)]),
            Room("M", "swing", items=alt("Hospital") + [k("H", -2.4, 1.2, 180), k("E", -0.2, 3.0, 180),
                                                        k("E", 1.3, 3.8, 180), k("Bomb", 0.7, 3.2)]),
            Room("L", items=long_set("Hospital") + [k("EB", 0.2, 5.0, 180), *behind("Hospital", -1.2, 3.6),
                                                    k("E", 1.0, 2.4, 180), k("Ball", 0.6, 0.2)]),
        ], boss_bt=True),
    ],
    "Home": [
        Level("Level_Home03", "Home", [
            Room("L", items=long_set("Home") + [s("Common", "Pool", -2.0, 5.8), k("E", -0.6, 4.0, 180),
                                                k("E", 2.4, 0.8, 210), k("E", 0.8, 5.4, 180), k("Box", -0.4, 0.0)]),
            Room("M", "door", items=alt("Home") + [*behind("Home", 0.9, 3.6), k("ES", -1.2, 3.0, 180),
                                                   k("HitBarrel", -0.3, 0.8)]),
            Room("S", items=[s("Home", "Table", -2.6, 2.6, 90), s("Home", "FloorLamp", 3.0, 4.3),
                             k("HF", 2.4, -0.6, 180), *enemies((-0.8, 2.6), (0.7, 3.2), kind="EF")]),
        ]),
        Level("Level_Home04", "Home", [
            Room("M", items=HOME + [*stage(0.8, 3.9, -0.5, 0.5), k("E", -2.2, 1.2, 150), k("Pot", -1.4, 4.6)]),
            Room("W", "door", items=[s("Home", "Sofa", -4.0, 1.0, 90), s("Home", "Shelf", 3.8, 4.55, 180),
                                     s("Home", "TV", 4.3, 0.5, -90), k("H", 3.6, 1.8, 180),
                                     k("E", -1.6, 3.0, 180), k("EQ", 0.4, 3.8, 180), k("E", -3.0, 3.6, 170)]),
            Room("L", "swing", items=long_set("Home") + [k("EB", 0, 4.6, 180), k("E", -1.8, 2.6, 170),
                                                         k("E", 1.8, 2.2, 190), k("Bomb", -0.6, 3.8)]),
        ], boss_bt=True),
    ],
    "School": [
        Level("Level_School03", "School", [
            Room("M", items=alt("School") + [*behind("School", 1.0, 3.4, kind="EF"), k("E", -1.4, 2.8, 180),
                                             k("HitBall", 0.2, 0.4)]),
            Room("L", "swing", items=long_set("School") + [*stage(-0.8, 5.2, -0.5, 0.5), k("E", 1.1, 1.7, 200),
                                                           k("Boards", 1.0, 6.4)]),
            Room("S", "door", items=[s("School", "Desk", -2.4, 1.0), s("School", "Desk", 2.4, 1.0),
                                     k("H", -2.5, 2.6, 180), k("ES", 0.6, 3.0, 180), k("E", 1.6, 2.0, 180)]),
        ]),
        Level("Level_School04", "School", [
            Room("W", items=[s("School", "Blackboard", 0, 4.78, 180), s("School", "Desk", -3.8, 0.0),
                             s("School", "Desk", 3.8, 1.4), s("School", "Globe", 4.2, 4.2),
                             k("E", 0.4, 3.4, 180), k("EF", -2.8, 2.0, 160), k("E", 2.6, 3.0, 200),
                             k("Brick", -0.6, 0.2)]),
            Room("M", "door", items=SCHOOL + [k("HG", 2.3, 2.5, 180), *behind("School", -0.8, 3.4, kind="EQ"),
                                              k("E", 0.9, 2.6, 180), *doorway("M", x=-0.2)]),
            Room("L", items=long_set("School") + [k("EB", 0.4, 4.6, 180), k("E", -1.2, 2.0, 170),
                                                  k("EF", 1.8, 1.6, 190), k("Bomb", -0.2, 4.0)]),
        ], boss_bt=True),
    ],
    "Police": [
        Level("Level_Police03", "Police", [
            Room("M", items=alt("Police") + [k("EQ", 1.2, 3.6, 180), k("E", -2.3, 1.4, 150),
                                             k("Ext", 0.4, 0.2)]),
            Room("L", "door", items=long_set("Police") + [*behind("Police", -0.6, 4.4), k("ES", 1.4, 3.2, 180),
                                                          k("E", -2.2, 1.6, 160), k("HitCrate", 0.6, 0.4),
                                                          k("Screen", 1.6, 6.4)]),
            Room("S", items=[s("Police", "Bench", -2.9, 1.0, 90), k("H", 2.5, -0.4, 180),
                             *stage(-0.6, 3.2, -0.4, 0.5)]),
        ]),
        Level("Level_Police04", "Police", [
            Room("S", items=[s("Police", "Lockers", -2.6, 4.5, 180), k("E", -1.0, 2.6, 180), k("EQ", 1.0, 3.0, 180),
                             k("Box", -0.5, -0.6)]),
            Room("M", "swing", items=alt("Police") + [k("HG", -2.4, 3.8, 180), k("E", -0.2, 3.0, 180),
                                                      k("ES", 1.4, 3.6, 180), k("E", 2.4, 1.0, 210)]),
            Room("W", "door", items=[s("Police", "Counter", 0, 3.2, 180), s("Police", "Bench", -4.2, 1.0, 90),
                                     s("Police", "Board", 2.6, 4.78, 180), k("EB", 0, 4.0, 180),
                                     k("E", -2.8, 2.2, 160), k("EQ", 2.8, 2.6, 200), k("Bomb", 2.1, 3.3)]),
        ], boss_bt=True),
    ],
}

REGULAR += [lv for theme in ("Office", "Jail", "Road", "Hospital", "Home", "School", "Police") for lv in MORE[theme]]

# The pace of each regular level (see Level), tuned with the human-like bot so that the share of
# levels won falls gently along the list.
PACE = {
    "Level_Office01": 0.825, "Level_Office02": 1.3, "Level_Jail01": 1.0, "Level_Jail02": 0.593,
    "Level_Road01": 1.331, "Level_Road02": 0.544, "Level_Hospital01": 1.42, "Level_Hospital02": 1.237,
    "Level_Home01": 0.975, "Level_Home02": 1.087, "Level_School01": 0.809, "Level_School02": 1.425,
    "Level_Police01": 0.725, "Level_Police02": 0.822, "Level_Office03": 1.35, "Level_Office04": 0.95,
    "Level_Jail03": 1.219, "Level_Jail04": 0.847, "Level_Road03": 1.35, "Level_Road04": 1.125,
    "Level_Hospital03": 1.725, "Level_Hospital04": 0.812, "Level_Home03": 1.25, "Level_Home04": 1.047,
    "Level_School03": 1.2, "Level_School04": 1.125, "Level_Police03": 1.012, "Level_Police04": 0.738
}
for lv in REGULAR:
    lv.pace = PACE.get(lv.name)
