"""The level tool refuses a level that a player would trip over, naming the level, the room and
the object: a dangerous object under an opening cross-hair, a swing anchor out of the arrival
view, a room with nothing to fight that is not a walk-through, a key target behind the main
panel, and a first lesson that needs no drag."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from levelgen import checks, content  # noqa: E402
from levelgen.content import enemies, k  # noqa: E402
from levelgen.levels import Level, Room  # noqa: E402

FIGHT = enemies((-0.8, 3.0), (1.0, 3.2))


def level(*rooms, **kw):
    return Level("Level_Probe", "Office", list(rooms), **kw)


class LevelChecks(unittest.TestCase):
    def test_a_good_level_passes(self):
        self.assertEqual(checks.problems(level(Room("M", items=FIGHT), Room("M", "swing", items=FIGHT))), [])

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
            ("first lesson without a drag", level(Room("S", items=enemies((0, 2.0))), teaches_drag=True),
             "Level_Probe room 1: the opening cross-hair rests on enemy 'Enemy', so no drag is needed"),
        ]
        for what, lv, expected in cases:
            with self.subTest(what):
                found = checks.problems(lv)
                self.assertTrue(any(p.startswith(expected) for p in found), found)

    def test_a_walk_through_needs_no_enemy(self):
        lv = level(Room("M", items=FIGHT), Room("M", items=[k("Crate", 1, 1)], walk_through=True), Room("M", items=FIGHT))
        self.assertEqual(checks.problems(lv), [])

    def test_the_shipped_levels_pass(self):
        for lv in content.GUIDES + content.REGULAR:
            with self.subTest(lv.name):
                self.assertEqual(checks.problems(lv), [])


if __name__ == "__main__":
    unittest.main()
