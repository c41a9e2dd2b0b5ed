#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

// Typed values taken off the front of a fuzzer's input. Past its end every
// value reads as zero and every text as empty, so that any input, even an
// empty one, is a complete case.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size)
        : data_(data)
        , size_(size)
    {
    }

    bool Empty() const { return size_ == 0; }

    uint8_t Byte() { return Raw<uint8_t>(); }

    // The next sizeof(T) bytes as they lie, zero-filled past the end: every
    // bit pattern comes up, NaNs, infinities and denormals included.
    template <typename T>
    T Raw()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)] = {};
        const size_t count = std::min(sizeof(T), size_);
        if (count > 0)
            std::memcpy(bytes, data_, count);
        Skip(count);
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

    // A count from 1 to most: mostly a few, now and then any. A run takes
    // longer the larger its counts are, while a few take the same paths as
    // many: kept small, far more inputs are tried.
    int Count(int most)
    {
        constexpr int Few = 16;
        const uint8_t pick = Byte();
        if (pick == 0xFF)
            return 1 + Raw<uint16_t>() % most;
        return 1 + pick % std::min(most, Few);
    }

    // A text whose length the byte before it gives, cut at the end of the input.
    std::string_view Text()
    {
        const size_t length = std::min<size_t>(Byte(), size_);
        return Take(length);
    }

    // Everything not taken yet.
    std::string_view Rest() { return Take(size_); }

private:
    std::string_view Take(size_t count)
    {
        const std::string_view text(reinterpret_cast<const char*>(data_), count);
        Skip(count);
        return text;
    }

    void Skip(size_t count)
    {
        data_ += count;
        size_ -= count;
    }

    const uint8_t* data_;
    size_t size_;
};
