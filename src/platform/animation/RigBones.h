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
//   pelvis
//   pelvis/spine
//   pelvis/spine/head
//   pelvis/spine/upperarm_l, pelvis/spine/upperarm_l/lowerarm_l   (and _r)
//   pelvis/upperleg_l, pelvis/upperleg_l/lowerleg_l               (and _r)
// The role's set-up finds the pelvis and the head by these names (enemies/Role.h).
inline constexpr const char* kPelvis = "pelvis";
inline constexpr const char* kSpine = "pelvis/spine";
inline constexpr const char* kHead = "pelvis/spine/head";
inline constexpr const char* kUpperArmL = "pelvis/spine/upperarm_l";
inline constexpr const char* kLowerArmL = "pelvis/spine/upperarm_l/lowerarm_l";
inline constexpr const char* kUpperArmR = "pelvis/spine/upperarm_r";
inline constexpr const char* kLowerArmR = "pelvis/spine/upperarm_r/lowerarm_r";
inline constexpr const char* kUpperLegL = "pelvis/upperleg_l";
inline constexpr const char* kLowerLegL = "pelvis/upperleg_l/lowerleg_l";
inline constexpr const char* kUpperLegR = "pelvis/upperleg_r";
inline constexpr const char* kLowerLegR = "pelvis/upperleg_r/lowerleg_r";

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
