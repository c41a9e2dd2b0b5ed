#include "comphard.h"
