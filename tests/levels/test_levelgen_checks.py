"""The level tool refuses a level that a player would trip over, naming the level, the room and
the object: a dangerous object under an opening cross-hair, a swing anchor out of the arrival
view, a room with nothing to fight that is not a walk-through, a key target behind the main
panel, a first lesson that needs no drag, two rooms alike, something outside its room, and a
side doorway that nobody comes through. It also refuses a theme kit that lacks a piece, naming
the theme and the piece."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from levelgen import checks, content, kits, palette  # noqa: E402
from levelgen.content import OFFICE, enemies, k, side_entry  # noqa: E402
from levelgen.levels import Level, Room  # noqa: E402

FIGHT = enemies((-0.8, 3.0), (1.0, 3.2))
OTHER_FIGHT = enemies((-1.4, 2.0), (0.6, 3.6))


def level(*rooms, **kw):
    return Level("Level_Probe", "Office", list(rooms), **kw)


class LevelChecks(unittest.TestCase):
    def test_a_good_level_passes(self):
        self.assertEqual(checks.problems(level(Room("M", items=FIGHT), Room("S", "swing", items=FIGHT))), [])

    def test_rooms_alike_only_in_shape_furniture_and_enemies_together(self):
        # Each pair differs in one thing: the enemies, the shape, a side doorway, the furniture's
        # mirroring (every other room's standard set is laid out the other way round).
        cases = [(Room("M", items=FIGHT), Room("M", items=OTHER_FIGHT)),
                 (Room("M", items=FIGHT), Room("W", items=FIGHT)),
                 (Room("M", items=FIGHT), Room("M", side=True, items=FIGHT + side_entry("M"))),
                 (Room("M", items=OFFICE + FIGHT), Room("M", items=OFFICE + FIGHT))]
        for a, b in cases:
            with self.subTest(f"{a.size}/{b.size}"):
                self.assertEqual(checks.problems(level(a, b)), [])

    def test_each_broken_rule_names_level_room_and_object(self):
        cases = [
            ("bomb under the opening cross-hair", level(Room("M", items=FIGHT + [k("Bomb", 0, 2.4)])),
             "Level_Probe room 1: the opening cross-hair rests on bomb 'Bomb'"),
            ("hostage under an arrival cross-hair",
             level(Room("M", items=FIGHT), Room("M", items=FIGHT + [k("H", 0, -0.8, 180, name="Nurse")])),
             "Level_Probe room 2: the arrival cross-hair rests on hostage 'Nurse'"),
            ("anchor above the doorway", level(Room("M", items=FIGHT), Room("M", "swing", items=FIGHT, anchor=(0, 3.6))),
             "Level_Probe room 2: the swing anchor 'Anchor' is out of the arrival view"),
            ("anchor off to the side", level(Room("M", items=FIGHT), Room("M", "swing", items=FIGHT, anchor=(2.5, 2.35))),
             "Level_Probe room 2: the swing anchor 'Anchor' is out of the arrival view"),
            ("empty room", level(Room("M", items=FIGHT), Room("M", items=[k("Crate", 1, 1)])),
             "Level_Probe room 2: no enemy, and the room is not marked as a walk-through"),
            ("key target behind the skin card", level(Room("M", items=[k("Bomb", 0.4, -3.0, key=True)] + FIGHT)),
             "Level_Probe room 1: the key target 'Bomb' is hidden by the main panel"),
            ("door in the next doorway under the opening cross-hair",
             level(Room("N", items=FIGHT), Room("M", "door", items=FIGHT)),
             "Level_Probe room 1: the opening cross-hair rests on door 'Door' of room 2"),
            ("rooms alike", level(Room("M", items=OFFICE + FIGHT), Room("S", items=FIGHT), Room("M", items=OFFICE + FIGHT)),
             "Level_Probe rooms 1 and 3: alike"),
            ("a crate in the wall", level(Room("M", items=FIGHT + [k("Crate", 4.2, 1.0)])),
             "Level_Probe room 1: 'Crate' stands outside the room at (4.2, 1.0)"),
            ("an enemy behind a wall with no side doorway", level(Room("M", items=FIGHT + side_entry("M"))),
             "Level_Probe room 1: 'SideDoorEnemy' stands outside the room"),
            ("a side doorway nobody comes through", level(Room("M", side=True, items=FIGHT)),
             "Level_Probe room 1: no enemy waits behind the side doorway"),
            ("a side doorway in a shape without one", level(Room("S", side=True, items=FIGHT + side_entry("S"))),
             "Level_Probe room 1: an S room has no side doorway"),
            ("first lesson without a drag", level(Room("S", items=enemies((0, 2.0))), teaches_drag=True),
             "Level_Probe room 1: the opening cross-hair rests on enemy 'Enemy', so no drag is needed"),
        ]
        for what, lv, expected in cases:
            with self.subTest(what):
                found = checks.problems(lv)
                self.assertTrue(any(p.startswith(expected) for p in found), found)

    def test_a_walk_through_needs_no_enemy(self):
        lv = level(Room("M", items=FIGHT), Room("M", items=[k("Crate", 1, 1)], walk_through=True),
                   Room("M", items=OTHER_FIGHT))
        self.assertEqual(checks.problems(lv), [])

    def test_the_shipped_levels_pass(self):
        for lv in content.GUIDES + content.REGULAR:
            with self.subTest(lv.name):
                self.assertEqual(checks.problems(lv), [])

    def test_the_rooms_of_every_regular_level_differ_in_shape_and_furniture(self):
        for lv in content.REGULAR:
            with self.subTest(lv.name):
                shapes = [(r.size, r.side) for r in lv.rooms]
                sets = [checks.furnishing(r, i) for i, r in enumerate(lv.rooms)]
                self.assertEqual(len(set(shapes)), len(shapes), shapes)
                self.assertEqual(len(set(sets)), len(sets))
        self.assertGreaterEqual(sum(any(r.side for r in lv.rooms) for lv in content.REGULAR), 3)


def shipped_kits():
    return {theme: kit() for theme, kit in kits.KITS.items()}


def without(built, theme, *names):
    out = dict(built)
    out[theme] = {n: p for n, p in built[theme].items() if n not in names}
    return out


class KitChecks(unittest.TestCase):
    def test_the_shipped_kits_hold_every_piece_the_shells_and_levels_use(self):
        placed = checks.placed_pieces(content.GUIDES + content.REGULAR,
                                      list(content.SETS.values()) + list(content.SETS_B.values()))
        self.assertIn(("Office", "Desk"), placed)
        self.assertEqual(checks.kit_problems(shipped_kits(), palette.THEMES, placed), [])

    def test_a_missing_piece_is_named_with_its_theme(self):
        built = shipped_kits()
        cases = [
            ("an indoor shell's lamp", without(built, "Office", "CeilingLamp"), (), "kit Office: no piece 'CeilingLamp'"),
            ("an indoor shell's window", without(built, "Jail", "Window"), (), "kit Jail: no piece 'Window'"),
            ("the street's lamp post", without(built, "Road", "StreetLamp"), (), "kit Road: no piece 'StreetLamp'"),
            ("the piece that says the place", without(built, "Hospital", "Bed"), (), "kit Hospital: no piece 'Bed'"),
            ("a piece a level places", without(built, "Home", "Fridge"), {("Home", "Fridge")},
             "kit Home: no piece 'Fridge', which a level places"),
            ("a whole kit", {t: k for t, k in built.items() if t != "School"}, (), "kit School: no piece 'CeilingLamp'"),
        ]
        for what, kit, placed, expected in cases:
            with self.subTest(what):
                self.assertIn(expected, checks.kit_problems(kit, palette.THEMES, placed))

    def test_a_kit_needs_eight_scenery_pieces_besides_its_shell(self):
        built = shipped_kits()
        police = [n for n in built["Police"] if n not in ("CeilingLamp", "Window", "Counter", "Lockers")]
        thin = without(built, "Police", police[0])
        found = checks.kit_problems(thin, palette.THEMES)
        self.assertEqual(found, [f"kit Police: {len(built['Police']) - 3} scenery pieces, 8 at least"])

    def test_furnishing_templates_written_from_lists_are_not_kit_pieces(self):
        self.assertEqual(checks.kit_problems(shipped_kits(), palette.THEMES, {("Office", "Set"), ("Jail", "SetB")}), [])


if __name__ == "__main__":
    unittest.main()
