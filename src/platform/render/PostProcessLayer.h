#pragma once
#include "platform/core/MonoBehaviour.h"

// Put on a camera: while enabled, that camera's image goes through the enabled volumes.
class PostProcessLayer : public MonoBehaviour {};
