/*
 * Maps a device reply to the count a measurement keeps, and checks a count by trying that mapping
 * on each reply from -1 to 255.
 */
#include "KeptCounts.h"

#include "Channels.h"

namespace {

constexpr std::int32_t NoReply = -1;
constexpr std::int32_t LargestReply = 255;
// The input's two states in a recording, high enough apart to see on a counts axis.
constexpr std::int32_t RecordedInputLow = 249;
constexpr std::int32_t RecordedInputHigh = 1;

} // namespace

std::optional<std::int32_t> KeptCount(TMeasurementKind kind, TChannel channel, std::int32_t reply)
{
    if (kind == TMeasurementKind::Recorded) {
        if (reply == NoReply)
            return std::nullopt;
        if (channel == chInput)
            return reply == 0 ? RecordedInputLow : RecordedInputHigh;
    }
    // Only a stored measurement brings -1 here, and for noise it is kept as -3.
    return channel == chNoise ? KeptNoise(reply) : reply;
}

bool IsKeptCount(TMeasurementKind kind, TChannel channel, std::int32_t count)
{
    // For noise, 6 passes as reply 2 tripled, while 7 comes from no reply and fails.
    for (std::int32_t reply = NoReply; reply <= LargestReply; ++reply) {
        if (KeptCount(kind, channel, reply) == count)
            return true;
    }
    return false;
}
