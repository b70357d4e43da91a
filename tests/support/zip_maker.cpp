/*
 * Assembles a zip archive in memory from stored, uncompressed entries. Each entry's local header
 * and bytes go into body. Its central directory record, which points back at that header's offset,
 * goes into directory. The end record then gives the entry count, the directory's size and its
 * start, which is body's size. Crc32 supplies the checksum that both headers carry.
 */
#include "support/zip_maker.h"

#include <array>
#include <cstdint>

#include "support/little_endian.h"

namespace qx::test {
namespace {

std::uint32_t Crc32(const std::string& data) {
  // The 256-entry table is built once, on the first call. After that each input byte costs one
  // lookup and a shift.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : data) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace

std::string MakeZip(const std::vector<ZipEntry>& entries) {
  std::string body, directory;
  for (const ZipEntry& e : entries) {
    const std::uint32_t offset = static_cast<std::uint32_t>(body.size());
    const std::uint32_t crc = Crc32(e.data), size = static_cast<std::uint32_t>(e.data.size());
    const std::uint32_t flags = e.utf8Flag ? 0x800 : 0;
    const auto name = static_cast<std::uint32_t>(e.name.size());
    Put32(body, 0x04034b50);
    for (std::uint32_t v : {20u, flags, 0u, 0u, 0x21u}) Put16(body, v);  // version, flags, stored, time, date
    Put32(body, crc);
    // The compressed and uncompressed sizes are equal because entries are stored without
    // compression.
    Put32(body, size);
    Put32(body, size);
    Put16(body, name);
    Put16(body, 0);
    body += e.name + e.data;

    const bool folder = !e.name.empty() && e.name.back() == '/';
    // A symlink takes precedence over a trailing slash. The chosen Unix type and permission bits
    // are shifted into the upper half of the external attributes, next to the DOS directory bit
    // that folders set.
    const std::uint32_t mode = e.symlink ? 0120777u : folder ? 040755u : 0100644u;
    Put32(directory, 0x02014b50);
    for (std::uint32_t v : {0x0314u, 20u, flags, 0u, 0u, 0x21u}) Put16(directory, v);  // made by Unix
    Put32(directory, crc);
    Put32(directory, size);
    Put32(directory, size);
    for (std::uint32_t v : {name, 0u, 0u, 0u, 0u}) Put16(directory, v);
    Put32(directory, mode << 16 | (folder ? 0x10u : 0u));
    Put32(directory, offset);
    directory += e.name;
  }
  std::string zip = body + directory;
  Put32(zip, 0x06054b50);
  for (std::uint32_t v :
       {0u, 0u, static_cast<std::uint32_t>(entries.size()), static_cast<std::uint32_t>(entries.size())})
    Put16(zip, v);
  Put32(zip, static_cast<std::uint32_t>(directory.size()));
  // The directory begins right where body ends, so body.size() is its offset.
  Put32(zip, static_cast<std::uint32_t>(body.size()));
  Put16(zip, 0);
  return zip;
}

}  // namespace qx::test
