#include "PtyDevice.h"
