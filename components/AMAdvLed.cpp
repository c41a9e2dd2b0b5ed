#include "AMAdvLed.h"
