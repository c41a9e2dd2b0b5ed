#include "SettingsPaths.h"
