#pragma once

#include <QLocale>
#include <QString>

// The number formats the tests write and read in: decimal commas and decimal points.
inline const QLocale GermanNumbers(QLocale::German, QLocale::Germany);
inline const QLocale EnglishNumbers(QLocale::English, QLocale::UnitedStates);

// A number written with a point as the user's locale writes it: "7,5" or "7.5".
inline QString Localized(QString number) { return number.replace(u'.', QLocale::system().decimalPoint()); }
