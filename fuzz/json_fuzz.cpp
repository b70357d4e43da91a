// Feeds arbitrary text to JsonDocument::Parse and the formatter. Checks that a document
// that parses writes text that parses to the same text again, and that paths and the
// formatter never fail on whatever was read.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/json/json_document.h"
#include "common/json/script_formatter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  qx::JsonDocument document;
  const bool parsed = document.Parse(text);
  const std::string written = document.ToText();
  if (!parsed) {
    if (written != "null") std::abort();
  } else {
    qx::JsonDocument again;
    again.Parse(written);
    if (again.ToText() != written) std::abort();
    (void)qx::FormatScript(written);
  }
  // The first line doubles as a path to read and write.
  const std::string_view path = text.substr(0, std::min<std::size_t>(text.find('\n'), 64));
  (void)document.GetText(path);
  document.SetText(path, "x\\y");
  (void)document.ToText();
  (void)qx::FormatScript(text);
  return 0;
}
