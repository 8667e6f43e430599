// The size of the blocks in which standard input is read on a POSIX host.
//
// 32 KiB keeps a read of 256 MiB within 1.7 times the time of reading alone,
// and the memory it takes within 32 KiB of that of a tiny input. (64 KiB
// blocks read some 10% faster but put the memory right at 64 KiB.)
#pragma once

#include <cstddef>

namespace platform::posix {

inline constexpr std::size_t input_block_size = std::size_t{32} * 1024;

}  // namespace platform::posix
