#pragma once

#include <QLocale>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <span>

// The clipboard's table for a spreadsheet: one line per reading, time in
// seconds, a tab, the value, both as "%f" with the locale's decimal separator,
// every line ending in CR LF, no header.

// A row for each point: x the time in seconds, y the value.
QString RecorderTable(std::span<const QPointF> points, const QLocale& locale = QLocale::system());
// A row for each reading, the k-th at k intervals from 0.
QString LoggerTable(std::span<const std::int32_t> readings, double intervalSeconds,
                    const QLocale& locale = QLocale::system());
