#include "MsClock.h"
