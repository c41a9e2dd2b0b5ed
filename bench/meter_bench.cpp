// Time of one needle meter repaint at the direct mode's size, against the
// floor of merely clearing an image of that size, both measured here.

#include "BenchApplication.h"
#include "MedianTiming.h"
#include "amm.h"

#include <cstdio>

namespace {

constexpr int Rounds = 2000;

} // namespace

int main(int argc, char* argv[])
{
    BenchApplication app(argc, argv);

    TAnal meter;
    meter.resize(410, 231);
    meter.SetScale(QStringLiteral("0;50;100;150;200;250"));
    meter.SetCaption(QStringLiteral("Wert"));
    meter.Paint();   // warms the glyph cache

    const double floor = ImageFillMicroseconds(Rounds, {410, 231});
    // Each round shows a new value, as direct mode does up to 20 times a second.
    const double repaint = MedianMicroseconds(Rounds, [&meter](int i) { meter.SetValue(i % 255 + 1); });

    std::printf("TAnal repaint at 410 x 231, median of %d: %.1f us\n", Rounds, repaint);
    std::printf("floor (create and fill a 410 x 231 image):  %.1f us\n", floor);
    std::printf("repaint / floor: %.1f; share of a 50 ms poll: %.2f %%\n", repaint / floor,
                100.0 * repaint / 50'000.0);
    return 0;
}
