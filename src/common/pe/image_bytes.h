#pragma once
// An image rebuilt as runs of bytes: most runs are taken unchanged from the image it was
// read from, the others are new. Written run by run, a large executable is not copied
// into a second buffer first.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class ImageBytes {
 public:
  // A run of the image read (which must outlive this).
  void Keep(std::string_view run);
  // A run of new bytes, after the others or before them.
  void Add(std::string bytes);
  void AddFront(std::string bytes);

  const std::vector<std::string_view>& runs() const { return runs_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string Joined() const;

 private:
  std::deque<std::string> owned_;  // a deque keeps its strings in place as it grows
  std::vector<std::string_view> runs_;
  std::size_t size_ = 0;
};

// The PE checksum of the bytes of runs, one after the other, the four bytes of the
// CheckSum field at checkSumAt counted as zero.
std::uint32_t ImageCheckSum(const std::vector<std::string_view>& runs, std::size_t checkSumAt);

}  // namespace qx
