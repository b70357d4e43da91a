// Feeds arbitrary bytes to both text decodings. Each must give back the same bytes when
// encoded, show as well-formed UTF-8, and survive JSON as a string.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/json/json_reader.h"
#include "common/json/json_writer.h"
#include "common/text/gbk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string gbkText = qx::GbkToUtf8(bytes);
  const std::string utf8Text = qx::DecodeUtf8Bytes(bytes);
  if (qx::Utf8ToGbk(gbkText) != bytes || qx::EncodeUtf8Bytes(utf8Text) != bytes) std::abort();
  if (!qx::IsValidUtf8(qx::ShownText(gbkText)) || !qx::IsValidUtf8(qx::ShownText(bytes))) std::abort();
  const std::optional<qx::JsonValue> json = qx::ReadJson(qx::QuoteJsonString(gbkText));
  if (!json || json->text != gbkText) std::abort();
  return 0;
}
