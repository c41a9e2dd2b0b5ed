#pragma once

#include <string>

#include <sys/types.h>

// True when the character device is the controlling terminal of a running
// process: a terminal window's shell or a login holds it, so it is somebody's
// terminal and no serial port. Looks at every process under procRoot whose
// state can be read; one that ends meanwhile does not count.
bool IsControllingTerminal(dev_t device, const std::string& procRoot = "/proc");
