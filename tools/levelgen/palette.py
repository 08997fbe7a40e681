"""The muted scenery and room palette: one material file per colour under resources/Materials/.

Scenery is muted so that what the player can act on (saturated props, warm enemies, cool hostages)
reads at a glance. The entrance marker is the one bright scenery colour: it shows the way on.
"""

# name: (shader, rgb, alpha floats)
SCENERY = {
    "SceneryWood": ("Standard", (0.62, 0.47, 0.33)),
    "SceneryWoodDark": ("Standard", (0.40, 0.30, 0.23)),
    "SceneryWoodLight": ("Standard", (0.78, 0.68, 0.54)),
    "SceneryMetal": ("Standard", (0.62, 0.64, 0.66)),
    "SceneryMetalDark": ("Standard", (0.34, 0.36, 0.39)),
    "SceneryPlastic": ("Standard", (0.88, 0.88, 0.85)),
    "SceneryBlack": ("Standard", (0.14, 0.15, 0.17)),
    "SceneryScreen": ("Standard", (0.30, 0.42, 0.50)),
    "SceneryFabricBlue": ("Standard", (0.40, 0.48, 0.60)),
    "SceneryFabricGreen": ("Standard", (0.47, 0.58, 0.50)),
    "SceneryFabricRose": ("Standard", (0.66, 0.50, 0.52)),
    "SceneryFabricSand": ("Standard", (0.76, 0.70, 0.58)),
    "SceneryLinen": ("Standard", (0.90, 0.91, 0.90)),
    "SceneryPlant": ("Standard", (0.40, 0.56, 0.38)),
    "SceneryPot": ("Standard", (0.63, 0.45, 0.38)),
    "SceneryBoard": ("Standard", (0.25, 0.36, 0.30)),
    "SceneryChalk": ("Standard", (0.86, 0.88, 0.84)),
    "SceneryAsphaltLine": ("Standard", (0.90, 0.88, 0.78)),
    "SceneryCone": ("Standard", (0.80, 0.50, 0.34)),
    "SceneryCarBlue": ("Standard", (0.42, 0.52, 0.66)),
    "SceneryCarGreen": ("Standard", (0.50, 0.62, 0.52)),
    "SceneryCarCream": ("Standard", (0.84, 0.80, 0.68)),
    "SceneryGlass": ("Standard", (0.55, 0.66, 0.72)),
    "SceneryTire": ("Standard", (0.18, 0.18, 0.20)),
    "SceneryStripe": ("Standard", (0.78, 0.74, 0.60)),
    "SceneryWater": ("ZELVOGAMES/ItemTransShader", (0.36, 0.60, 0.76), {"_Alpha": 0.72}),
    "SceneryPoliceBlue": ("Standard", (0.30, 0.36, 0.52)),
    "SceneryMarker": ("Unlit", (0.45, 1.0, 0.72)),
    # Lights and daylight read as lit whatever the sun does: drawn unlit, a little off white.
    "SceneryLamp": ("Unlit", (1.0, 0.98, 0.90)),
    "SceneryLampWarm": ("Unlit", (1.0, 0.90, 0.70)),
    "ScenerySky": ("Unlit", (0.74, 0.86, 0.95)),
    "SceneryConcrete": ("Standard", (0.70, 0.70, 0.67)),
    "SceneryRedMuted": ("Standard", (0.62, 0.38, 0.36)),
    "SceneryYellowMuted": ("Standard", (0.80, 0.72, 0.46)),
    "SceneryLockerGreen": ("Standard", (0.50, 0.62, 0.56)),
    "ScenerySteel": ("Standard", (0.76, 0.78, 0.80)),
}

# Floor, wall and trim of each theme's rooms.
ROOMS = {
    "Office": ((0.47, 0.52, 0.58), (0.86, 0.83, 0.76), (0.38, 0.40, 0.44)),
    "Jail": ((0.55, 0.55, 0.53), (0.62, 0.67, 0.62), (0.33, 0.35, 0.34)),
    "Road": ((0.32, 0.33, 0.35), (0.66, 0.50, 0.42), (0.62, 0.62, 0.60)),
    "Hospital": ((0.74, 0.82, 0.80), (0.90, 0.92, 0.90), (0.46, 0.62, 0.62)),
    "Home": ((0.66, 0.52, 0.38), (0.90, 0.84, 0.72), (0.93, 0.92, 0.88)),
    "School": ((0.72, 0.66, 0.52), (0.80, 0.84, 0.68), (0.50, 0.38, 0.28)),
    "Police": ((0.45, 0.50, 0.58), (0.60, 0.65, 0.74), (0.86, 0.86, 0.84)),
}
THEMES = list(ROOMS)

# The ceiling of each indoor theme, drawn unlit: it faces away from the sun and the sky, so lit
# it would be a dark lid; this is the tone of a ceiling under its lamps.
CEILINGS = {
    "Office": (0.86, 0.87, 0.86),
    "Jail": (0.64, 0.66, 0.64),
    "Hospital": (0.92, 0.94, 0.94),
    "Home": (0.93, 0.90, 0.85),
    "School": (0.90, 0.89, 0.84),
    "Police": (0.82, 0.84, 0.86),
}
# The lower wall of the themes that paint it another colour up to their rail.
LOWER = {
    "Jail": (0.46, 0.53, 0.49),
    "Hospital": (0.74, 0.85, 0.83),
    "Home": (0.78, 0.68, 0.55),
    "School": (0.58, 0.67, 0.58),
    "Police": (0.44, 0.50, 0.62),
    "Road": (0.50, 0.44, 0.40),
}


def room_material(theme, part):
    return f"Room{part}{theme}"


def materials():
    """Every palette material as {file name: material JSON}."""
    out = {}
    for name, entry in SCENERY.items():
        shader, rgb = entry[0], entry[1]
        m = {"shader": shader, "color": [*rgb, 1]}
        if len(entry) > 2:
            m["floats"] = entry[2]
        out[name] = m
    for theme, (floor, wall, trim) in ROOMS.items():
        for part, rgb in (("Floor", floor), ("Wall", wall), ("Trim", trim)):
            out[room_material(theme, part)] = {"shader": "Standard", "color": [*rgb, 1]}
    for theme, rgb in CEILINGS.items():
        out[room_material(theme, "Ceiling")] = {"shader": "Unlit", "color": [*rgb, 1]}
    for theme, rgb in LOWER.items():
        out[room_material(theme, "Lower")] = {"shader": "Standard", "color": [*rgb, 1]}
    return out
