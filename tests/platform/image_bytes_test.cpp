// An image as runs of bytes: the checksum over the runs is the checksum of the joined
// image wherever the runs split it, the CheckSum field included.
#include "common/pe/image_bytes.h"

#include <gtest/gtest.h>

#include <random>

#include "support/pe_maker.h"

namespace qx {
namespace {

TEST(ImageBytes, CheckSumOverRunsIsTheJoinedImagesWhereverTheySplit) {
  std::mt19937 random(7);
  std::string bytes(4099, '\0');  // odd: the last byte is a word of its own
  for (char& c : bytes) c = static_cast<char>(random());
  constexpr std::size_t kField = 216;
  const std::uint32_t expected = test::PeCheckSum(bytes, kField);
  const std::vector<std::vector<std::size_t>> splits = {
      {}, {1}, {217}, {216, 218}, {215, 217, 219, 220}, {3, 8, 9, 1000, 4098}, {2048}};
  for (const auto& cuts : splits) {
    ImageBytes image;
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
      image.Keep(std::string_view(bytes).substr(from, cut - from));
      from = cut;
    }
    image.Add(bytes.substr(from));
    EXPECT_EQ(image.size(), bytes.size());
    EXPECT_EQ(image.Joined(), bytes);
    EXPECT_EQ(ImageCheckSum(image.runs(), kField), expected) << testing::PrintToString(cuts);
  }
}

}  // namespace
}  // namespace qx
