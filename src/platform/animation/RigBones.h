#pragma once

// Bone paths the shipped controllers (resources/Animations) key, relative to the object that
// carries the Animator. Rig templates name their children exactly so; a bone a rig lacks is
// skipped with one warning. Every shipped clip is relative to the rest pose, so proportions are
// free, but the rest pose follows one convention: standing, arms hanging, and every bone's local
// axes the character's own (x right, y up, z forward; rest rotations of identity are simplest).
// With that, +x tips a bone's lower end backward (a negative x swings a hanging arm or leg
// forward), +z tips it towards the character's right.
namespace RigBones {

// Rag-doll role (Animations/Role): enemies and hostages.
//   Pelvis
//   Pelvis/Spine
//   Pelvis/Spine/Head
//   Pelvis/Spine/UpperArm_L, Pelvis/Spine/UpperArm_L/LowerArm_L   (and _R)
//   Pelvis/UpperLeg_L, Pelvis/UpperLeg_L/LowerLeg_L               (and _R)
inline constexpr const char* kPelvis = "Pelvis";
inline constexpr const char* kSpine = "Pelvis/Spine";
inline constexpr const char* kHead = "Pelvis/Spine/Head";
inline constexpr const char* kUpperArmL = "Pelvis/Spine/UpperArm_L";
inline constexpr const char* kLowerArmL = "Pelvis/Spine/UpperArm_L/LowerArm_L";
inline constexpr const char* kUpperArmR = "Pelvis/Spine/UpperArm_R";
inline constexpr const char* kLowerArmR = "Pelvis/Spine/UpperArm_R/LowerArm_R";
inline constexpr const char* kUpperLegL = "Pelvis/UpperLeg_L";
inline constexpr const char* kLowerLegL = "Pelvis/UpperLeg_L/LowerLeg_L";
inline constexpr const char* kUpperLegR = "Pelvis/UpperLeg_R";
inline constexpr const char* kLowerLegR = "Pelvis/UpperLeg_R/LowerLeg_R";

// First-person player body (Animations/PlayerBody), on the shown skin's body object.
//   Spine, Spine/Arm_L, Spine/Arm_L/Hand_L, Spine/Arm_R, Spine/Arm_R/Hand_R
inline constexpr const char* kBodySpine = "Spine";
inline constexpr const char* kBodyArmL = "Spine/Arm_L";
inline constexpr const char* kBodyHandL = "Spine/Arm_L/Hand_L";
inline constexpr const char* kBodyArmR = "Spine/Arm_R";
inline constexpr const char* kBodyHandR = "Spine/Arm_R/Hand_R";

// Kicking leg (Animations/PlayerLeg), on the leg object whose local position the kick tweens
// move; the controller keys only the bones below it.
//   Thigh, Thigh/Shin, Thigh/Shin/Foot
inline constexpr const char* kLegThigh = "Thigh";
inline constexpr const char* kLegShin = "Thigh/Shin";
inline constexpr const char* kLegFoot = "Thigh/Shin/Foot";

// Hook claw (Animations/HookClaw), on the hook head. Three fingers point forward (+z) and sit
// round the head's z axis at 0, 120 and 240 degrees of z rotation, each with its local +y
// pointing away from the axis; a negative x rotation opens a finger.
inline constexpr const char* kClaw1 = "Claw_1";
inline constexpr const char* kClaw2 = "Claw_2";
inline constexpr const char* kClaw3 = "Claw_3";

// Boss badge (Animations/BossBadge): the badge object itself ("") and its taken-down mark.
inline constexpr const char* kBadge = "";
inline constexpr const char* kBadgeTakenSign = "TakenSign";

} // namespace RigBones
