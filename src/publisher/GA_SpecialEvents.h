#pragma once
#include "platform/core/MonoBehaviour.h"

// The analytics service's companion component for session and error events (nothing to send
// in this build).
class GA_SpecialEvents : public MonoBehaviour {};
