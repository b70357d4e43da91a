#include "common/pe/image_bytes.h"

#include <cstring>

namespace qx {

void ImageBytes::Keep(std::string_view run) {
  if (run.empty()) return;
  runs_.push_back(run);
  size_ += run.size();
}

void ImageBytes::Add(std::string bytes) {
  if (bytes.empty()) return;
  owned_.push_back(std::move(bytes));
  runs_.emplace_back(owned_.back());
  size_ += owned_.back().size();
}

void ImageBytes::AddFront(std::string bytes) {
  if (bytes.empty()) return;
  owned_.push_back(std::move(bytes));
  runs_.insert(runs_.begin(), owned_.back());
  size_ += owned_.back().size();
}

std::string ImageBytes::Joined() const {
  std::string joined;
  joined.reserve(size_);
  for (std::string_view run : runs_) joined.append(run);
  return joined;
}

namespace {

// The little-endian 16-bit words of bytes summed, bytes starting at an even offset of the
// image and of even length. Wide sums need no carry folding: 2^48 words fit.
std::uint64_t WordSum(std::string_view bytes) {
  std::uint64_t sum = 0;
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, bytes.data() + at, 8);
    sum += (eight & 0x0000FFFF0000FFFFull) + ((eight >> 16) & 0x0000FFFF0000FFFFull);
  }
  std::uint64_t folded = (sum & 0xFFFFFFFFull) + (sum >> 32);
  for (; at < bytes.size(); at += 2)
    folded += static_cast<unsigned char>(bytes[at]) |
              static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
  return folded;
}

}  // namespace

std::uint32_t ImageCheckSum(const std::vector<std::string_view>& runs, std::size_t checkSumAt) {
  std::uint64_t sum = 0;
  std::size_t position = 0;
  int pending = -1;  // the low byte of a word split between two runs
  const auto addBytes = [&](std::string_view bytes) {
    std::size_t at = 0;
    if (pending >= 0 && !bytes.empty()) {
      sum += static_cast<std::uint32_t>(pending) | static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[0]))
                                                       << 8;
      pending = -1;
      at = 1;
    }
    const std::size_t even = (bytes.size() - at) & ~std::size_t{1};
    sum += WordSum(bytes.substr(at, even));
    if (at + even < bytes.size()) pending = static_cast<unsigned char>(bytes.back());
  };
  for (std::string_view run : runs) {
    // The field's four bytes count as zero wherever the runs split them.
    const std::size_t end = position + run.size();
    if (checkSumAt + 4 > position && checkSumAt < end) {
      const std::size_t from = checkSumAt > position ? checkSumAt - position : 0;
      const std::size_t to = std::min(run.size(), checkSumAt + 4 - position);
      addBytes(run.substr(0, from));
      addBytes(std::string(to - from, '\0'));
      addBytes(run.substr(to));
    } else {
      addBytes(run);
    }
    position = end;
  }
  if (pending >= 0) sum += static_cast<std::uint32_t>(pending);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint32_t>(sum + position);
}

}  // namespace qx
