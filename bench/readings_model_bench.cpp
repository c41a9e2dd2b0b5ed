// The readings table's cost per reading a recording adds: one row added to the
// model of a recording of 1,500 readings and of one of 150,000, in the same
// run, and their ratio (goal <= 1.5: the cost does not grow with the rows
// before it). Asserts nothing.
#include "MedianTiming.h"
#include "ReadingsModel.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr int Rounds = 2001;

// The median time of one reading added and shown, after `readings` of them.
double RowMicroseconds(std::uint32_t readings)
{
    TMeasurement recording;
    recording.Kind = TMeasurementKind::Recorded;
    recording.Channel = chTemperature;
    recording.Samples.reserve(readings + Rounds);
    for (std::uint32_t k = 0; k < readings; ++k)
        recording.Samples.push_back({k * 20, std::int32_t(k % 256)});
    TReadingsModel model;
    model.SetMeasurement(&recording);
    return MedianMicroseconds(Rounds, [&](int i) {
        recording.Samples.push_back({(readings + std::uint32_t(i)) * 20, i % 256});
        model.ExtendMeasurement(recording);
    });
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const double few = RowMicroseconds(1'500);
    const double many = RowMicroseconds(150'000);
    std::printf("readings table: a row added after 1500 readings %.3f us, after 150000 %.3f us: ratio %.2f (goal <= 1.5)\n",
                few, many, few > 0 ? many / few : 0.0);
    return 0;
}
