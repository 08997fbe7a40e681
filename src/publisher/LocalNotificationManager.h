#pragma once
#include "framework/Singleton.h"

class LocalNotificationManager : public Singleton<LocalNotificationManager> {};
