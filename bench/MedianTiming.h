#pragma once

#include <QImage>
#include <QSize>

#include <algorithm>
#include <chrono>
#include <vector>

// The median time of `rounds` runs of work(i), i counting the runs, in microseconds.
template <typename Work>
double MedianMicroseconds(int rounds, Work work)
{
    std::vector<double> times;
    times.reserve(rounds);
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work(i);
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
    return times[rounds / 2];
}

// The floor of a repaint: the median time of creating and filling an image of
// that size, alternately white and black so that no fill can be skipped.
inline double ImageFillMicroseconds(int rounds, QSize size)
{
    return MedianMicroseconds(rounds, [size](int i) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(i % 2 ? Qt::white : Qt::black);
    });
}
