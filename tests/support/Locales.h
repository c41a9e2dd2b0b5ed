#pragma once

#include <QLocale>

// The number formats the tests write and read in: decimal commas and decimal points.
inline const QLocale GermanNumbers(QLocale::German, QLocale::Germany);
inline const QLocale EnglishNumbers(QLocale::English, QLocale::UnitedStates);
