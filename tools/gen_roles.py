#!/usr/bin/env python3
"""Writes the role templates (resources/Prefabs/Roles/*.json) and their materials
(resources/Materials/Role*.json): rag-dolls of eleven bodies built from the engine's primitive
meshes, with faces for the five moods made of small shapes and emoji icons above the head.

Bone names and rest pose follow src/platform/animation/RigBones.h (the role controller's clip
paths): pelvis, pelvis/spine, pelvis/spine/head, arms hanging, every rest rotation identity.
Run from the repository root: python3 tools/gen_roles.py
"""
import argparse
import json
import os
import sys

import genout

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
ROLE = "LAYER_ROLE"

# Colour families: enemies warm with darker trousers, hostages cool; metal for gear.
MATERIALS = {
    "RoleSkin": [0.96, 0.78, 0.62, 1],
    "RoleSkinDark": [0.72, 0.52, 0.38, 1],
    "RoleHair": [0.18, 0.12, 0.08, 1],
    "RoleHairBlond": [0.93, 0.76, 0.35, 1],
    "RoleEnemyShirt": [0.88, 0.16, 0.12, 1],
    "RoleEnemyShirtOrange": [0.98, 0.5, 0.1, 1],
    "RoleEnemyShirtFemale": [0.93, 0.22, 0.38, 1],
    "RoleBossShirt": [0.6, 0.05, 0.08, 1],
    "RoleEnemyTrousers": [0.3, 0.12, 0.1, 1],
    "RoleBossTrousers": [0.12, 0.1, 0.1, 1],
    "RoleHostageShirt": [0.25, 0.55, 0.95, 1],
    "RoleHostageShirtFemale": [0.55, 0.8, 0.98, 1],
    "RoleHostageTrousers": [0.16, 0.22, 0.45, 1],
    "RoleGodShirt": [0.97, 0.97, 1.0, 1],
    "RoleGodGold": [1.0, 0.84, 0.2, 1],
    "RoleShoe": [0.12, 0.12, 0.14, 1],
    "RoleMetal": [0.62, 0.65, 0.7, 1],
    "RoleMetalDark": [0.3, 0.32, 0.37, 1],
    "RoleVest": [0.14, 0.17, 0.26, 1],
    "RoleCollar": [0.97, 0.97, 0.95, 1],
    "RoleHairGrey": [0.86, 0.86, 0.88, 1],
    "RoleRiotShield": [0.42, 0.5, 0.6, 1],
    "RoleBadgeGold": [0.98, 0.78, 0.22, 1],
    "RoleBadgeNavy": [0.1, 0.16, 0.36, 1],
    "RoleWood": [0.55, 0.35, 0.18, 1],
    "RoleFaceInk": [0.08, 0.06, 0.06, 1],
    "RoleMouth": [0.55, 0.1, 0.12, 1],
    "RoleLips": [0.95, 0.25, 0.45, 1],
    "RoleBlush": [1.0, 0.55, 0.6, 1],
    "RoleTongue": [0.95, 0.45, 0.5, 1],
    "RoleEmojiCry": [0.45, 0.75, 1.0, 1],
    "RoleEmojiTear": [0.15, 0.45, 0.95, 1],
    "RoleEmojiHappy": [1.0, 0.85, 0.15, 1],
    "RoleEmojiKiss": [1.0, 0.2, 0.4, 1],
}


def mat(name):
    return {"asset": "Materials/" + name}


def visual(name, mesh, material, pos, scale, euler=None, active=True):
    t = {"position": pos, "scale": scale}
    if euler:
        t["euler"] = euler
    node = {"name": name, "layer": ROLE, "transform": t,
            "components": [{"type": "MeshFilter", "mesh": mesh},
                           {"type": "MeshRenderer", "material": mat(material)}]}
    if not active:
        node["active"] = False
    return node


# Masses add up to about 30 kg: the kick's impulse per body (30, 40 for a boss) then throws a
# body at some 10 m/s, and no limb is light enough next to the torso to make the joints shake.
def body(name, pos, mass, collider, joint=None, children=(), extra=()):
    comps = [{"type": "Rigidbody", "mass": mass, "isKinematic": True, "drag": 0.05, "angularDrag": 1.0,
              "collisionDetectionMode": "ContinuousSpeculative"}, collider]
    if joint:
        comps.append(joint)
    comps.extend(extra)
    return {"name": name, "layer": ROLE, "transform": {"position": pos}, "components": comps,
            "children": list(children)}


def capsule(radius, height, center):
    return {"type": "CapsuleCollider", "radius": radius, "height": height, "direction": 1, "center": center}


def joint(connected, axis, swing_axis, twist, swing1, swing2):
    return {"type": "CharacterJoint", "connectedBody": {"ref": connected}, "axis": axis,
            "swingAxis": swing_axis, "twistLimit": twist, "swing1Limit": swing1, "swing2Limit": swing2}


# Faces: on the front of the head, in EnemyEmoji order (Normal, Sexy, Angry, Hurt, Dead).
def eye_dots(y=0.02):
    return [visual("EyeL", "Sphere", "RoleFaceInk", [-0.05, y, 0], [0.045, 0.055, 0.02]),
            visual("EyeR", "Sphere", "RoleFaceInk", [0.05, y, 0], [0.045, 0.055, 0.02])]


def faces(female):
    lash = [visual("LashL", "Cube", "RoleFaceInk", [-0.05, 0.02, 0], [0.06, 0.012, 0.02], [0, 0, -12]),
            visual("LashR", "Cube", "RoleFaceInk", [0.05, 0.02, 0], [0.06, 0.012, 0.02], [0, 0, 12])]
    normal = eye_dots() + [visual("Mouth", "Cube", "RoleMouth", [0, -0.06, 0], [0.07, 0.014, 0.02])]
    if female:
        normal += [visual("Lips", "Sphere", "RoleLips", [0, -0.06, 0.002], [0.06, 0.025, 0.02])]
    sexy = [visual("LidL", "Cube", "RoleFaceInk", [-0.05, 0.015, 0], [0.06, 0.018, 0.02]),
            visual("LidR", "Cube", "RoleFaceInk", [0.05, 0.015, 0], [0.06, 0.018, 0.02]),
            visual("BlushL", "Sphere", "RoleBlush", [-0.085, -0.025, -0.01], [0.05, 0.03, 0.02]),
            visual("BlushR", "Sphere", "RoleBlush", [0.085, -0.025, -0.01], [0.05, 0.03, 0.02]),
            visual("Lips", "Sphere", "RoleLips", [0, -0.06, 0], [0.055, 0.035, 0.025])]
    angry = eye_dots(0.005) + [
        visual("BrowL", "Cube", "RoleFaceInk", [-0.05, 0.055, 0], [0.07, 0.018, 0.02], [0, 0, -25]),
        visual("BrowR", "Cube", "RoleFaceInk", [0.05, 0.055, 0], [0.07, 0.018, 0.02], [0, 0, 25]),
        visual("MouthL", "Cube", "RoleMouth", [-0.025, -0.065, 0], [0.05, 0.016, 0.02], [0, 0, 20]),
        visual("MouthR", "Cube", "RoleMouth", [0.025, -0.065, 0], [0.05, 0.016, 0.02], [0, 0, -20])]
    hurt = [visual("EyeL1", "Cube", "RoleFaceInk", [-0.05, 0.03, 0], [0.055, 0.014, 0.02], [0, 0, -25]),
            visual("EyeL2", "Cube", "RoleFaceInk", [-0.05, 0.01, 0], [0.055, 0.014, 0.02], [0, 0, 25]),
            visual("EyeR1", "Cube", "RoleFaceInk", [0.05, 0.03, 0], [0.055, 0.014, 0.02], [0, 0, 25]),
            visual("EyeR2", "Cube", "RoleFaceInk", [0.05, 0.01, 0], [0.055, 0.014, 0.02], [0, 0, -25]),
            visual("Mouth", "Sphere", "RoleMouth", [0, -0.065, 0], [0.05, 0.045, 0.02])]
    dead = [visual("EyeL1", "Cube", "RoleFaceInk", [-0.05, 0.02, 0], [0.06, 0.014, 0.02], [0, 0, 45]),
            visual("EyeL2", "Cube", "RoleFaceInk", [-0.05, 0.02, 0], [0.06, 0.014, 0.02], [0, 0, -45]),
            visual("EyeR1", "Cube", "RoleFaceInk", [0.05, 0.02, 0], [0.06, 0.014, 0.02], [0, 0, 45]),
            visual("EyeR2", "Cube", "RoleFaceInk", [0.05, 0.02, 0], [0.06, 0.014, 0.02], [0, 0, -45]),
            visual("Mouth", "Cube", "RoleMouth", [0, -0.06, 0], [0.08, 0.014, 0.02]),
            visual("Tongue", "Sphere", "RoleTongue", [0.02, -0.075, 0], [0.03, 0.035, 0.02])]
    if female:
        normal += lash
        angry += lash
    variants = [("Normal", normal), ("Sexy", sexy), ("Angry", angry), ("Hurt", hurt), ("Dead", dead)]
    return [{"name": n, "layer": ROLE, "active": i == 0, "children": kids} for i, (n, kids) in enumerate(variants)]


def emoji_icons():
    cry = [visual("Face", "Sphere", "RoleEmojiCry", [0, 0, 0], [0.26, 0.26, 0.1]),
           visual("TearL", "Sphere", "RoleEmojiTear", [-0.06, -0.05, 0.05], [0.05, 0.09, 0.03]),
           visual("TearR", "Sphere", "RoleEmojiTear", [0.06, -0.05, 0.05], [0.05, 0.09, 0.03]),
           visual("Mouth", "Cube", "RoleFaceInk", [0, -0.07, 0.05], [0.08, 0.015, 0.02], [0, 0, 0])]
    happy = [visual("Face", "Sphere", "RoleEmojiHappy", [0, 0, 0], [0.26, 0.26, 0.1]),
             visual("EyeL", "Sphere", "RoleFaceInk", [-0.05, 0.04, 0.05], [0.03, 0.05, 0.02]),
             visual("EyeR", "Sphere", "RoleFaceInk", [0.05, 0.04, 0.05], [0.03, 0.05, 0.02]),
             visual("SmileL", "Cube", "RoleFaceInk", [-0.035, -0.05, 0.05], [0.07, 0.016, 0.02], [0, 0, -25]),
             visual("SmileR", "Cube", "RoleFaceInk", [0.035, -0.05, 0.05], [0.07, 0.016, 0.02], [0, 0, 25])]
    kiss = [visual("LobeL", "Sphere", "RoleEmojiKiss", [-0.055, 0.03, 0], [0.15, 0.15, 0.08]),
            visual("LobeR", "Sphere", "RoleEmojiKiss", [0.055, 0.03, 0], [0.15, 0.15, 0.08]),
            visual("Tip", "Cube", "RoleEmojiKiss", [0, -0.035, 0], [0.13, 0.13, 0.075], [0, 0, 45])]
    return [{"name": n, "layer": ROLE, "active": False, "children": kids}
            for n, kids in (("Cry", cry), ("Happy", happy), ("Kiss", kiss))]


def arm(side, shirt, extra_lower=()):
    sx = -1 if side == "l" else 1
    lower = body(f"lowerarm_{side}", [0, -0.29, 0], 1.0, capsule(0.05, 0.3, [0, -0.15, 0]),
                 joint(f"pelvis/spine/upperarm_{side}", [0, -1, 0], [1, 0, 0], 10, 80, 10),
                 [visual("Visual", "Capsule", "RoleSkin", [0, -0.13, 0], [0.09, 0.14, 0.09]),
                  visual("Hand", "Sphere", "RoleSkin", [0, -0.29, 0], [0.1, 0.1, 0.1])] + list(extra_lower))
    return body(f"upperarm_{side}", [0.21 * sx, 0.44, 0], 1.5, capsule(0.055, 0.3, [0, -0.14, 0]),
                joint("pelvis/spine", [0, -1, 0], [1, 0, 0], 25, 80, 60),
                [visual("Visual", "Capsule", shirt, [0, -0.14, 0], [0.12, 0.16, 0.12]), lower])


def leg(side, trousers, skirt, shoe):
    sx = -1 if side == "l" else 1
    lower_visual = "RoleSkin" if skirt else trousers
    lower = body(f"lowerleg_{side}", [0, -0.45, 0], 2.0, capsule(0.065, 0.42, [0, -0.2, 0]),
                 joint(f"pelvis/upperleg_{side}", [0, -1, 0], [1, 0, 0], 5, 75, 5),
                 [visual("Visual", "Capsule", lower_visual, [0, -0.2, 0], [0.11, 0.2, 0.11]),
                  visual("Shoe", "Sphere", shoe, [0, -0.39, 0.045], [0.12, 0.085, 0.22]),
                  visual("Sole", "Cube", "RoleShoe", [0, -0.425, 0.045], [0.115, 0.02, 0.2])])
    return body(f"upperleg_{side}", [0.1 * sx, -0.08, 0], 3.5, capsule(0.075, 0.45, [0, -0.22, 0]),
                joint("pelvis", [0, -1, 0], [1, 0, 0], 10, 70, 30),
                [visual("Visual", "Capsule", trousers, [0, -0.22, 0], [0.14, 0.23, 0.14]), lower])


# Hair styles, each a cap over the skull and the pieces that give it its outline from afar.
def hair(style, m):
    cap = visual("Hair", "Sphere", m, [0, 0.2, -0.025], [0.29, 0.18, 0.27])
    if style == "mohawk":
        return [visual("Hair", "Sphere", m, [0, 0.19, -0.03], [0.28, 0.15, 0.26]),
                visual("Crest", "Capsule", m, [0, 0.28, -0.02], [0.055, 0.14, 0.11], [90, 0, 0])]
    if style == "fringe":
        return [cap, visual("Fringe", "Sphere", m, [0.035, 0.24, 0.095], [0.2, 0.07, 0.09], [0, 0, -12])]
    if style == "long":
        return [cap, visual("Curtain", "Capsule", m, [0, 0.09, -0.085], [0.29, 0.17, 0.14]),
                visual("Fringe", "Sphere", m, [0, 0.245, 0.09], [0.24, 0.06, 0.09])]
    if style == "ponytail":
        return [cap, visual("Ponytail", "Capsule", m, [0, 0.08, -0.15], [0.1, 0.14, 0.1], [20, 0, 0]),
                visual("HairBand", "Cylinder", "RoleEmojiKiss", [0, 0.17, -0.135], [0.07, 0.015, 0.07], [70, 0, 0])]
    if style == "slick":
        return [visual("Hair", "Sphere", m, [0, 0.2, -0.04], [0.29, 0.16, 0.27]),
                visual("Beard", "Sphere", m, [0, 0.0, 0.055], [0.22, 0.1, 0.15])]
    if style == "sage":
        return [visual("Hair", "Sphere", m, [0, 0.19, -0.035], [0.3, 0.18, 0.28]),
                visual("Beard", "Sphere", m, [0, -0.01, 0.07], [0.2, 0.15, 0.13])]
    return [cap]


def head(look, female):
    kids = [visual("Visual", "Sphere", look["skin"], [0, 0.13, 0], [0.28, 0.29, 0.27])]
    kids += hair(look.get("hairStyle", "short"), look["hair"])
    kids.append({"name": "FaceTrans", "layer": ROLE, "transform": {"position": [0, 0.13, 0.13]},
                 "children": faces(female)})
    kids.extend(look.get("headExtra", []))
    return body("head", [0, 0.5, 0], 2.5, {"type": "SphereCollider", "radius": 0.14, "center": [0, 0.13, 0]},
                joint("pelvis/spine", [0, 1, 0], [1, 0, 0], 30, 40, 40), kids)


def rig(look, female):
    shirt, trousers = look["shirt"], look["trousers"]
    skirt = female and look.get("skirt", False)
    spine_kids = [visual("Visual", "Capsule", shirt, [0, 0.24, 0], [0.32, 0.26, 0.22]),
                  head(look, female), arm("l", shirt), arm("r", shirt, look.get("handExtra", []))]
    spine_kids.extend(look.get("spineExtra", []))
    spine_kids.extend(CLOTHES[look.get("clothes", "tee")](look))
    spine = body("spine", [0, 0.1, 0], 6.0, capsule(0.14, 0.5, [0, 0.24, 0]),
                 joint("pelvis", [0, 1, 0], [1, 0, 0], 15, 30, 30), spine_kids)
    pelvis_visual = (visual("Visual", "Cylinder", trousers, [0, -0.06, 0], [0.42, 0.14, 0.3]) if skirt
                     else visual("Visual", "Sphere", trousers, [0, -0.01, 0], [0.34, 0.24, 0.24]))
    shoe = look.get("shoe", "RoleShoe")
    belt = [] if skirt else [visual("Belt", "Cylinder", "RoleShoe", [0, 0.075, 0], [0.33, 0.025, 0.235]),
                             visual("Buckle", "Cube", "RoleBadgeGold", [0, 0.075, 0.118], [0.06, 0.04, 0.015])]
    return body("pelvis", [0, 0.95, 0], 6.0, {"type": "BoxCollider", "size": [0.32, 0.2, 0.2]}, None,
                [pelvis_visual, spine, leg("l", trousers, skirt, shoe), leg("r", trousers, skirt, shoe)] + belt)


# Clothes over the torso capsule (centre 0.24 above the spine, 0.11 deep): what each kind wears.
def tee(look):
    return [visual("Collar", "Cylinder", look["shirt"], [0, 0.47, 0], [0.17, 0.025, 0.15])]


def hoodie(look):
    return [visual("Hood", "Sphere", look["shirt"], [0, 0.47, -0.085], [0.27, 0.13, 0.15]),
            visual("Pocket", "Cube", "RoleEnemyTrousers", [0, 0.14, 0.105], [0.2, 0.08, 0.02]),
            visual("StringL", "Cube", "RoleCollar", [-0.04, 0.38, 0.11], [0.012, 0.09, 0.012]),
            visual("StringR", "Cube", "RoleCollar", [0.04, 0.38, 0.11], [0.012, 0.09, 0.012])]


def vest(look):
    return [visual("Vest", "Capsule", "RoleVest", [0, 0.27, 0], [0.345, 0.22, 0.245]),
            visual("VestBadge", "Cylinder", "RoleBadgeGold", [-0.08, 0.36, 0.118], [0.05, 0.008, 0.05], [90, 0, 0])]


def suit(look):
    return [visual("ShirtFront", "Cube", "RoleCollar", [0, 0.34, 0.098], [0.1, 0.2, 0.03]),
            visual("Tie", "Cube", "RoleEnemyShirt", [0, 0.32, 0.112], [0.04, 0.19, 0.012]),
            visual("LapelL", "Cube", "RoleBossTrousers", [-0.06, 0.36, 0.1], [0.05, 0.2, 0.03], [0, 0, -14]),
            visual("LapelR", "Cube", "RoleBossTrousers", [0.06, 0.36, 0.1], [0.05, 0.2, 0.03], [0, 0, 14])]


def shirt_collar(look):
    return [visual("CollarL", "Cube", "RoleCollar", [-0.045, 0.46, 0.085], [0.08, 0.03, 0.05], [0, 20, -20]),
            visual("CollarR", "Cube", "RoleCollar", [0.045, 0.46, 0.085], [0.08, 0.03, 0.05], [0, -20, 20]),
            visual("Placket", "Cube", "RoleCollar", [0, 0.3, 0.108], [0.02, 0.24, 0.012])]


def robe(look):
    return [visual("Sash", "Cube", "RoleGodGold", [0, 0.22, 0.0], [0.34, 0.045, 0.24], [0, 0, 28])]


CLOTHES = {"tee": tee, "hoodie": hoodie, "vest": vest, "suit": suit, "collar": shirt_collar, "robe": robe}


def equipment(name, pos, collider, parts, euler=None):
    t = {"position": pos}
    if euler:
        t["euler"] = euler
    return {"name": name, "layer": ROLE, "transform": t,
            # Heavy enough that the drop's push (the role's kick force as an impulse) sends
            # it a few metres, not across the level.
            "components": [{"type": "Rigidbody", "mass": 5, "isKinematic": True, "drag": 0.2,
                            "angularDrag": 0.5},
                           collider],
            "children": parts}


# A metal riot helmet: dome, a darker crest and brim, ear guards and a chin strap.
def helmet():
    parts = [visual("Dome", "Sphere", "RoleMetal", [0, 0, 0], [0.33, 0.2, 0.33]),
             visual("Crest", "Cube", "RoleMetalDark", [0, 0.09, -0.01], [0.05, 0.03, 0.28]),
             visual("Brim", "Cube", "RoleMetalDark", [0, -0.06, 0.15], [0.26, 0.02, 0.07], [-12, 0, 0]),
             visual("EarL", "Sphere", "RoleMetal", [-0.15, -0.07, -0.01], [0.05, 0.1, 0.09]),
             visual("EarR", "Sphere", "RoleMetal", [0.15, -0.07, -0.01], [0.05, 0.1, 0.09]),
             visual("StrapL", "Cube", "RoleFaceInk", [-0.12, -0.18, 0.04], [0.012, 0.15, 0.015], [-15, 0, -8]),
             visual("StrapR", "Cube", "RoleFaceInk", [0.12, -0.18, 0.04], [0.012, 0.15, 0.015], [-15, 0, 8])]
    return equipment("Helmet", [0, 0.22, 0], {"type": "BoxCollider", "size": [0.3, 0.14, 0.3]}, parts)


# A baseball bat in the right hand: knob and taped grip at the hand, tapering to a thick barrel
# that hangs down and forward, so it shows its length to a player facing the enemy.
def bat():
    parts = [visual("Knob", "Cylinder", "RoleWood", [0, -0.29, 0], [0.05, 0.012, 0.05]),
             visual("Grip", "Cylinder", "RoleFaceInk", [0, -0.22, 0], [0.036, 0.06, 0.036]),
             visual("Handle", "Cylinder", "RoleWood", [0, -0.08, 0], [0.04, 0.1, 0.04]),
             visual("Taper", "Cylinder", "RoleWood", [0, 0.06, 0], [0.058, 0.06, 0.058]),
             visual("Barrel", "Capsule", "RoleWood", [0, 0.17, 0], [0.075, 0.13, 0.075])]
    return equipment("Bat", [0.03, -0.49, 0.09], {"type": "BoxCollider", "size": [0.07, 0.6, 0.07]}, parts,
                     [155, 0, -8])


# A riot shield: four smoky blue-grey panels (the pieces it breaks into) with the hits it still
# takes on a gold-rimmed navy badge where the number shows.
def shield(value):
    pieces = []
    for i, (x, y) in enumerate([(-0.15, 0.2), (0.15, 0.2), (-0.15, -0.2), (0.15, -0.2)]):
        pieces.append(visual(f"Piece{i + 1}", "Cube", "RoleRiotShield", [x, y, 0], [0.29, 0.39, 0.05]))
    return {"name": "Shield", "layer": ROLE, "transform": {"position": [0, 0.2, 0.3]},
            "components": [{"type": "Rigidbody", "mass": 2.0, "isKinematic": True},
                           {"type": "BoxCollider", "size": [0.62, 0.82, 0.08]},
                           {"type": "Shield", "Val": value, "mBreakable": {"ref": "pelvis/spine/Shield/Pieces"},
                            "mTxtVal": {"ref": "ShieldLabel/Value"}}],
            "children": [{"name": "Pieces", "layer": ROLE,
                          "components": [{"type": "BreakableUnit"}], "children": pieces},
                         visual("Badge", "Cylinder", "RoleBadgeGold", [0, 0.18, 0.03], [0.24, 0.012, 0.24], [90, 0, 0]),
                         visual("BadgeFace", "Cylinder", "RoleBadgeNavy", [0, 0.18, 0.04], [0.19, 0.01, 0.19],
                                [90, 0, 0])]}


# What hides the shield's value as it hides the shield: level geometry, walkable or not, and
# props such as a closed door (LAYER_MAP, LAYER_MAP_UNWALKABLE, LAYER_KICKABLE).
OCCLUDERS = (1 << 9) | (1 << 10) | (1 << 12)


# The shield's value over the shield: a screen-space canvas of its own with one label, hidden
# while a wall or a door stands in front of it.
def shield_label():
    return {"name": "ShieldLabel", "layer": 5,
            "components": [{"type": "Canvas", "sortingOrder": -1}],
            "children": [{"name": "Value", "layer": 5,
                          "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                                          "sizeDelta": [120, 60]},
                                         {"type": "RichText", "text": "", "fontSize": 40,
                                          "alignment": "MiddleCenter", "color": [1, 1, 1, 1],
                                          "raycastTarget": False, "outlineWidth": 3, "bold": True},
                                         {"type": "WorldLabel", "Target": {"ref": "pelvis/spine/Shield"},
                                          "Offset": [0, 0.18, 0], "OccluderMask": OCCLUDERS}]}]}


def role(name, look, fields, female=False, scale=1.0, extra_children=()):
    radius = round(0.3 * scale, 3)
    height = round(1.8 * scale, 3)
    role_fields = {"type": "Role", "IsFemale": female}
    role_fields.update(fields)
    children = [{"name": "Grab", "layer": ROLE, "active": False, "transform": {"position": [0, 0.95, 0]},
                 "components": [{"type": "Rigidbody", "mass": 1, "isKinematic": True}, {"type": "FixedJoint"}]},
                rig(look, female),
                {"name": "Emoji", "layer": ROLE, "transform": {"position": [0, 2.15, 0]},
                 "components": [{"type": "Emoji", "mEmojis": [{"ref": "Emoji/Cry"}, {"ref": "Emoji/Happy"},
                                                              {"ref": "Emoji/Kiss"}]}],
                 "children": emoji_icons()}]
    children.extend(extra_children)
    node = {"name": name, "layer": ROLE, "transform": {"position": [0, 0, 0], "scale": [scale] * 3},
            "components": [
                {"type": "Rigidbody", "mass": 60, "isKinematic": True},
                {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "direction": 1, "center": [0, 0.9, 0]},
                {"type": "NavMeshAgent", "speed": fields.get("MoveSpeed", 1.1), "acceleration": 8,
                 "angularSpeed": 360, "radius": radius, "height": height, "updateRotation": False},
                {"type": "Animator", "Controller": {"asset": "Animations/Role"}},
                role_fields],
            "children": children}
    return node


def look(shirt, trousers, hair="RoleHair", skin="RoleSkin", **extra):
    d = {"shirt": shirt, "trousers": trousers, "hair": hair, "skin": skin}
    d.update(extra)
    return d


def templates():
    police_cap = [visual("Cap", "Cylinder", "RoleVest", [0, 0.265, 0.005], [0.29, 0.05, 0.29]),
                  visual("CapPeak", "Cube", "RoleFaceInk", [0, 0.235, 0.14], [0.2, 0.015, 0.08], [-10, 0, 0]),
                  visual("CapBadge", "Cylinder", "RoleBadgeGold", [0, 0.27, 0.145], [0.04, 0.006, 0.04], [90, 0, 0])]
    halo = visual("Halo", "Cylinder", "RoleGodGold", [0, 0.36, 0], [0.3, 0.012, 0.3])
    return {
        "Enemy": role("Enemy", look("RoleEnemyShirt", "RoleEnemyTrousers", hairStyle="mohawk",
                                    clothes="hoodie"), {}),
        "EnemyBoss": role("EnemyBoss", look("RoleBossShirt", "RoleBossTrousers", skin="RoleSkinDark",
                                            hairStyle="slick", clothes="suit"),
                          {"IsBoss": True, "RoleHp": 3, "AttackCD": 1.6}, scale=1.4),
        "EnemyShield": role("EnemyShield", look("RoleEnemyShirtOrange", "RoleEnemyTrousers", clothes="vest",
                                                spineExtra=[shield(3)], headExtra=police_cap),
                            {"mShields": [{"ref": "pelvis/spine/Shield"}]}, extra_children=[shield_label()]),
        "EnemyArmed": role("EnemyArmed", look("RoleEnemyShirt", "RoleEnemyTrousers", headExtra=[helmet()],
                                              handExtra=[bat()]),
                           {"RoleHp": 2, "mEquipmentRigids": [{"ref": "pelvis/spine/head/Helmet"},
                                                              {"ref": "pelvis/spine/upperarm_r/lowerarm_r/Bat"}]}),
        "EnemyFemale": role("EnemyFemale", look("RoleEnemyShirtFemale", "RoleEnemyTrousers", skirt=True,
                                                hairStyle="ponytail"),
                            {}, female=True),
        "Hostage": role("Hostage", look("RoleHostageShirt", "RoleHostageTrousers", hair="RoleHairBlond",
                                        hairStyle="fringe", clothes="collar", shoe="RoleCollar"),
                        {"IsHostage": True}),
        "HostageFemale": role("HostageFemale", look("RoleHostageShirtFemale", "RoleHostageTrousers",
                                                    hair="RoleHairBlond", skirt=True, hairStyle="long",
                                                    shoe="RoleCollar"),
                              {"IsHostage": True}, female=True),
        "HostageGod": role("HostageGod", look("RoleGodShirt", "RoleHostageTrousers", headExtra=[halo],
                                              hair="RoleHairGrey", hairStyle="sage", clothes="robe",
                                              shoe="RoleGodGold"),
                           {"IsHostage": True, "isGodLike": True}),
    }


# Hostages in front, the enemies behind them, the boss at the back.
GALLERY = [("Hostage", [-1.3, 0, 0]), ("HostageFemale", [0, 0, 0]), ("HostageGod", [1.3, 0, 0]),
           ("Enemy", [-1.95, 0, 2]), ("EnemyArmed", [-0.65, 0, 2]), ("EnemyShield", [0.65, 0, 2]),
           ("EnemyFemale", [1.95, 0, 2]), ("EnemyBoss", [0, 0, 4.2])]


def gallery(kick):
    """A scene with every role template standing in a plain room; with `kick`, the plain enemy is
    kicked sideways across the view after a moment (tools and screenshots: --scene RoleGallery)."""
    objects = [
        {"name": "Main Camera", "tag": "MainCamera",
         "transform": {"position": [0, 3.3, -4.6], "euler": [20, 0, 0]},
         "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.05, "farClipPlane": 200,
                         "backgroundColor": [0.53, 0.71, 0.86, 1]}]},
        {"name": "Directional Light", "transform": {"euler": [50, -30, 0]},
         "components": [{"type": "Light", "color": [1, 0.96, 0.88, 1], "intensity": 0.85},
                        {"type": "SceneLighting", "ambientSky": [0.56, 0.62, 0.72, 1],
                         "ambientGround": [0.34, 0.31, 0.28, 1], "shadowDistance": 24}]},
        {"name": "Floor", "layer": "LAYER_MAP", "transform": {"position": [0, -0.1, 2], "scale": [12, 0.2, 14]},
         "components": [{"type": "MeshFilter", "mesh": "Cube"},
                        {"type": "MeshRenderer", "material": mat("Floor")}, {"type": "BoxCollider"}]},
        {"name": "BackWall", "layer": "LAYER_MAP_UNWALKABLE",
         "transform": {"position": [0, 1.5, 7], "scale": [12, 3, 0.3]},
         "components": [{"type": "MeshFilter", "mesh": "Cube"},
                        {"type": "MeshRenderer", "material": mat("Wall")}, {"type": "BoxCollider"}]},
    ]
    for name, pos in GALLERY:
        t = {"position": pos, "euler": [0, 180, 0]}
        if name == "EnemyBoss":
            t["scale"] = [1.4, 1.4, 1.4]
        objects.append({"prefab": "Prefabs/Roles/" + name, "name": name, "transform": t})
    if kick:
        objects.append({"name": "Kicker", "transform": {"position": [-1.95, 1.2, 1], "euler": [-12, 20, 0]}})
        objects.append({"name": "Showcase", "components": [
            {"type": "RoleShowcase", "KickTarget": {"ref": "Enemy"}, "Kicker": {"ref": "Kicker"},
             "KickDelay": 1.0, "FreezeAfter": 0.25}]})
    return {"objects": objects}


def main():
    ap = argparse.ArgumentParser()
    genout.add_check(ap)
    out = genout.Output("gen_roles", ap.parse_args().check)

    def write(path, data):
        out.write(path, json.dumps(data, indent=1) + "\n")

    for name, colour in MATERIALS.items():
        write(os.path.join(ROOT, "Materials", name + ".json"), {"shader": "Standard", "color": colour})
    for name, node in templates().items():
        write(os.path.join(ROOT, "Prefabs", "Roles", name + ".json"), node)
    write(os.path.join(ROOT, "Scenes", "RoleGallery.json"), gallery(False))
    write(os.path.join(ROOT, "Scenes", "RoleGalleryKick.json"), gallery(True))
    return out.finish()


if __name__ == "__main__":
    sys.exit(main())
