#include "DesktopOpener.h"
