#pragma once

#include <QCoreApplication>

// The context of the runs' texts in the catalogue.
struct Runs {
    Q_DECLARE_TR_FUNCTIONS(Runs)
};
