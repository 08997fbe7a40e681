"""Scenery kits, one folder per theme under Prefabs/Scenery/. Every piece stands on y = 0, faces
+z (towards the player walking in), and is static: one box collider around its bulk. Wall pieces
have their back at z = 0 (the wall's face) and their heights above the floor.

Each theme also has the pieces its room shells are dressed with (rooms.py): a ceiling lamp, whose
origin is the ceiling (it hangs below y = 0), and a window for the side walls, showing the sky;
the street has lamp posts and the windows of the storeys above its shops. Those pieces have no
collider (up high or flat on a wall, they never stand in the aim) and lamps cast no shadow."""
from .shapes import ball, box, cyl, piece


def fp(w, h, d, y0=0.0):
    """Footprint collider of a w x h x d bulk standing on y0."""
    return (w, h, d), (0, y0 + h / 2, 0)


def legs(material, w, d, h, t=0.06):
    x, z = w / 2 - t, d / 2 - t
    return [box(f"Leg{i}", material, (sx * x, h / 2, sz * z), (t, h, t))
            for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]


def table(top, leg, w, d, h):
    return [box("Top", top, (0, h - 0.03, 0), (w, 0.06, d))] + legs(leg, w, d, h - 0.06)


def lamp_panel(frame, light, w, d, depth=0.06):
    """A flush ceiling light: a frame with a lit panel below it."""
    return [box("Housing", frame, (0, -depth / 2, 0), (w, depth, d), shadows=False),
            box("Light", light, (0, -depth - 0.005, 0), (w - 0.08, 0.01, d - 0.08), shadows=False)]


def window(frame, w, h, sill_y, panes=(1, 1), depth=0.06):
    """A window on a wall: its frame, the sky through it and the bars between its panes."""
    y = sill_y + h / 2
    parts = [box("Frame", frame, (0, y, depth / 2), (w, h, depth)),
             box("Sky", "ScenerySky", (0, y, depth + 0.004), (w - 0.12, h - 0.12, 0.008))]
    cols, rows = panes
    parts += [box(f"Mullion{i}", frame, (-w / 2 + w * i / cols, y, depth + 0.012), (0.05, h - 0.12, 0.02))
              for i in range(1, cols)]
    parts += [box(f"Transom{i}", frame, (0, sill_y + h * i / rows, depth + 0.012), (w - 0.12, 0.05, 0.02))
              for i in range(1, rows)]
    parts.append(box("Sill", frame, (0, sill_y - 0.03, 0.08), (w + 0.12, 0.05, 0.16)))
    return parts


def chair(seat, frame, back=True):
    parts = [box("Seat", seat, (0, 0.45, 0), (0.46, 0.07, 0.44))] + legs(frame, 0.44, 0.42, 0.42, 0.04)
    if back:
        parts.append(box("Back", seat, (0, 0.75, -0.2), (0.46, 0.5, 0.06)))
    return parts


# Office -------------------------------------------------------------------------------------

def office():
    return {
        "Desk": piece("Desk", table("SceneryWoodLight", "SceneryMetalDark", 1.6, 0.8, 0.75)
                      + [box("Panel", "SceneryMetalDark", (0, 0.4, 0.36), (1.5, 0.5, 0.03)),
                         box("Drawers", "SceneryMetal", (0.55, 0.36, 0), (0.4, 0.66, 0.7))],
                      fp(1.6, 0.75, 0.8)),
        "Chair": piece("Chair", [cyl("Base", "SceneryBlack", (0, 0.05, 0), 0.3, 0.08),
                                 cyl("Post", "SceneryMetalDark", (0, 0.25, 0), 0.04, 0.36),
                                 box("Seat", "SceneryFabricBlue", (0, 0.47, 0), (0.5, 0.1, 0.48)),
                                 box("Back", "SceneryFabricBlue", (0, 0.82, -0.22), (0.48, 0.6, 0.08))],
                       fp(0.55, 1.1, 0.55)),
        "Monitor": piece("Monitor", [box("Foot", "SceneryBlack", (0, 0.01, 0), (0.24, 0.02, 0.18)),
                                     box("Neck", "SceneryBlack", (0, 0.12, -0.02), (0.05, 0.2, 0.04)),
                                     box("Case", "SceneryBlack", (0, 0.34, 0), (0.58, 0.36, 0.04)),
                                     box("Screen", "SceneryScreen", (0, 0.34, 0.022), (0.53, 0.31, 0.005))]),
        "WaterCooler": piece("WaterCooler", [box("Stand", "SceneryPlastic", (0, 0.5, 0), (0.34, 1.0, 0.34)),
                                             box("Tap", "SceneryMetalDark", (0, 0.8, 0.18), (0.08, 0.06, 0.04)),
                                             cyl("Bottle", "SceneryWater", (0, 1.22, 0), 0.15, 0.42)],
                             fp(0.36, 1.44, 0.36)),
        "Cabinet": piece("Cabinet", [box("Body", "SceneryMetal", (0, 0.65, 0), (0.5, 1.3, 0.6))]
                         + [box(f"Drawer{i}", "SceneryMetalDark", (0, 0.25 + i * 0.4, 0.305), (0.3, 0.04, 0.01))
                            for i in range(3)], fp(0.5, 1.3, 0.6)),
        "Whiteboard": piece("Whiteboard", [box("Frame", "SceneryMetal", (0, 1.5, 0.02), (1.8, 1.1, 0.04)),
                                           box("Board", "SceneryPlastic", (0, 1.5, 0.042), (1.7, 1.0, 0.005)),
                                           box("Chart", "SceneryFabricBlue", (-0.3, 1.45, 0.046), (0.5, 0.4, 0.005)),
                                           box("Note", "SceneryFabricRose", (0.45, 1.6, 0.046), (0.4, 0.05, 0.005))]),
        "Plant": piece("Plant", [cyl("Pot", "SceneryPot", (0, 0.2, 0), 0.2, 0.4),
                                 ball("Leaves", "SceneryPlant", (0, 0.75, 0), 0.38),
                                 ball("Top", "SceneryPlant", (0.08, 1.05, 0.04), 0.22)], fp(0.4, 0.4, 0.4)),
        "Printer": piece("Printer", [box("Stand", "SceneryMetalDark", (0, 0.3, 0), (0.6, 0.6, 0.5)),
                                     box("Body", "SceneryPlastic", (0, 0.8, 0), (0.56, 0.4, 0.46)),
                                     box("Tray", "SceneryPlastic", (0, 0.72, 0.28), (0.4, 0.03, 0.12)),
                                     box("Paper", "SceneryLinen", (0, 0.745, 0.28), (0.3, 0.02, 0.1)),
                                     box("Lid", "SceneryMetal", (0, 1.01, -0.02), (0.54, 0.03, 0.4)),
                                     box("Panel", "SceneryScreen", (0.18, 0.95, 0.235), (0.14, 0.06, 0.01))],
                         fp(0.6, 1.02, 0.5)),
        # A cubicle wall: a low fabric screen in a metal frame.
        "Partition": piece("Partition", [box("Screen", "SceneryFabricBlue", (0, 0.62, 0), (1.6, 1.16, 0.05)),
                                         box("Rail", "SceneryMetal", (0, 1.22, 0), (1.64, 0.05, 0.07)),
                                         box("PostL", "SceneryMetal", (-0.8, 0.62, 0), (0.05, 1.24, 0.07)),
                                         box("PostR", "SceneryMetal", (0.8, 0.62, 0), (0.05, 1.24, 0.07)),
                                         box("FootL", "SceneryMetalDark", (-0.75, 0.02, 0), (0.06, 0.04, 0.4)),
                                         box("FootR", "SceneryMetalDark", (0.75, 0.02, 0), (0.06, 0.04, 0.4))],
                           fp(1.64, 1.25, 0.1)),
        "WasteBin": piece("WasteBin", [cyl("Bin", "SceneryMetalDark", (0, 0.17, 0), 0.15, 0.34),
                                       cyl("Paper", "SceneryLinen", (0, 0.3, 0), 0.12, 0.06)], fp(0.3, 0.34, 0.3)),
        "CeilingLamp": piece("CeilingLamp", lamp_panel("SceneryMetal", "SceneryLamp", 1.2, 0.6)
                             + [box("Louvre", "SceneryMetal", (0, -0.07, 0), (1.12, 0.015, 0.03), shadows=False)]),
        # Office glazing: a wide window with the blind half down.
        "Window": piece("Window", window("SceneryMetal", 2.0, 1.4, 1.0, (2, 1))
                        + [box("Blind", "SceneryLinen", (0, 2.18, 0.085), (1.88, 0.3, 0.01)),
                           box("BlindBar", "SceneryMetal", (0, 2.02, 0.09), (1.9, 0.03, 0.02))]),
    }


# Jail ---------------------------------------------------------------------------------------

def jail():
    bars = [cyl(f"Bar{i}", "SceneryMetalDark", (-1.35 + i * 0.3, 1.3, 0), 0.03, 2.6) for i in range(10)]
    bars += [box("RailLow", "SceneryMetalDark", (0, 0.1, 0), (2.9, 0.08, 0.08)),
             box("RailTop", "SceneryMetalDark", (0, 2.55, 0), (2.9, 0.1, 0.1))]
    bunk = [box(f"Post{i}", "SceneryMetalDark", (sx * 0.95, 0.8, sz * 0.4), (0.06, 1.6, 0.06))
            for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]
    for n, y in (("Low", 0.4), ("High", 1.3)):
        bunk += [box(f"Frame{n}", "SceneryMetalDark", (0, y, 0), (1.96, 0.06, 0.86)),
                 box(f"Mattress{n}", "SceneryFabricSand", (0, y + 0.09, 0), (1.86, 0.12, 0.78))]
    return {
        "Bars": piece("Bars", bars, fp(2.9, 2.6, 0.1)),
        "Bunk": piece("Bunk", bunk, fp(2.0, 1.6, 0.9)),
        "Toilet": piece("Toilet", [box("Tank", "SceneryPlastic", (0, 0.62, -0.2), (0.4, 0.36, 0.16)),
                                   cyl("Bowl", "SceneryPlastic", (0, 0.2, 0.02), 0.2, 0.4),
                                   cyl("Seat", "SceneryMetal", (0, 0.42, 0.02), 0.21, 0.04)],
                        fp(0.45, 0.8, 0.6)),
        "Bench": piece("Bench", table("SceneryWoodDark", "SceneryMetalDark", 1.6, 0.4, 0.45), fp(1.6, 0.45, 0.4)),
        "Lamp": piece("Lamp", [box("Mount", "SceneryMetalDark", (0, 2.6, -0.05), (0.3, 0.08, 0.1)),
                               box("Light", "SceneryPlastic", (0, 2.54, 0.02), (0.6, 0.06, 0.16))]),
        "Sink": piece("Sink", [box("Basin", "ScenerySteel", (0, 0.8, 0.2), (0.5, 0.16, 0.36)),
                               box("Bracket", "SceneryMetalDark", (0, 0.62, 0.05), (0.12, 0.22, 0.1)),
                               box("Tap", "SceneryMetalDark", (0, 0.95, 0.06), (0.05, 0.14, 0.05)),
                               box("Mirror", "SceneryGlass", (0, 1.45, 0.01), (0.36, 0.46, 0.02))],
                      fp(0.5, 0.9, 0.4)),
        # A camera high in a corner, watching the cells.
        "Camera": piece("Camera", [box("Mount", "SceneryMetalDark", (0, 2.75, 0.05), (0.08, 0.08, 0.1)),
                                   box("Body", "SceneryPlastic", (0, 2.7, 0.2), (0.14, 0.14, 0.3), euler=(20, 0, 0)),
                                   cyl("Lens", "SceneryBlack", (0, 2.66, 0.36), 0.05, 0.04, (110, 0, 0))]),
        # A metal shelf on the wall with a folded blanket and a cup.
        "Shelf": piece("Shelf", [box("Board", "SceneryMetal", (0, 1.5, 0.15), (0.9, 0.04, 0.3)),
                                 box("Blanket", "SceneryFabricSand", (-0.15, 1.57, 0.15), (0.4, 0.1, 0.26)),
                                 cyl("Cup", "ScenerySteel", (0.25, 1.57, 0.15), 0.05, 0.1)]),
        # Days counted in chalk on the wall.
        "Tally": piece("Tally", [box(f"Mark{i}", "SceneryChalk", (-0.3 + (i % 5) * 0.08 + (i // 5) * 0.22, 1.3, 0.003),
                                     (0.02, 0.24, 0.005)) for i in range(4)]
                       + [box("Mark4", "SceneryChalk", (-0.18, 1.3, 0.005), (0.02, 0.32, 0.005), euler=(0, 0, 60))]
                       + [box(f"Mark{5 + i}", "SceneryChalk", (0.06 + i * 0.08, 1.3, 0.003), (0.02, 0.24, 0.005))
                          for i in range(3)]),
        # A caged bulkhead light.
        "CeilingLamp": piece("CeilingLamp", lamp_panel("SceneryMetalDark", "SceneryLamp", 0.56, 0.32, 0.08)
                             + [box(f"Cage{i}", "SceneryMetalDark", (-0.18 + i * 0.12, -0.13, 0), (0.025, 0.025, 0.3),
                                    shadows=False) for i in range(4)]
                             + [box("CageRail", "SceneryMetalDark", (0, -0.13, 0), (0.46, 0.025, 0.025), shadows=False)]),
        # A small barred window high in the wall.
        "Window": piece("Window", window("SceneryMetalDark", 0.9, 0.55, 2.1, depth=0.1)
                        + [box(f"Bar{i}", "SceneryMetalDark", (-0.3 + i * 0.2, 2.375, 0.12), (0.03, 0.5, 0.03))
                           for i in range(4)]),
    }


# Road ---------------------------------------------------------------------------------------

def car(body):
    parts = [box("Body", body, (0, 0.55, 0), (1.7, 0.6, 3.9)),
             box("Cabin", body, (0, 1.1, -0.2), (1.5, 0.55, 2.0)),
             box("Windscreen", "SceneryGlass", (0, 1.1, 0.81), (1.4, 0.45, 0.02)),
             box("RearWindow", "SceneryGlass", (0, 1.1, -1.21), (1.4, 0.45, 0.02)),
             box("SideWindows", "SceneryGlass", (0, 1.12, -0.2), (1.52, 0.4, 1.8)),
             box("Bumper", "SceneryMetalDark", (0, 0.35, 1.96), (1.7, 0.16, 0.08))]
    parts += [cyl(f"Wheel{i}", "SceneryTire", (sx * 0.82, 0.33, sz * 1.25), 0.33, 0.24, (0, 0, 90))
              for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]
    return piece("Car", parts, fp(1.8, 1.4, 3.9))


def road():
    return {
        "CarBlue": car("SceneryCarBlue"),
        "CarGreen": car("SceneryCarGreen"),
        "CarCream": car("SceneryCarCream"),
        "Cone": piece("Cone", [box("Foot", "SceneryBlack", (0, 0.02, 0), (0.4, 0.04, 0.4)),
                               cyl("Low", "SceneryCone", (0, 0.16, 0), 0.14, 0.24),
                               cyl("Band", "SceneryAsphaltLine", (0, 0.33, 0), 0.11, 0.1),
                               cyl("High", "SceneryCone", (0, 0.5, 0), 0.07, 0.26)], fp(0.4, 0.64, 0.4)),
        "Barrier": piece("Barrier", [box("Base", "SceneryMetal", (0, 0.25, 0), (2.0, 0.5, 0.6)),
                                     box("Top", "SceneryMetal", (0, 0.7, 0), (2.0, 0.4, 0.3))]
                         + [box(f"Stripe{i}", "SceneryStripe", (-0.75 + i * 0.5, 0.7, 0.155), (0.22, 0.38, 0.01))
                            for i in range(4)], fp(2.0, 0.9, 0.6)),
        "StreetLamp": piece("StreetLamp", [cyl("Pole", "SceneryMetalDark", (0, 1.8, 0), 0.07, 3.6),
                                           box("Arm", "SceneryMetalDark", (0, 3.55, 0.4), (0.08, 0.08, 0.8)),
                                           box("Head", "SceneryMetalDark", (0, 3.48, 0.75), (0.3, 0.1, 0.4)),
                                           box("Glow", "SceneryLamp", (0, 3.425, 0.75), (0.24, 0.02, 0.34))],
                            fp(0.2, 3.6, 0.2)),
        "Shopfront": piece("Shopfront", [box("Window", "SceneryGlass", (0, 1.2, 0.03), (2.2, 1.4, 0.04)),
                                         box("Frame", "SceneryMetalDark", (0, 0.45, 0.05), (2.4, 0.1, 0.06)),
                                         box("Awning", "SceneryFabricGreen", (0, 2.15, 0.35), (2.5, 0.08, 0.7),
                                             euler=(-15, 0, 0)),
                                         box("Sign", "SceneryCarCream", (0, 2.6, 0.04), (1.8, 0.35, 0.05)),
                                         box("Upper", "SceneryGlass", (-0.6, 2.98, 0.03), (0.6, 0.3, 0.03)),
                                         box("Upper2", "SceneryGlass", (0.6, 2.98, 0.03), (0.6, 0.3, 0.03))]),
        "Line": piece("Line", [box("Paint", "SceneryAsphaltLine", (0, 0.005, 0), (0.15, 0.01, 1.6))]),
        "Hydrant": piece("Hydrant", [cyl("Body", "SceneryRedMuted", (0, 0.3, 0), 0.11, 0.6),
                                     ball("Cap", "SceneryRedMuted", (0, 0.6, 0), 0.12),
                                     cyl("Outlets", "SceneryMetalDark", (0, 0.4, 0), 0.05, 0.36, (0, 0, 90))],
                         fp(0.3, 0.7, 0.3)),
        "TrashBin": piece("TrashBin", [cyl("Bin", "SceneryCarGreen", (0, 0.45, 0), 0.26, 0.9),
                                       cyl("Lid", "SceneryMetalDark", (0, 0.92, 0), 0.28, 0.06)],
                          fp(0.56, 0.95, 0.56)),
        "BusStop": piece("BusStop", [box("Roof", "SceneryMetalDark", (0, 2.45, 0), (2.4, 0.08, 1.1)),
                                     box("Back", "SceneryGlass", (0, 1.3, -0.5), (2.3, 2.1, 0.04)),
                                     box("PostL", "SceneryMetalDark", (-1.15, 1.22, -0.5), (0.08, 2.45, 0.08)),
                                     box("PostR", "SceneryMetalDark", (1.15, 1.22, -0.5), (0.08, 2.45, 0.08)),
                                     box("Seat", "SceneryWood", (0, 0.45, -0.32), (1.8, 0.06, 0.3)),
                                     box("Sign", "SceneryYellowMuted", (1.0, 2.7, 0.45), (0.45, 0.3, 0.04))],
                         fp(2.4, 2.5, 1.1)),
        "RoadSign": piece("RoadSign", [cyl("Pole", "SceneryMetal", (0, 1.1, 0), 0.04, 2.2),
                                       cyl("Plate", "SceneryLinen", (0, 2.2, 0.05), 0.3, 0.03, (90, 0, 0)),
                                       cyl("Ring", "SceneryRedMuted", (0, 2.2, 0.045), 0.34, 0.02, (90, 0, 0))],
                          fp(0.2, 2.5, 0.2)),
        # One window bay of the storeys above the shops; the shells stand them on the walls.
        "BuildingWindow": piece("BuildingWindow", [
            box("Frame", "SceneryPlastic", (0, 1.4, 0.03), (1.1, 1.4, 0.06), shadows=False),
            box("Glass", "SceneryGlass", (0, 1.4, 0.064), (0.96, 1.26, 0.008), shadows=False),
            box("Bar", "SceneryPlastic", (0, 1.4, 0.072), (0.04, 1.26, 0.02), shadows=False),
            box("Sill", "RoomTrimRoad", (0, 0.66, 0.08), (1.26, 0.06, 0.16), shadows=False)]),
    }


# Hospital -----------------------------------------------------------------------------------

def hospital():
    bed = [box("Frame", "SceneryMetal", (0, 0.5, 0), (0.95, 0.1, 2.0)),
           box("Mattress", "SceneryLinen", (0, 0.62, 0), (0.9, 0.14, 1.95)),
           box("Pillow", "SceneryPlastic", (0, 0.74, -0.75), (0.6, 0.1, 0.35)),
           box("Blanket", "SceneryFabricBlue", (0, 0.7, 0.35), (0.92, 0.04, 1.2)),
           box("Head", "SceneryMetal", (0, 0.75, -1.0), (0.95, 0.6, 0.05))]
    bed += legs("SceneryMetalDark", 0.95, 2.0, 0.45, 0.05)
    curtain = [box("Rail", "SceneryMetal", (0, 2.35, 0), (2.2, 0.04, 0.04))]
    curtain += [box(f"Fold{i}", "SceneryFabricGreen", (-0.9 + i * 0.36, 1.3, 0.03 * (i % 2)), (0.38, 2.0, 0.04))
                for i in range(6)]
    return {
        "Bed": piece("Bed", bed, fp(0.95, 0.8, 2.0)),
        "Curtain": piece("Curtain", curtain, fp(2.2, 2.3, 0.12)),
        "IVStand": piece("IVStand", [cyl("Base", "SceneryMetalDark", (0, 0.03, 0), 0.25, 0.06),
                                     cyl("Pole", "SceneryMetal", (0, 0.9, 0), 0.02, 1.8),
                                     box("Bag", "SceneryWater", (0.1, 1.6, 0), (0.12, 0.22, 0.05))],
                         fp(0.3, 1.8, 0.3)),
        "Sign": piece("Sign", [box("Plate", "SceneryPlastic", (0, 2.1, 0.02), (0.6, 0.6, 0.04)),
                               box("Cross", "SceneryFabricRose", (0, 2.1, 0.042), (0.4, 0.12, 0.005)),
                               box("CrossV", "SceneryFabricRose", (0, 2.1, 0.042), (0.12, 0.4, 0.005))]),
        "Cabinet": piece("Cabinet", [box("Body", "SceneryPlastic", (0, 0.45, 0), (0.6, 0.9, 0.5)),
                                     box("Handle", "SceneryMetal", (0, 0.75, 0.26), (0.2, 0.03, 0.02)),
                                     box("Cross", "SceneryFabricRose", (0, 0.5, 0.255), (0.2, 0.06, 0.01)),
                                     box("CrossV", "SceneryFabricRose", (0, 0.5, 0.255), (0.06, 0.2, 0.01))],
                         fp(0.6, 0.9, 0.5)),
        "Wheelchair": piece("Wheelchair", [box("Seat", "SceneryFabricBlue", (0, 0.5, 0), (0.5, 0.06, 0.46)),
                                           box("Back", "SceneryFabricBlue", (0, 0.8, -0.24), (0.5, 0.5, 0.04)),
                                           cyl("WheelL", "SceneryBlack", (-0.3, 0.3, -0.05), 0.3, 0.04, (0, 0, 90)),
                                           cyl("WheelR", "SceneryBlack", (0.3, 0.3, -0.05), 0.3, 0.04, (0, 0, 90)),
                                           box("Handles", "SceneryMetal", (0, 1.05, -0.28), (0.5, 0.03, 0.03)),
                                           box("Foot", "SceneryMetal", (0, 0.1, 0.3), (0.4, 0.03, 0.15))],
                            fp(0.66, 1.05, 0.7)),
        # A heart monitor on its trolley.
        "Monitor": piece("Monitor", [cyl("Base", "SceneryMetalDark", (0, 0.03, 0), 0.25, 0.06),
                                     cyl("Pole", "SceneryMetal", (0, 0.6, 0), 0.025, 1.1),
                                     box("Case", "SceneryPlastic", (0, 1.25, 0), (0.44, 0.34, 0.2)),
                                     box("Screen", "SceneryScreen", (0, 1.27, 0.101), (0.36, 0.24, 0.005)),
                                     box("Trace", "SceneryPlant", (0, 1.27, 0.105), (0.3, 0.015, 0.004))],
                         fp(0.5, 1.45, 0.5)),
        "Sink": piece("Sink", [box("Unit", "SceneryPlastic", (0, 0.4, 0.25), (0.7, 0.8, 0.5)),
                               box("Basin", "ScenerySteel", (0, 0.82, 0.25), (0.5, 0.05, 0.36)),
                               box("Tap", "SceneryMetal", (0, 0.95, 0.06), (0.04, 0.2, 0.04)),
                               box("Dispenser", "SceneryLinen", (0.45, 1.2, 0.05), (0.14, 0.22, 0.1))],
                      fp(0.7, 0.9, 0.5)),
        # A folding privacy screen of three panels.
        "Screen": piece("Screen", [box(f"Panel{i}", "SceneryLinen", (x, 0.95, z), (0.6, 1.5, 0.03), euler=(0, yaw, 0))
                                   for i, (x, z, yaw) in enumerate(((-0.58, 0.1, -20), (0, 0, 0), (0.58, 0.1, 20)))]
                          + [box(f"Frame{i}", "SceneryMetal", (x, 1.72, z), (0.62, 0.04, 0.05), euler=(0, yaw, 0))
                             for i, (x, z, yaw) in enumerate(((-0.58, 0.1, -20), (0, 0, 0), (0.58, 0.1, 20)))],
                          fp(1.8, 1.75, 0.3)),
        "CeilingLamp": piece("CeilingLamp", lamp_panel("SceneryPlastic", "SceneryLamp", 1.4, 0.4)),
        # A ward window with its curtains drawn back.
        "Window": piece("Window", window("SceneryPlastic", 1.5, 1.3, 1.0, (2, 1))
                        + [box("CurtainL", "SceneryFabricGreen", (-0.85, 1.6, 0.12), (0.3, 1.6, 0.05)),
                           box("CurtainR", "SceneryFabricGreen", (0.85, 1.6, 0.12), (0.3, 1.6, 0.05)),
                           box("Rail", "SceneryMetal", (0, 2.42, 0.12), (2.1, 0.04, 0.04))]),
    }


# Home ---------------------------------------------------------------------------------------

def home():
    sofa = [box("Base", "SceneryFabricRose", (0, 0.25, 0), (2.0, 0.3, 0.9)),
            box("Cushions", "SceneryFabricRose", (0, 0.45, 0.05), (1.7, 0.12, 0.75)),
            box("Back", "SceneryFabricRose", (0, 0.65, -0.35), (2.0, 0.6, 0.2)),
            box("ArmL", "SceneryFabricRose", (-0.9, 0.5, 0), (0.2, 0.4, 0.9)),
            box("ArmR", "SceneryFabricRose", (0.9, 0.5, 0), (0.2, 0.4, 0.9))]
    return {
        "Sofa": piece("Sofa", sofa, fp(2.0, 0.95, 0.9)),
        "Table": piece("Table", table("SceneryWood", "SceneryWoodDark", 1.2, 0.7, 0.45), fp(1.2, 0.45, 0.7)),
        "TV": piece("TV", [box("Stand", "SceneryWoodDark", (0, 0.25, 0), (1.4, 0.5, 0.45)),
                           box("Case", "SceneryBlack", (0, 0.95, -0.05), (1.2, 0.7, 0.06)),
                           box("Screen", "SceneryScreen", (0, 0.95, -0.015), (1.12, 0.62, 0.01))],
                    fp(1.4, 1.3, 0.45)),
        "Rug": piece("Rug", [box("Cloth", "SceneryFabricSand", (0, 0.005, 0), (2.4, 0.01, 1.6))]),
        "Shelf": piece("Shelf", [box("Body", "SceneryWood", (0, 0.9, 0), (1.0, 1.8, 0.35))]
                       + [box(f"Books{i}", m, (-0.2 + i * 0.2, 0.45 + i * 0.45, 0.1), (0.4, 0.26, 0.2))
                          for i, m in enumerate(("SceneryFabricBlue", "SceneryFabricGreen", "SceneryFabricRose"))],
                       fp(1.0, 1.8, 0.35)),
        "FloorLamp": piece("FloorLamp", [cyl("Base", "SceneryMetalDark", (0, 0.02, 0), 0.18, 0.04),
                                         cyl("Pole", "SceneryMetalDark", (0, 0.8, 0), 0.02, 1.6),
                                         cyl("Shade", "SceneryLinen", (0, 1.6, 0), 0.22, 0.3)], fp(0.3, 1.75, 0.3)),
        "Armchair": piece("Armchair", [box("Base", "SceneryFabricGreen", (0, 0.25, 0), (0.9, 0.3, 0.85)),
                                       box("Cushion", "SceneryFabricGreen", (0, 0.45, 0.05), (0.6, 0.12, 0.7)),
                                       box("Back", "SceneryFabricGreen", (0, 0.68, -0.34), (0.9, 0.6, 0.18)),
                                       box("ArmL", "SceneryFabricGreen", (-0.36, 0.52, 0), (0.18, 0.36, 0.85)),
                                       box("ArmR", "SceneryFabricGreen", (0.36, 0.52, 0), (0.18, 0.36, 0.85))],
                            fp(0.9, 0.98, 0.85)),
        "Fridge": piece("Fridge", [box("Body", "SceneryPlastic", (0, 0.9, 0), (0.7, 1.8, 0.65)),
                                   box("Seam", "SceneryMetal", (0, 1.2, 0.326), (0.7, 0.02, 0.01)),
                                   box("Handle", "SceneryMetal", (0.28, 1.45, 0.34), (0.03, 0.3, 0.03)),
                                   box("Handle2", "SceneryMetal", (0.28, 0.85, 0.34), (0.03, 0.3, 0.03)),
                                   box("Note", "SceneryYellowMuted", (-0.12, 1.5, 0.327), (0.14, 0.14, 0.005))],
                        fp(0.7, 1.8, 0.65)),
        # A kitchen run: cupboards under a worktop with a sink and a hob.
        "Kitchen": piece("Kitchen", [box("Cupboards", "SceneryWoodLight", (0, 0.43, 0), (2.0, 0.86, 0.6)),
                                     box("Worktop", "SceneryStripe", (0, 0.88, 0.01), (2.04, 0.04, 0.64)),
                                     box("Sink", "ScenerySteel", (-0.5, 0.9, 0.02), (0.5, 0.02, 0.4)),
                                     box("Hob", "SceneryBlack", (0.5, 0.905, 0.02), (0.56, 0.01, 0.46)),
                                     box("Splash", "SceneryLinen", (0, 1.15, -0.29), (2.0, 0.5, 0.02))]
                         + [box(f"Door{i}", "SceneryWood", (-0.75 + i * 0.5, 0.43, 0.305), (0.44, 0.7, 0.01))
                            for i in range(4)], fp(2.04, 0.9, 0.64)),
        "Clock": piece("Clock", [box("Case", "SceneryWoodDark", (0, 0.95, 0), (0.5, 1.9, 0.35)),
                                 cyl("Face", "SceneryLinen", (0, 1.55, 0.18), 0.18, 0.01, (90, 0, 0)),
                                 box("Pendulum", "SceneryStripe", (0, 0.9, 0.176), (0.06, 0.5, 0.005))],
                        fp(0.5, 1.9, 0.35)),
        # A pendant lamp on a short cord, its bulb under the shade.
        "CeilingLamp": piece("CeilingLamp", [
            cyl("Rose", "SceneryLinen", (0, -0.02, 0), 0.08, 0.04, shadows=False),
            cyl("Cord", "SceneryBlack", (0, -0.2, 0), 0.01, 0.36, shadows=False),
            cyl("Shade", "SceneryLinen", (0, -0.45, 0), 0.26, 0.2, shadows=False),
            ball("Bulb", "SceneryLampWarm", (0, -0.56, 0), 0.1, shadows=False)]),
        "Window": piece("Window", window("SceneryPlastic", 1.4, 1.3, 0.95, (2, 2))
                        + [box("CurtainL", "SceneryFabricRose", (-0.85, 1.55, 0.12), (0.32, 1.7, 0.05)),
                           box("CurtainR", "SceneryFabricRose", (0.85, 1.55, 0.12), (0.32, 1.7, 0.05)),
                           box("Pole", "SceneryWoodDark", (0, 2.45, 0.12), (2.1, 0.04, 0.04))]),
    }


# School -------------------------------------------------------------------------------------

def school():
    desk = table("SceneryWoodLight", "SceneryMetalDark", 0.7, 0.5, 0.72)
    desk += [box(f"Chair{p['name']}", p["components"][1]["material"]["asset"].split("/")[1],
                 (p["transform"]["position"][0], p["transform"]["position"][1],
                  p["transform"]["position"][2] - 0.45), p["transform"]["scale"])
             for p in chair("SceneryFabricGreen", "SceneryMetalDark")]
    return {
        "Desk": piece("Desk", desk, fp(0.7, 0.72, 1.0, 0)),
        "Blackboard": piece("Blackboard", [box("Frame", "SceneryWoodDark", (0, 1.6, 0), (2.6, 1.3, 0.06)),
                                           box("Board", "SceneryBoard", (0, 1.6, 0.02), (2.4, 1.1, 0.04)),
                                           box("Tray", "SceneryWoodDark", (0, 1.0, 0.06), (2.4, 0.04, 0.1)),
                                           box("Writing", "SceneryChalk", (-0.6, 1.8, 0.045), (0.9, 0.03, 0.005)),
                                           box("Writing2", "SceneryChalk", (-0.4, 1.65, 0.045), (1.3, 0.03, 0.005))]),
        "TeacherDesk": piece("TeacherDesk", table("SceneryWood", "SceneryWoodDark", 1.6, 0.8, 0.78)
                             + [box("Front", "SceneryWood", (0, 0.42, 0.37), (1.6, 0.6, 0.04))],
                             fp(1.6, 0.78, 0.8)),
        "Globe": piece("Globe", [cyl("Foot", "SceneryWoodDark", (0, 0.02, 0), 0.12, 0.04),
                                 cyl("Stem", "SceneryMetalDark", (0, 0.15, 0), 0.015, 0.25),
                                 ball("Sphere", "SceneryFabricBlue", (0, 0.42, 0), 0.18)]),
        "Lockers": piece("Lockers", [p for i in range(4) for p in (
            box(f"Locker{i}", "SceneryLockerGreen", (-0.6 + i * 0.4, 0.9, 0), (0.38, 1.8, 0.45)),
            box(f"Vent{i}", "SceneryMetalDark", (-0.6 + i * 0.4, 1.55, 0.226), (0.24, 0.1, 0.01)),
            box(f"Handle{i}", "SceneryMetal", (-0.48 + i * 0.4, 0.95, 0.23), (0.03, 0.12, 0.02)))],
                         fp(1.6, 1.8, 0.45)),
        "Bookcase": piece("Bookcase", [box("Body", "SceneryWoodLight", (0, 0.6, 0), (1.2, 1.2, 0.35))]
                          + [box(f"Books{i}", m, (-0.25 + i * 0.25, 0.3 + (i % 2) * 0.5, 0.05), (0.45, 0.3, 0.25))
                             for i, m in enumerate(("SceneryFabricRose", "SceneryFabricBlue", "SceneryYellowMuted"))],
                          fp(1.2, 1.2, 0.35)),
        "Chair": piece("Chair", chair("SceneryFabricGreen", "SceneryMetalDark"), fp(0.46, 1.0, 0.46)),
        # A wall map of the world.
        "Map": piece("Map", [box("Paper", "SceneryLinen", (0, 1.6, 0.01), (1.4, 0.9, 0.02)),
                             box("Sea", "SceneryFabricBlue", (0, 1.6, 0.022), (1.3, 0.8, 0.004)),
                             box("LandA", "SceneryFabricGreen", (-0.35, 1.7, 0.026), (0.35, 0.4, 0.004)),
                             box("LandB", "SceneryFabricSand", (0.25, 1.62, 0.026), (0.45, 0.3, 0.004)),
                             box("LandC", "SceneryFabricGreen", (0.4, 1.35, 0.026), (0.2, 0.18, 0.004))]),
        # Drawings pinned on a cork board.
        "Noticeboard": piece("Noticeboard", [box("Cork", "SceneryWood", (0, 1.5, 0.01), (1.2, 0.8, 0.02))]
                             + [box(f"Drawing{i}", m, (-0.38 + i * 0.38, 1.5 + 0.1 * (i % 2), 0.024), (0.28, 0.34, 0.005))
                                for i, m in enumerate(("SceneryYellowMuted", "SceneryLinen", "SceneryFabricRose"))]),
        # A fluorescent fitting: two tubes under a metal strip.
        "CeilingLamp": piece("CeilingLamp", [
            box("Strip", "SceneryMetal", (0, -0.03, 0), (0.26, 0.06, 1.3), shadows=False),
            cyl("TubeL", "SceneryLamp", (-0.07, -0.08, 0), 0.03, 1.2, (90, 0, 0), shadows=False),
            cyl("TubeR", "SceneryLamp", (0.07, -0.08, 0), 0.03, 1.2, (90, 0, 0), shadows=False)]),
        # Tall classroom windows of four panes.
        "Window": piece("Window", window("SceneryWoodLight", 1.6, 1.6, 0.9, (2, 2))),
    }


# Police -------------------------------------------------------------------------------------

def police():
    lockers = []
    for i in range(4):
        x = -0.75 + i * 0.5
        lockers += [box(f"Locker{i}", "SceneryPoliceBlue", (x, 0.95, 0), (0.48, 1.9, 0.5)),
                    box(f"Vent{i}", "SceneryMetalDark", (x, 1.6, 0.255), (0.3, 0.12, 0.01)),
                    box(f"Handle{i}", "SceneryMetal", (x + 0.15, 1.0, 0.26), (0.03, 0.14, 0.02))]
    return {
        "Counter": piece("Counter", [box("Body", "SceneryWoodDark", (0, 0.5, 0), (2.8, 1.0, 0.6)),
                                     box("Top", "SceneryWoodLight", (0, 1.03, 0.05), (2.9, 0.06, 0.72)),
                                     box("Badge", "SceneryStripe", (0, 0.6, 0.305), (0.4, 0.4, 0.01))],
                         fp(2.9, 1.06, 0.72)),
        "Lockers": piece("Lockers", lockers, fp(2.0, 1.9, 0.5)),
        "Bench": piece("Bench", table("SceneryMetal", "SceneryMetalDark", 1.6, 0.4, 0.45), fp(1.6, 0.45, 0.4)),
        "Board": piece("Board", [box("Cork", "SceneryWood", (0, 1.6, 0), (1.6, 1.0, 0.04))]
                       + [box(f"Sheet{i}", "SceneryPlastic", (-0.5 + i * 0.5, 1.6 + 0.15 * (i % 2), 0.025),
                              (0.3, 0.4, 0.005)) for i in range(3)]),
        # A duty desk with its computer and files.
        "Desk": piece("Desk", table("SceneryMetal", "SceneryMetalDark", 1.4, 0.7, 0.76)
                      + [box("Case", "SceneryBlack", (-0.3, 1.0, -0.15), (0.5, 0.34, 0.04)),
                         box("Screen", "SceneryScreen", (-0.3, 1.0, -0.128), (0.45, 0.29, 0.005)),
                         box("Files", "SceneryFabricSand", (0.4, 0.8, 0), (0.3, 0.08, 0.36)),
                         box("Radio", "SceneryBlack", (0.05, 0.82, 0.1), (0.1, 0.12, 0.05))],
                      fp(1.4, 0.76, 0.7)),
        "FileCabinet": piece("FileCabinet", [box("Body", "SceneryMetalDark", (0, 0.7, 0), (0.5, 1.4, 0.6))]
                             + [box(f"Drawer{i}", "SceneryMetal", (0, 0.25 + i * 0.33, 0.305), (0.3, 0.04, 0.01))
                                for i in range(4)], fp(0.5, 1.4, 0.6)),
        # The line-up wall: height bands behind the suspects.
        "HeightChart": piece("HeightChart", [box("Wall", "SceneryLinen", (0, 1.1, 0.005), (2.0, 2.2, 0.01))]
                             + [box(f"Line{i}", "SceneryBlack", (0, 0.4 + i * 0.3, 0.012), (2.0, 0.02, 0.004))
                                for i in range(7)]),
        "Flag": piece("Flag", [cyl("Foot", "SceneryMetalDark", (0, 0.03, 0), 0.18, 0.06),
                               cyl("Pole", "SceneryStripe", (0, 1.1, 0), 0.025, 2.2),
                               box("Cloth", "SceneryPoliceBlue", (0.36, 1.8, 0), (0.7, 0.5, 0.02)),
                               box("Star", "SceneryStripe", (0.36, 1.8, 0.012), (0.14, 0.14, 0.004), euler=(0, 0, 45))],
                        fp(0.4, 2.2, 0.4)),
        "CeilingLamp": piece("CeilingLamp", lamp_panel("SceneryMetalDark", "SceneryLamp", 1.6, 0.3)),
        # A window with the blind's slats across it.
        "Window": piece("Window", window("SceneryMetal", 1.5, 1.2, 1.1)
                        + [box(f"Slat{i}", "SceneryLinen", (0, 1.25 + i * 0.2, 0.08), (1.38, 0.05, 0.01))
                           for i in range(5)]),
    }


def water_basin(name, w, d, rim="SceneryMetal"):
    """A shallow basin: a rim that blocks walking, water that splashes what lands in it."""
    h, t = 0.55, 0.15
    parts = [box("Bottom", rim, (0, 0.05, 0), (w, 0.1, d), layer="LAYER_MAP_UNWALKABLE", collider=True),
             box("RimN", rim, (0, h / 2, d / 2 - t / 2), (w, h, t), layer="LAYER_MAP_UNWALKABLE", collider=True),
             box("RimS", rim, (0, h / 2, -d / 2 + t / 2), (w, h, t), layer="LAYER_MAP_UNWALKABLE", collider=True),
             box("RimE", rim, (w / 2 - t / 2, h / 2, 0), (t, h, d - 2 * t), layer="LAYER_MAP_UNWALKABLE",
                 collider=True),
             box("RimW", rim, (-w / 2 + t / 2, h / 2, 0), (t, h, d - 2 * t), layer="LAYER_MAP_UNWALKABLE",
                 collider=True),
             water("Water", (0, 0.1, 0), (w - 2 * t, h - 0.15, d - 2 * t))]
    return piece(name, parts)


def water(name, bottom, size):
    """A water volume: a trigger on LAYER_WATER with its surface drawn at the top."""
    x, y, z = bottom
    w, h, d = size
    return {"name": name, "layer": "LAYER_WATER", "transform": {"position": [x, y, z]},
            "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, h / 2, 0], "size": [w, h, d]}],
            "children": [box("Surface", "SceneryWater", (0, h - 0.02, 0), (w, 0.04, d))]}


def common():
    return {"WallClock": piece("WallClock", [cyl("Rim", "SceneryBlack", (0, 0, 0.02), 0.22, 0.04, (90, 0, 0)),
                                             cyl("Face", "SceneryPlastic", (0, 0, 0.045), 0.19, 0.01, (90, 0, 0)),
                                             box("Hand", "SceneryBlack", (0, 0.06, 0.052), (0.02, 0.13, 0.005)),
                                             box("Hand2", "SceneryBlack", (0.04, 0, 0.052), (0.09, 0.02, 0.005))]),
            "Picture": piece("Picture", [box("Frame", "SceneryWoodDark", (0, 0, 0.02), (0.9, 0.65, 0.04)),
                                         box("Canvas", "SceneryFabricGreen", (0, -0.06, 0.042), (0.78, 0.4, 0.005)),
                                         box("Sky", "SceneryGlass", (0, 0.19, 0.042), (0.78, 0.14, 0.005))]),
            "Window": piece("Window", [box("Frame", "SceneryPlastic", (0, 0, 0.02), (1.5, 1.2, 0.04)),
                                       box("Glass", "ScenerySky", (0, 0, 0.042), (1.36, 1.06, 0.005)),
                                       box("Bar", "SceneryPlastic", (0, 0, 0.046), (0.05, 1.06, 0.01)),
                                       box("Sill", "SceneryPlastic", (0, -0.62, 0.08), (1.6, 0.05, 0.16))]),
            # A low stage enemies stand on, raised above the floor: walkable, a step up from it.
            "Stage": piece("Stage", [box("Top", "SceneryWoodDark", (0, 0.15, 0), (2.2, 0.3, 1.4)),
                                     box("Edge", "SceneryMetal", (0, 0.29, -0.69), (2.2, 0.02, 0.04))],
                           fp(2.2, 0.3, 1.4), layer="LAYER_MAP"),
            "Fountain": water_basin("Fountain", 2.0, 2.0, "SceneryMetal"),
            "Pool": water_basin("Pool", 3.0, 2.0, "SceneryPlastic"),
            "Trough": water_basin("Trough", 2.4, 1.0, "SceneryMetalDark")}


KITS = {"Office": office, "Jail": jail, "Road": road, "Hospital": hospital, "Home": home, "School": school,
        "Police": police, "Common": common}
