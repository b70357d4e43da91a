#pragma once
// The system's own reading of one two-byte code of code page 936: glibc's GBK converter on
// Linux (gbk_system_reader_iconv.cpp), MultiByteToWideChar on Windows
// (gbk_system_reader_codepage.cpp). The GBK tables are built from it once.
#include <cstdint>
#include <memory>

namespace qx {

class SystemGbkReader {
 public:
  SystemGbkReader();
  ~SystemGbkReader();
  SystemGbkReader(const SystemGbkReader&) = delete;
  SystemGbkReader& operator=(const SystemGbkReader&) = delete;

  // The character of the code lead, trail; 0 when the system maps it to none.
  std::uint32_t Read(unsigned lead, unsigned trail);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace qx
