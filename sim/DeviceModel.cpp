#include "DeviceModel.h"
