#include "support/pe_maker.h"

#include "support/little_endian.h"

namespace qx::test {
namespace {

void Set32(std::string& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Pad4(std::string& out) {
  while (out.size() % 4) out += '\0';
}

std::string Utf16(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) Put16(out, c);
  Put16(out, 0);
  return out;
}

// wLength, wValueLength, wType, key, padding, value, padding, children.
std::string Block(const std::u16string& key, const std::string& value, std::uint32_t valueLength, bool text,
                  const std::vector<std::string>& children) {
  std::string block(6, '\0');
  block += Utf16(key);
  Pad4(block);
  block += value;
  for (const std::string& child : children) {
    Pad4(block);
    block += child;
  }
  block[0] = static_cast<char>(block.size() & 0xFF);
  block[1] = static_cast<char>(block.size() >> 8);
  block[2] = static_cast<char>(valueLength & 0xFF);
  block[3] = static_cast<char>(valueLength >> 8);
  block[4] = text ? 1 : 0;
  return block;
}

}  // namespace

std::string MakeVersionBlock(const VersionInfo& info) {
  std::vector<std::string> tables;
  for (const StringTable& table : info.tables) {
    std::vector<std::string> strings;
    for (const auto& [name, value] : table.strings)
      strings.push_back(Block(name, Utf16(value), static_cast<std::uint32_t>(value.size() + 1), true, {}));
    tables.push_back(Block(table.key, "", 0, true, strings));
  }
  std::vector<std::string> top{Block(u"StringFileInfo", "", 0, true, tables)};
  if (!info.translations.empty()) {
    std::string pairs;
    for (std::uint32_t t : info.translations) Put32(pairs, t);
    top.push_back(Block(u"VarFileInfo", "", 0, true,
                        {Block(u"Translation", pairs, static_cast<std::uint32_t>(pairs.size()), false, {})}));
  }
  std::string fixed;
  Put32(fixed, 0xFEEF04BD);
  fixed.resize(52, '\0');
  return Block(u"VS_VERSION_INFO", fixed, 52, false, top);
}

std::string MakePeImage(const std::string& versionBlock, bool pe32Plus) {
  constexpr std::uint32_t kPe = 0x40, kSectionRva = 0x1000, kSectionFile = 0x200;
  const std::uint32_t optionalSize = pe32Plus ? 240 : 224;
  std::string image(kSectionFile, '\0');
  image[0] = 'M';
  image[1] = 'Z';
  Set32(image, 0x3C, kPe);
  image.replace(kPe, 4, std::string("PE\0\0", 4));
  image[kPe + 4] = 0x4C;  // i386
  image[kPe + 5] = 0x01;
  image[kPe + 6] = 1;  // one section
  image[kPe + 20] = static_cast<char>(optionalSize);
  const std::size_t optional = kPe + 24;
  image[optional] = 0x0B;
  image[optional + 1] = pe32Plus ? 0x02 : 0x01;
  const std::size_t directories = optional + (pe32Plus ? 112 : 96);
  Set32(image, directories - 4, 16);

  std::string section;
  if (!versionBlock.empty()) {
    // type 16 -> name 1 -> language 0804 -> data entry -> block
    auto directory = [&](std::uint32_t id, std::uint32_t target) {
      std::string d(12, '\0');
      Put16(d, 0);
      Put16(d, 1);
      Put32(d, id);
      Put32(d, target);
      return d;
    };
    section += directory(16, 0x80000000u | 24);
    section += directory(1, 0x80000000u | 48);
    section += directory(0x0804, 72);
    Put32(section, kSectionRva + 88);
    Put32(section, static_cast<std::uint32_t>(versionBlock.size()));
    Put32(section, 0);
    Put32(section, 0);
    section += versionBlock;
    Pad4(section);
    Set32(image, directories + 16, kSectionRva);
    Set32(image, directories + 20, static_cast<std::uint32_t>(section.size()));
  }
  const std::size_t table = optional + optionalSize;
  image.replace(table, 5, ".rsrc");
  Set32(image, table + 8, static_cast<std::uint32_t>(section.size()));
  Set32(image, table + 12, kSectionRva);
  Set32(image, table + 16, static_cast<std::uint32_t>(section.size()));
  Set32(image, table + 20, kSectionFile);
  return image + section;
}

}  // namespace qx::test
