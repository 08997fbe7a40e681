"""The level tool refuses a level that a player would trip over, naming the level, the room and
the object: a dangerous object under an opening cross-hair, a swing anchor out of the arrival
view, a room with nothing to fight that is not a walk-through, a key target behind the main
panel, a first lesson that needs no drag, two rooms alike, something outside its room, and a
side doorway that nobody comes through."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from levelgen import checks, content  # noqa: E402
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


if __name__ == "__main__":
    unittest.main()
