#include "amm.h"
