#pragma once
// A buffer kept between calls at the largest size asked for: a fresh multi-megabyte block per
// capture costs the kernel a page fault and a zeroed page for every 4 KiB of it.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class ScratchBuffer {
public:
    // At least `size` bytes, uninitialised: callers write every byte they read.
    std::uint8_t* Get(std::size_t size) {
        if (size > capacity_) {
            data_.reset();
            capacity_ = 0;  // stays empty if the allocation below throws
            data_.reset(new std::uint8_t[size]);
            capacity_ = size;
        }
        return data_.get();
    }

private:
    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t capacity_ = 0;
};

}  // namespace engine
