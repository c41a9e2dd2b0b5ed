// The measurement file reader over any bytes: a refusal names a line of the
// input and says why, and a file it accepts is a measurement that saves back
// to the same bytes in the decimal sign it was written in.
#include "FuzzCheck.h"
#include "FuzzTarget.h"
#include "MeasurementCsv.h"

#include <QByteArrayView>

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const auto read = ReadMeasurementCsv(bytes);
    if (const auto* fault = std::get_if<TCsvFault>(&read)) {
        // One past the last line is where a file that ends too soon is at fault.
        const auto lastLine = std::count(bytes.begin(), bytes.end(), '\n') + 1;
        const bool wholeFile = fault->Line == 0 && bytes.size() > MaxMeasurementCsvSize;
        FuzzCheck(wholeFile || (fault->Line >= 1 && fault->Line <= lastLine), "a refusal names a line of the input");
        FuzzCheck(!fault->Reason.isEmpty(), "a refusal says why");
        return 0;
    }
    const auto& accepted = std::get<TCsvMeasurement>(read);
    FuzzCheck(accepted.Measurement.Measured(), "an accepted file holds a measurement");
    FuzzCheck(MeasurementCsv(accepted.Measurement, accepted.Sign) == bytes,
              "an accepted file saves back to the same bytes");
    return 0;
}
