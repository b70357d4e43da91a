#pragma once
// The command's output as a person reads it: byte escapes kept from files and any bytes
// that are not UTF-8 leave as U+FFFD, so what qx prints is always well-formed UTF-8.
#include <streambuf>
#include <string>

namespace qx::cli {

class ShownTextBuffer : public std::streambuf {
 public:
  explicit ShownTextBuffer(std::streambuf* target) : target_(target) {}
  ~ShownTextBuffer() override { Pass(true); }
  ShownTextBuffer(const ShownTextBuffer&) = delete;
  ShownTextBuffer& operator=(const ShownTextBuffer&) = delete;

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  // Passes on what is pending; a character cut short at the end waits for its rest
  // unless all is asked.
  void Pass(bool all);

  std::streambuf* target_;
  std::string pending_;
};

}  // namespace qx::cli
