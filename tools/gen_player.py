#!/usr/bin/env python3
"""Writes the player's templates from the skin palette (resources/SkinPalette.json):

  resources/Materials/Skins/Skin_NN_<part>.json   one material per skin colour
  resources/Prefabs/Hands/Hands_NN.json           first-person hands with the grab line, per skin
  resources/Prefabs/Player.json                   the player: body, camera, leg, bullet-time volume
  resources/Animations/Clips/LegKick.json, LegIdle.json   the kick of the leg in the view

Gloves (fingerless, full, wrapped or none) and sleeve length follow the skin too, so skins read
apart even in grey.
Deterministic: running it again rewrites identical files.

    tools/gen_player.py [--res resources]
"""
import argparse
import json
import os
import sys

import genout

PARTS = ("skin", "sleeve", "trouser", "shoe", "sole", "accent")


def mat(sid, part):
    return {"asset": f"Materials/Skins/Skin_{sid:02d}_{part.capitalize()}"}


def shape(name, mesh, material, pos, scale, euler=(0, 0, 0)):
    return {"name": name,
            "transform": {"position": list(pos), "euler": list(euler), "scale": list(scale)},
            "components": [{"type": "MeshFilter", "mesh": mesh},
                           {"type": "MeshRenderer", "material": material}]}


def node(name, pos=(0, 0, 0), euler=(0, 0, 0), children=None, components=None, active=True):
    n = {"name": name, "transform": {"position": list(pos), "euler": list(euler)}}
    if not active:
        n["active"] = False
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


# Per skin: what the hands wear and in which of the skin's colours (None: bare hands).
GLOVES = {0: ("fingerless", "trouser"), 1: ("wrapped", "sleeve"), 2: ("bare", None), 3: ("full", "shoe"),
          4: ("full", "skin"), 5: ("full", "shoe")}
FINGER_X = (-0.042, -0.014, 0.014, 0.042)


def glove(sid, side):
    """A fist seen from behind, fingers forward (+z) and curled under: back of the hand,
    four fingers of two joints, a thumb on the inner side, and the glove's own details."""
    style, part = GLOVES.get(sid % len(GLOVES), ("full", "shoe"))
    skin = mat(sid, "skin")
    cover = mat(sid, part) if part else skin
    tips = skin if style in ("fingerless", "bare") else cover
    inner = 1 if side == "l" else -1
    parts = [shape("Glove", "Sphere", cover, (0, 0, 0), (0.12, 0.085, 0.13))]
    for i, x in enumerate(FINGER_X):
        parts.append(shape(f"Finger{i + 1}", "Capsule", cover, (x, 0.005, 0.07), (0.03, 0.032, 0.03), (80, 0, 0)))
        parts.append(shape(f"Tip{i + 1}", "Capsule", tips, (x, -0.028, 0.098), (0.027, 0.026, 0.027), (20, 0, 0)))
    parts.append(shape("Thumb", "Capsule", tips, (0.062 * inner, -0.015, 0.045), (0.032, 0.042, 0.032),
                       (70, 0, -35 * inner)))
    if style in ("full", "wrapped"):
        parts.append(shape("Knuckles", "Capsule", mat(sid, "accent"), (0, 0.028, 0.06), (0.026, 0.06, 0.026),
                           (0, 0, 90)))
    if style in ("wrapped", "fingerless"):
        parts.append(shape("WristBand", "Cylinder", mat(sid, "accent"), (0, -0.005, -0.05), (0.11, 0.018, 0.09),
                           (90, 0, 0)))
    return parts


def arm(sid, name, pos, euler, launcher, scale=0.65):
    sleeve_len = 0.12 + 0.025 * (sid % 3)
    # The fist a little larger than the sleeve it comes out of, so it reads at the view's edge.
    fist = node("Fist", (0, 0, 0.01), children=glove(sid, "l" if launcher else "r"))
    fist["transform"]["scale"] = [1.25, 1.25, 1.25]
    parts = [fist]
    parts += [shape("Cuff", "Cylinder", mat(sid, "accent"), (0, -0.005, -0.09), (0.135, 0.02, 0.135), (90, 0, 0)),
              shape("Sleeve", "Cylinder", mat(sid, "sleeve"), (0, -0.01, -0.1 - sleeve_len),
                    (0.14, sleeve_len, 0.14), (90, 0, 0))]
    if launcher:
        parts.append(node("Launcher", (0, 0.07, 0.0), children=[
            shape("Body", "Cube", mat(sid, "trouser"), (0, 0, 0), (0.045, 0.04, 0.14)),
            shape("Ring", "Cylinder", mat(sid, "accent"), (0, 0, 0.08), (0.07, 0.012, 0.07), (90, 0, 0)),
            node("Muzzle", (0, 0, 0.095))]))
    n = node(name, pos, euler, children=parts)
    n["transform"]["scale"] = [scale, scale, scale]
    return n


def claw_head(sid):
    fingers = []
    for i, z in enumerate((0, 120, 240)):
        fingers.append(node(f"Claw_{i + 1}", (0, 0, 0), (0, 0, z), children=[
            shape("Finger", "Cube", mat(sid, "accent"), (0, 0.02, 0.03), (0.012, 0.012, 0.05), (-20, 0, 0))]))
    head = node("HookHead", (-0.13, -0.18, 0.8),
                components=[{"type": "Animator", "Controller": {"asset": "Animations/HookClaw"}}],
                children=[shape("Core", "Sphere", mat(sid, "shoe"), (0, 0, 0), (0.04, 0.04, 0.04))] + fingers)
    head["transform"]["scale"] = [1.3, 1.3, 1.3]
    return head


def hands(sid, colours):
    accent = colours["accent"]
    line = [min(1.0, c * 0.6 + 0.4) for c in accent[:3]] + [1]
    return {
        "name": f"Hands_{sid:02d}",
        "components": [{"type": "Hook", "HookShow": True, "Flyable": False, "mHookHeadLength": 0.08,
                        "mHandleTrans": {"ref": "LeftHand/Launcher/Muzzle"},
                        "mTransHook": {"ref": "HookHead"}, "mLine": {"ref": "Line"}}],
        "children": [
            arm(sid, "LeftHand", (-0.13, -0.23, 0.75), (-4, 6, 0), True),
            arm(sid, "RightHand", (0.15, -0.26, 0.72), (-4, -6, 0), False),
            claw_head(sid),
            node("Line", components=[{"type": "LineRenderer", "width": 0.022, "color": line}]),
        ]}


# The kicking leg, in the camera's space from a hip below and behind the eye. At the moment of
# the kick (its rest pose, where the kick's tween brings it) the thigh rises forward, the shin
# reaches on almost straight and the shoe stands toes up with its sole towards the target, so
# shin and shoe fill the lower middle of the view; the kick clip swings it there from a folded
# knee. Foot space: the sole faces -y (the target), the toes +z (up, towards the camera).
THIGH, SHIN = 0.54, 0.51
LEG_REST = {"Thigh": (-135, 0, 0), "Thigh/Shin": (14, 0, 0), "Thigh/Shin/Foot": (0, 0, 0)}


def shoe(sid):
    parts = [shape("Sole", "Cube", mat(sid, "sole"), (0, -0.075, 0.1), (0.155, 0.035, 0.35)),
             shape("Upper", "Sphere", mat(sid, "shoe"), (0, -0.02, 0.1), (0.15, 0.12, 0.33)),
             shape("ToeCap", "Sphere", mat(sid, "sole"), (0, -0.035, 0.225), (0.145, 0.095, 0.12)),
             shape("Heel", "Sphere", mat(sid, "shoe"), (0, -0.005, -0.02), (0.145, 0.14, 0.12)),
             shape("Collar", "Cylinder", mat(sid, "accent"), (0, 0.05, 0.0), (0.13, 0.02, 0.13)),
             shape("Tongue", "Cube", mat(sid, "shoe"), (0, 0.045, 0.045), (0.065, 0.025, 0.07), (-15, 0, 0))]
    for i in range(3):
        parts.append(shape(f"Lace{i + 1}", "Cube", mat(sid, "accent"), (0, 0.035, 0.075 + 0.035 * i),
                           (0.075, 0.012, 0.014)))
    for side, x in (("L", -0.075), ("R", 0.075)):
        parts.append(shape(f"Stripe{side}", "Cube", mat(sid, "accent"), (x, -0.025, 0.1), (0.01, 0.045, 0.2),
                           (-14, 0, 0)))
    return parts


def leg(sid, index_active):
    foot = node("Foot", (0, -SHIN, 0), LEG_REST["Thigh/Shin/Foot"], children=shoe(sid))
    shin = node("Shin", (0, -THIGH, 0), LEG_REST["Thigh/Shin"], children=[
        shape("ShinMesh", "Capsule", mat(sid, "trouser"), (0, -SHIN / 2, 0), (0.16, SHIN / 2 + 0.04, 0.16)),
        shape("Hem", "Cylinder", mat(sid, "accent"), (0, -SHIN + 0.09, 0), (0.17, 0.02, 0.17)),
        shape("Sock", "Cylinder", mat(sid, "skin"), (0, -SHIN + 0.04, 0), (0.115, 0.04, 0.115)), foot])
    thigh = node("Thigh", (0, 0, 0), LEG_REST["Thigh"], children=[
        shape("ThighMesh", "Capsule", mat(sid, "trouser"), (0, -THIGH / 2, 0), (0.2, THIGH / 2 + 0.05, 0.2)), shin])
    return node(f"Leg_{sid:02d}", active=index_active,
                components=[{"type": "Animator", "Controller": {"asset": "Animations/PlayerLeg"}}],
                children=[thigh])


def leg_clips():
    """The kick swings from a folded knee (shin back, toes pointed) through the chamber to the
    rest pose; rotations are added to the rest pose. The idle clip holds the rest pose."""
    keys = {"Thigh": [(0, 25), (0.2, -15), (0.4, 0), (0.5, 0)],
            "Thigh/Shin": [(0, 95), (0.2, 80), (0.4, 5), (0.5, 0)],
            "Thigh/Shin/Foot": [(0, -25), (0.2, -15), (0.4, 0), (0.5, 0)]}
    kick = {"Length": 0.5, "Loop": False, "Relative": True,
            "Curves": [{"Path": p, "Rotation": [{"t": t, "v": [v, 0, 0]} for t, v in k]} for p, k in keys.items()]}
    idle = {"Length": 0, "Loop": False, "Relative": True,
            "Curves": [{"Path": p, "Rotation": [{"t": 0, "v": [0, 0, 0]}]} for p in keys]}
    return kick, idle


def body(sid, active):
    spine = node("Spine", (0, 1.05, -0.22), children=[
        shape("Torso", "Cube", mat(sid, "sleeve"), (0, 0.15, 0), (0.42, 0.5, 0.24)),
        shape("Belt", "Cube", mat(sid, "accent"), (0, -0.12, 0), (0.43, 0.06, 0.25)),
        node("Arm_L", (-0.26, 0.35, 0), children=[node("Hand_L", (0, -0.5, 0))]),
        node("Arm_R", (0.26, 0.35, 0), children=[node("Hand_R", (0, -0.5, 0))])])
    hips = shape("Hips", "Cube", mat(sid, "trouser"), (0, 0.85, -0.22), (0.4, 0.25, 0.24))
    return node(f"Body_{sid:02d}", active=active,
                components=[{"type": "Animator", "Controller": {"asset": "Animations/PlayerBody"}}],
                children=[spine, hips])


def player(ids):
    legs = [leg(s, s == ids[0]) for s in ids]
    camera = node("Main Camera", (0, 1.6, 0), components=[
        {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.05, "farClipPlane": 200,
         "backgroundColor": [0.53, 0.71, 0.86, 1]},
        {"type": "PostProcessLayer"}], children=[
        node("LegRoot", (0.05, -1.0, -0.1), children=[node("Leg", (0, -1.3, 0), children=legs)]),
        node("KickFx", (0.05, -0.3, 1.3))])
    camera["tag"] = "MainCamera"
    arrow = node("ArrowSign", (0, 0.03, 1.6), active=False, children=[
        shape("Left", "Cube", {"asset": "Materials/Box"}, (-0.12, 0, 0), (0.08, 0.03, 0.45), (0, 35, 0)),
        shape("Right", "Cube", {"asset": "Materials/Box"}, (0.12, 0, 0), (0.08, 0.03, 0.45), (0, -35, 0))])
    volume = node("BulletTimeVolume", components=[
        {"type": "PostProcessVolume", "weight": 1,
         "profile": {"chromaticAberration": {"active": True, "intensity": 0},
                     "lensDistortion": {"active": True, "intensity": 0}}}])
    # The aim ray also stops on level geometry (floors, walls, scenery), so nothing behind a wall
    # or a closed door can be locked and pulled through it.
    return {
        "name": "Player", "tag": "Player",
        "components": [
            {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
            {"type": "Rigidbody", "isKinematic": True},
            {"type": "NavMeshAgent", "speed": 8, "radius": 0.3, "height": 1.8, "updateRotation": False},
            {"type": "LookAtSmooth", "RotateSpeed": 220},
            {"type": "BulletTimeController", "LDIntensity": 30, "mPPlayer": {"ref": "Main Camera"},
             "mPPVolume": {"ref": "BulletTimeVolume"}},
            {"type": "PlayerController", "mMainCam": {"ref": "Main Camera"}, "RoleContainer": {"ref": "RoleContainer"},
             "MyLegTrans": {"ref": "Main Camera/LegRoot/Leg"}, "KickFxTrans": {"ref": "Main Camera/KickFx"},
             "KickFxTemplate": {"asset": "Prefabs/FX/KickBurst"}, "mArrowSign": {"ref": "ArrowSign"},
             "GrabMask": (1 << 8) | (1 << 9) | (1 << 10) | (1 << 12) | (1 << 13), "GrabSpeed": 2.5, "MoveSpeed": 8,
             "VRange": [-60, 50], "MaterialAlphaValue": 0.15, "LockDistance": 3}],
        "children": [camera, node("RoleContainer", children=[body(s, s == ids[0]) for s in ids]), arrow, volume]}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--res", default=os.path.join(os.path.dirname(__file__), "..", "resources"))
    genout.add_check(ap)
    args = ap.parse_args()
    out = genout.Output("gen_player", args.check)

    def write(path, data):
        out.write(path, json.dumps(data, indent=1) + "\n")

    with open(os.path.join(args.res, "SkinPalette.json")) as f:
        skins = json.load(f)["skins"]
    ids = [s["id"] for s in skins]
    if ids != list(range(len(ids))):
        raise SystemExit("skin ids must run 0, 1, 2... (the body models are found by index)")
    for s in skins:
        for part in PARTS:
            write(os.path.join(args.res, "Materials", "Skins", f"Skin_{s['id']:02d}_{part.capitalize()}.json"),
                  {"shader": "Standard", "color": s[part]})
        write(os.path.join(args.res, "Prefabs", "Hands", f"Hands_{s['id']:02d}.json"), hands(s["id"], s))
    write(os.path.join(args.res, "Prefabs", "Player.json"), player(ids))
    kick, idle = leg_clips()
    write(os.path.join(args.res, "Animations", "Clips", "LegKick.json"), kick)
    write(os.path.join(args.res, "Animations", "Clips", "LegIdle.json"), idle)
    return out.finish()


if __name__ == "__main__":
    sys.exit(main())
