#include "MeterGeometry.h"
