#pragma once

#include <QCoreApplication>

// Runs what is queued for the event loop: the paint that the setters asked for.
inline void BackInTheEventLoop() { QCoreApplication::processEvents(); }
