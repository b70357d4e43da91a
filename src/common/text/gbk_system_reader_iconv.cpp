/*
 * Reads one two-byte GBK code through iconv as a single UTF-32LE code point, reusing one
 * descriptor opened with the reader for every Read.
 */
#include <iconv.h>

#include "common/text/gbk_system_reader.h"

namespace qx {

struct SystemGbkReader::State {
  iconv_t cd = iconv_open("UTF-32LE", "GBK");
  ~State() {
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
};

SystemGbkReader::SystemGbkReader() : state_(std::make_unique<State>()) {}

SystemGbkReader::~SystemGbkReader() = default;

std::uint32_t SystemGbkReader::Read(unsigned lead, unsigned trail) {
  // A descriptor that failed to open makes every code read as unmapped.
  if (state_->cd == reinterpret_cast<iconv_t>(-1)) return 0;
  std::uint32_t ch = 0;
  char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  char* inPtr = in;
  char* outPtr = reinterpret_cast<char*>(&ch);
  std::size_t inLeft = 2, outLeft = sizeof ch;
  iconv(state_->cd, nullptr, nullptr, nullptr, nullptr);
  // Only a pair that converts completely gives a character; an error or unconverted byte gives 0.
  if (iconv(state_->cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) return 0;
  return ch;
}

}  // namespace qx
