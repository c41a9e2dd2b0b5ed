#include "Kavto.h"
