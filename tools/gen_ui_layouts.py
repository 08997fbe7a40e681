#!/usr/bin/env python3
"""Writes the panel templates resources/Prefabs/UI/Panel*.json.

The layouts are for the portrait reference canvas of 1080 x 1920 units (the 540 x 960 window
shows it at half size), so every button is at least 192 units (96 pixels) on each side. Labels
take their words from LanguageConfig by key; pictures come from tools/gen_icons.py.
Run from anywhere: python3 tools/gen_ui_layouts.py
"""
import argparse
import json
import os
import sys

import genout

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "Prefabs", "UI")
ICONS = "Textures/Icons/UI/"
WHITE = [1, 1, 1, 1]
YELLOW = [1, 0.85, 0.2, 1]
RED = [1, 0.4, 0.35, 1]
GREEN = [0.5, 1, 0.55, 1]
DIM = [0.02, 0.03, 0.08, 0.72]


def rt(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None, stretch=False):
    c = {"type": "RectTransform"}
    if stretch:
        c.update(anchorMin=[0, 0], anchorMax=[1, 1], offsetMin=[0, 0], offsetMax=[0, 0])
        return c
    c.update(anchorMin=list(anchor), anchorMax=list(anchor), anchoredPosition=list(pos), sizeDelta=list(size))
    if pivot:
        c["pivot"] = list(pivot)
    return c


def node(name, rect, comps=(), children=(), active=True):
    n = {"name": name, "layer": "UI", "components": [rect] + list(comps)}
    if not active:
        n["active"] = False
    if children:
        n["children"] = list(children)
    return n


def image(sprite=None, color=None, hit=False, **extra):
    c = {"type": "Image", "raycastTarget": hit}
    if sprite:
        c["sprite"] = {"asset": ICONS + sprite if "/" not in sprite else sprite}
    if color:
        c["color"] = color
    c.update(extra)
    return c


def label(key, size, color=WHITE, align="MiddleCenter", outline=5, literal=None):
    comps = [{"type": "Text", "text": literal if literal is not None else key, "fontSize": size, "alignment": align,
              "color": color, "raycastTarget": False, "outlineWidth": outline, "bold": True}]
    if literal is None:
        comps.append({"type": "LangText", "Key": key})
    return comps


def text_node(name, key, pos, size, font, anchor=(0.5, 0.5), color=WHITE, literal=None, active=True, outline=5):
    return node(name, rt(pos, size, anchor), label(key, font, color, literal=literal, outline=outline), active=active)


def button(name, pos, sprite, calls, size=(520, 200), anchor=(0.5, 0.5), key=None, icon=None, active=True,
           extra=(), children=()):
    """A button with its picture; `calls` are (target path, method) pairs run on click."""
    kids = list(children)
    if icon and key:
        kids.append(node("Icon", rt((-size[0] / 2 + 100, 6), (112, 112)), [image(icon)]))
        kids.append(node("Label", rt((52, 6), (size[0] - 200, size[1] - 40)), label(key, 64)))
    elif icon:
        kids.append(node("Icon", rt((0, 6), (120, 120)), [image(icon)]))
    elif key:
        kids.append(node("Label", rt((0, 6), (size[0] - 60, size[1] - 40)), label(key, 68)))
    btn = {"type": "Button", "onClickCalls": [{"target": {"ref": t or "."}, "method": m} for t, m in calls]}
    return node(name, rt(pos, size, anchor), [image(sprite, hit=True), btn] + list(extra), kids, active)


def panel(name, cls, fields, children, dim=False):
    comps = [rt(stretch=True)]
    if dim:
        comps.append(image(color=DIM, hit=True))
    comps.append(dict({"type": cls}, **{k: ({"ref": v} if isinstance(v, str) else v) for k, v in fields.items()}))
    return {"name": name, "layer": "UI", "active": False, "components": comps, "children": children}


def notch(n, offset=65):
    """Moves a top-anchored element below a screen notch."""
    n["components"].append({"type": "XAdaptor", "OffsetY": offset})
    return n


def write(out, name, data):
    out.write(os.path.join(OUT, name + ".json"), json.dumps(data, indent=1, ensure_ascii=False) + "\n")


# ---- the main panel ----------------------------------------------------------------------------


def level_spot(i):
    """One spot of the strip. Its ring stays at scale 0 until it pulses on the current level."""
    path = "Top/Spots/Spot%d" % i
    pulse = {"type": "TweenAnimation", "Type": "Scale", "UseFrom": True, "From": [1, 1, 1], "To": [1.25, 1.25, 1],
             "Duration": 0.5, "Ease": "InOutSine", "Loops": -1, "LoopType": "Yoyo", "AutoPlay": False}
    spot = {"type": "LevelSpot", "mDTCurrent": {"ref": path + "/Current"}, "mGoPassedSign": {"ref": path + "/Passed"},
            "mGoNormalSpot": {"ref": path + "/Normal"}, "mGoBossSpot": {"ref": path + "/Boss"}}
    ring = node("Current", rt(size=(120, 120)), [image("Spot_Current"), pulse])
    ring["transform"] = {"scale": [0, 0, 1]}
    return node("Spot%d" % i, rt(size=(120, 120)), [spot], [
        ring,
        node("Normal", rt(size=(96, 96)), [image("Spot_Normal")]),
        node("Boss", rt(size=(96, 96)), [image("Spot_Boss")], active=False),
        node("Passed", rt(size=(96, 96)), [image("Spot_Passed")], active=False),
    ])


def panel_main():
    spots = [level_spot(i) for i in range(5)]
    top = notch(node("Top", rt((0, -70), (1080, 560), (0.5, 1), (0.5, 1)), [], [
        button("MoreGames", (130, -110), "Btn_Round", [("", "OnClickMoreGame")], (200, 200), (0, 1), icon="Icon_MoreGames",
               children=[node("Dot", rt((70, 70), (56, 56)), [image("Dot_Red")])]),
        button("Settings", (-130, -110), "Btn_Round", [("", "OnClickSettings")], (200, 200), (1, 1), icon="Icon_Gear"),
        node("LevelPill", rt((0, -110), (440, 200), (0.5, 1)), [image("Panel_Pill")], [
            text_node("Caption", "Level", (0, 48), (400, 70), 52, color=YELLOW),
            text_node("Number", "", (0, -22), (400, 110), 100, literal="1"),
        ]),
        node("Spots", rt((0, -330), (900, 140), (0.5, 1)), [{"type": "HorizontalLayoutGroup", "spacing": 48}], spots),
    ]))
    bottom = node("Bottom", rt((0, 120), (1080, 900), (0.5, 0), (0.5, 0)), [], [
        text_node("Hint", "HoldToAim", (0, 690), (960, 150), 48, anchor=(0.5, 0), outline=4),
        node("TapToStart", rt((0, 570), (960, 110), (0.5, 0)), label("TapToStart", 84, YELLOW) + [
            {"type": "TweenAnimation", "Type": "Scale", "UseFrom": True, "From": [1, 1, 1], "To": [1.08, 1.08, 1],
             "Duration": 0.6, "Ease": "InOutSine", "Loops": -1, "LoopType": "Yoyo"}]),
        node("SkinCard", rt((0, 250), (360, 400), (0.5, 0)), [image("Panel_Row", color=[1, 1, 1, 0.92])], [
            node("LegIcon", rt((0, 40), (200, 200)), [image("Textures/Icons/SkinIcons/Leg_00")]),
            text_node("RoleIndex", "", (0, -130), (300, 80), 60, literal="1/1"),
        ]),
        button("ChangeSkin", (340, 250), "Btn_Yellow", [("", "OnClickChangeSkin")], (220, 220), (0.5, 0), icon="Icon_Skin"),
    ])
    fields = {"mTxtLevel": "Top/LevelPill/Number", "mTxtRoleIndex": "Bottom/SkinCard/RoleIndex",
              "mImgLegIcon": "Bottom/SkinCard/LegIcon", "mBtnChangeSkin": "Bottom/ChangeSkin",
              "mConSpots": "Top/Spots", "notificationImg": "Top/MoreGames/Dot", "mGobMoreGame": "Top/MoreGames"}
    return panel("PanelMain", "PanelMain", fields, [top, bottom])


# ---- the in-game HUD ---------------------------------------------------------------------------


# Slots for the player's hit points under the enemy count (the configured count is shown, up to
# this many); each an empty socket with the full heart over it.
HEART_SLOTS = 10
HEART_STEP = 84


def hearts():
    slots = [node("Heart%d" % i, rt((0, 0), (80, 80)), [], [
        node("Empty", rt(size=(80, 80)), [image("Heart_Empty")]),
        node("Full", rt(size=(80, 80)), [image("Heart_Full")]),
    ], active=False) for i in range(HEART_SLOTS)]
    return node("Hearts", rt((0, -250), (HEART_SLOTS * HEART_STEP, 90), (0.5, 1)), [], slots, active=False)


def panel_game():
    top = notch(node("Top", rt((0, -70), (1080, 320), (0.5, 1), (0.5, 1)), [], [
        node("EnemyCount", rt((0, -110), (440, 150), (0.5, 1)), [image("Panel_Pill")], [
            node("Icon", rt((-120, 0), (110, 110)), [image("Icon_Enemy")]),
            text_node("Count", "", (60, 0), (220, 130), 100, literal="0"),
        ], active=False),
        node("ToNextRoom", rt((0, -110), (760, 150), (0.5, 1)), [image("Panel_Pill")], [
            node("Icon", rt((-290, 0), (110, 110)), [image("Icon_Next")]),
            text_node("Label", "NextRoom", (60, 0), (560, 130), 60, color=GREEN),
        ], active=False),
        button("Debug", (130, -110), "Btn_Round", [], (200, 200), (0, 1), icon="Icon_Debug",
               active=False),
        hearts(),
    ]))
    cross = node("Cross", rt(size=(160, 160)), [image("Cross_Normal")], [
        node("Locked", rt(size=(160, 160)), [image("Cross_Locked")], active=False),
        node("Forbidden", rt(size=(160, 160)), [image("Cross_Forbidden")], active=False),
    ], active=False)
    kills = [node(n, rt((0, 380), (440, 240)), [image(s)], [text_node("Label", k, (0, -4), (380, 100), 56, color=YELLOW)],
                  active=False)
             for n, s, k in (("DoubleKill", "Badge_DoubleKill", "DoubleKill"), ("TripleKill", "Badge_TripleKill", "TripleKill"))]
    bt = node("BulletTime", rt((0, 330), (640, 300), (0.5, 0)), [], [
        node("Tap", rt((0, 170), (640, 140)), [], [
            node("Icon", rt((-200, 0), (128, 128)), [image("Icon_Tap")]),
            text_node("Label", "TapToKick", (70, 0), (400, 120), 60, color=YELLOW)]),
        node("Frame", rt((0, 0), (600, 64)), [image("Bar_Frame")], [
            node("Fill", rt((0, 0), (576, 40)), [image("Bar_Fill", imageType="Filled", fillMethod="Horizontal", fillOrigin=0)])]),
    ], active=False)
    arrow = node("Arrow", rt((0, -300), (120, 160)), [image("Arrow")], active=False)
    hit = node("HitMask", rt(stretch=True), [image("HitMask")], active=False)
    fields = {"mGoHitMask": "HitMask", "mGoEnemyCount": "Top/EnemyCount", "mGoToNextRoom": "Top/ToNextRoom",
              "mGoBTIndicator": "BulletTime", "mGoTap": "BulletTime/Tap", "mBtnDebug": "Top/Debug",
              "mTxtEnemyCount": "Top/EnemyCount/Count", "mImgBTBar": "BulletTime/Frame/Fill", "mConCross": "Cross",
              "mGoLocked": "Cross/Locked", "mGoForbbiden": "Cross/Forbidden", "mGoArrow": "Arrow",
              "mDoubleKillFx": "DoubleKill", "mTribleKillFx": "TripleKill", "mGoHearts": "Top/Hearts",
              "mGoHud": "Top"}
    return panel("PanelGame", "PanelGame", fields, [hit, top, cross, arrow] + kills + [bt])


# ---- the win and lose panels -------------------------------------------------------------------


def panel_win():
    spin = {"type": "TweenAnimation", "Type": "Rotate", "UseFrom": True, "From": [0, 0, 0], "To": [0, 0, 360],
            "Duration": 8, "Ease": "Linear", "Loops": -1, "IgnoreTimeScale": True}
    show = node("Show", rt((0, 200), (520, 520)), [image("Spot_Normal", color=[1, 0.96, 0.8, 1])], [
        node("NewEffect", rt(size=(520, 520)), [image("Fx_Rays"), spin], active=False),
        node("Shadow", rt(size=(420, 420)), [image("Textures/Icons/ProgressIcons/LegShadow")]),
        node("LegBar", rt(size=(420, 420)), [image(imageType="Filled", fillMethod="Vertical", fillOrigin=0)]),
        node("Random", rt(size=(420, 420)), [image()], active=False),
        node("LegBG", rt(size=(420, 420)), [image()], active=False),
    ])
    fields = {"mImgNewLegBG": "Show/LegBG", "mImgNewLegBar": "Show/LegBar", "mImgRandom": "Show/Random",
              "mTxtPercent": "Percent", "mTxtAddPercent": "AddPercent", "mGoObtain": "Obtain",
              "mGoSpeedUp": "SpeedUp", "mGoNewEffect": "Show/NewEffect", "mGoForceGet": "Buttons/Free",
              "mBtnNormalGet": "Buttons/NormalGet", "mBtnAdGet": "Buttons/AdGet", "mDSNextBtn": "Next"}
    children = [
        notch(text_node("Title", "LevelComplete", (0, -260), (1000, 180), 110, anchor=(0.5, 1), color=YELLOW, outline=7)),
        show,
        text_node("Percent", "", (0, -120), (900, 110), 80, literal=""),
        text_node("AddPercent", "", (300, -40), (260, 80), 56, color=GREEN, literal=""),
        text_node("Obtain", "GetSkin", (0, 560), (900, 100), 64, color=YELLOW, active=False),
        text_node("SpeedUp", "SpeedUp", (0, 560), (900, 100), 64, color=YELLOW, active=False),
        node("Buttons", rt((0, -330), (1080, 240)), [], [
            button("NormalGet", (0, 0), "Btn_Green", [("", "OnClickNormalGet")], key="Claim", active=False),
            node("Free", rt((230, 90), (220, 90)), [image("Panel_Pill")], [text_node("Label", "Free", (0, 0), (200, 80), 48, color=YELLOW)],
                 active=False),
            button("AdGet", (0, 0), "Btn_Green", [("", "OnClickAdGet")], key="Claim", icon="Icon_Video", active=False),
        ]),
        node("Next", rt((0, 250), (600, 240), (0.5, 0)), [{"type": "DelayShow", "mGoShow": {"ref": "Next/NextLevel"}}], [
            button("NextLevel", (0, 0), "Btn_Blue", [("", "OnClickNextlevel")], key="NextLevel", icon="Icon_Next")]),
    ]
    return panel("PanelWin", "PanelWin", fields, children, dim=True)


def panel_lose():
    fields = {"mBtnReborn": "Reborn", "mBtnRestart": "Restart", "mDSNoBtn": "No"}
    children = [
        notch(text_node("Title", "LevelFailed", (0, -260), (1000, 180), 110, anchor=(0.5, 1), color=RED, outline=7)),
        node("Heart", rt((0, 220), (300, 300)), [image("Icon_Revive")]),
        button("Reborn", (0, -200), "Btn_Green", [("", "OnCLickReborn")], key="Revive", icon="Icon_Revive"),
        button("Restart", (0, -200), "Btn_Blue", [("", "OnClickRestart")], key="Restart", icon="Icon_Restart",
               active=False),
        node("No", rt((0, -460), (600, 220)), [{"type": "DelayShow", "mGoShow": {"ref": "No/NoThanks"}}], [
            button("NoThanks", (0, 0), "Btn_Grey", [("", "OnClickNo")], (560, 200), key="NoThanks")]),
    ]
    return panel("PanelLose", "PanelLose", fields, children, dim=True)


# ---- settings and debug ------------------------------------------------------------------------


def setting_row(name, icon, key, y):
    """An icon, a label and a switch whose signs show its state."""
    sw = "Box/Rows/%s/Switch" % name
    switch = node("Switch", rt((250, 0), (300, 200)), [image(color=[1, 1, 1, 0], hit=True), {"type": "Button"}, {
        "type": "UIToggleSwap", "mSignOn": {"ref": sw + "/On"}, "mSignOff": {"ref": sw + "/Off"}}], [
        node("On", rt(size=(260, 130)), [image("Switch_On")], active=False),
        node("Off", rt(size=(260, 130)), [image("Switch_Off")]),
    ])
    return node(name, rt((0, y), (840, 220)), [image("Panel_Row")], [
        node("Icon", rt((-330, 0), (120, 120)), [image(icon)]),
        text_node("Label", key, (-60, 0), (380, 150), 60, outline=0),
        switch,
    ])


def panel_settings():
    box = node("Box", rt((0, 0), (920, 1000)), [image("Panel_Dark", hit=True)], [
        text_node("Title", "Settings", (0, 400), (600, 130), 84, color=YELLOW),
        node("Rows", rt((0, -40), (840, 700)), [], [
            setting_row("Sound", "Icon_Sound", "Sound", 230),
            setting_row("Vibrate", "Icon_Vibrate", "Vibration", -10),
        ]),
        button("Privacy", (0, -330), "Btn_Blue", [("", "OnClickPrivacy")], (640, 200), key="Privacy", icon="Icon_Privacy"),
    ])
    box["children"].append(button("Close", (-10, -10), "Btn_Round", [("", "Close")], (200, 200), (1, 1), icon="Icon_Close"))
    fields = {"mTglSound": "Box/Rows/Sound/Switch", "mTglVibrate": "Box/Rows/Vibrate/Switch"}
    return panel("PanelSettings", "PanelSettings", fields, [box], dim=True)


def slider_row(y):
    return node("MoveSpeed", rt((0, y), (840, 220)), [image("Panel_Row"), {
        "type": "ValueCell", "valueBar": {"ref": "Box/Values/MoveSpeed/Slider"},
        "valueText": {"ref": "Box/Values/MoveSpeed/Value"}, "key": "Value_MoveSpeed", "defaultVal": 8, "min": 2,
        "max": 16}], [
        text_node("Label", "MoveSpeed", (-250, 50), (300, 80), 48, outline=0),
        text_node("Value", "", (300, 50), (160, 80), 52, color=YELLOW, literal="8", outline=0),
        node("Slider", rt((0, -40), (760, 100)), [image("Bar_Frame", hit=True), {
            "type": "Slider", "fillRect": {"ref": "Box/Values/MoveSpeed/Slider/Fill"},
            "handleRect": {"ref": "Box/Values/MoveSpeed/Slider/Handle"}, "minValue": 2, "maxValue": 16}], [
            node("Fill", {"type": "RectTransform", "anchorMin": [0, 0.3], "anchorMax": [0.5, 0.7], "offsetMin": [12, 0],
                          "offsetMax": [0, 0]}, [image("Bar_Fill")]),
            node("Handle", {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                            "sizeDelta": [96, 96]}, [image("Spot_Normal")]),
        ]),
    ])


def input_row(name, key, y):
    base = "Box/%s" % name
    return node(name, rt((0, y), (840, 220)), [image("Panel_Row"), {"type": "InputCell", "mInput": {"ref": base + "/Field"}}], [
        text_node("Label", key, (-280, 0), (260, 150), 48, outline=0),
        node("Field", rt((20, 0), (300, 150)), [image("Panel_Pill", hit=True), {
            "type": "InputField", "textComponent": {"ref": base + "/Field/Text"}, "characterLimit": 4}], [
            text_node("Text", "", (0, 0), (260, 120), 64, literal="", outline=0)]),
        button("Done", (300, 0), "Btn_Green", [(base, "OnClickDone")], (220, 200), key="Done"),
    ])


def panel_debug():
    box = node("Box", rt((0, 0), (920, 1560)), [image("Panel_Dark", hit=True)], [
        text_node("Title", "Debug", (0, 660), (600, 130), 84, color=YELLOW),
        node("Values", rt((0, 440), (840, 220)), [], [slider_row(0)]),
        input_row("Role", "Skin", 200),
        input_row("Level", "Level", -40),
        button("Reset", (-215, -300), "Btn_Yellow", [("", "SetDefault")], (400, 200), key="Reset"),
        button("RestartGame", (215, -300), "Btn_Blue", [("", "Restart")], (400, 200), key="RestartGame"),
        button("ClearPrefs", (0, -540), "Btn_Red", [("", "ClearPrefs")], (840, 200), key="ClearPrefs"),
    ])
    box["children"].append(button("Close", (-10, -10), "Btn_Round", [("", "Close")], (200, 200), (1, 1), icon="Icon_Close"))
    fields = {"ValueRoot": "Box/Values", "mRoleInput": "Box/Role", "mLevelInput": "Box/Level"}
    return panel("PanelDebug", "PanelDebug", fields, [box], dim=True)


def main():
    ap = argparse.ArgumentParser()
    genout.add_check(ap)
    out = genout.Output("gen_ui_layouts", ap.parse_args().check)
    panels = {"PanelMain": panel_main, "PanelGame": panel_game, "PanelWin": panel_win, "PanelLose": panel_lose,
              "PanelSettings": panel_settings, "PanelDebug": panel_debug}
    for name, make in panels.items():
        write(out, name, make())
    return out.finish()


if __name__ == "__main__":
    sys.exit(main())
