#pragma once

#include <QtGlobal>

// A loaded machine, or one running the tests under a sanitizer, may hold
// the loop a good while longer than the waits themselves.
inline constexpr qint64 kMarginMs = 600;
// Only so that a fault fails the test instead of hanging it.
inline constexpr int kHangGuardMs = 60'000;
