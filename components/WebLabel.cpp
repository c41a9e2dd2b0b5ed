#include "WebLabel.h"
