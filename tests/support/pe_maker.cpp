#include "support/pe_maker.h"

#include <algorithm>
#include <tuple>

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

namespace {

// The .rsrc section at kSectionRva: the root directory (types in ascending order), one
// directory per type (ids in ascending order), one language directory per resource, the
// data entries, then the data.
std::string ResourceSection(std::vector<PeResource> resources, std::uint32_t sectionRva) {
  std::sort(resources.begin(), resources.end(),
            [](const PeResource& a, const PeResource& b) { return std::tie(a.type, a.id) < std::tie(b.type, b.id); });
  std::vector<std::uint32_t> types;
  for (const PeResource& r : resources)
    if (types.empty() || types.back() != r.type) types.push_back(r.type);
  auto directorySize = [](std::size_t entries) { return static_cast<std::uint32_t>(16 + 8 * entries); };
  std::uint32_t at = directorySize(types.size());
  std::vector<std::uint32_t> typeAt;
  for (std::uint32_t type : types) {
    typeAt.push_back(at);
    at += directorySize(
        std::count_if(resources.begin(), resources.end(), [type](const PeResource& r) { return r.type == type; }));
  }
  std::vector<std::uint32_t> languageAt, entryAt, dataAt;
  for (std::size_t i = 0; i < resources.size(); ++i, at += directorySize(1)) languageAt.push_back(at);
  for (std::size_t i = 0; i < resources.size(); ++i, at += 16) entryAt.push_back(at);
  for (const PeResource& r : resources) {
    dataAt.push_back(at);
    at += static_cast<std::uint32_t>((r.data.size() + 3) & ~std::size_t{3});
  }

  auto directory = [](std::string& out, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& entries) {
    out.append(12, '\0');
    Put16(out, 0);
    Put16(out, static_cast<std::uint32_t>(entries.size()));
    for (const auto& [id, target] : entries) {
      Put32(out, id);
      Put32(out, target);
    }
  };
  constexpr std::uint32_t kSub = 0x80000000u;
  std::string section;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> root;
  for (std::size_t t = 0; t < types.size(); ++t) root.emplace_back(types[t], kSub | typeAt[t]);
  directory(section, root);
  for (std::uint32_t type : types) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ids;
    for (std::size_t i = 0; i < resources.size(); ++i)
      if (resources[i].type == type) ids.emplace_back(resources[i].id, kSub | languageAt[i]);
    directory(section, ids);
  }
  for (std::size_t i = 0; i < resources.size(); ++i) directory(section, {{0x0804, entryAt[i]}});
  for (std::size_t i = 0; i < resources.size(); ++i) {
    Put32(section, sectionRva + dataAt[i]);
    Put32(section, static_cast<std::uint32_t>(resources[i].data.size()));
    Put32(section, 0);
    Put32(section, 0);
  }
  for (const PeResource& r : resources) {
    section += r.data;
    Pad4(section);
  }
  return section;
}

}  // namespace

std::string MakePeImage(const std::string& versionBlock, bool pe32Plus) {
  if (versionBlock.empty()) return MakePeImageWithResources({}, pe32Plus);
  return MakePeImageWithResources({{16, 1, versionBlock}}, pe32Plus);
}

std::string MakePeImageWithResources(const std::vector<PeResource>& resources, bool pe32Plus) {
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
  if (!resources.empty()) {
    section = ResourceSection(resources, kSectionRva);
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

std::vector<PeResource> MakeIconResources(const std::vector<IconImage>& images, std::uint32_t groupId,
                                          std::uint32_t firstIconId) {
  std::vector<PeResource> resources;
  std::string group;
  Put16(group, 0);
  Put16(group, 1);
  Put16(group, static_cast<std::uint32_t>(images.size()));
  std::uint32_t id = firstIconId;
  for (const IconImage& icon : images) {
    const auto side = static_cast<std::uint32_t>(icon.size);
    std::string dib;
    Put32(dib, 40);  // BITMAPINFOHEADER
    Put32(dib, side);
    Put32(dib, side * 2);  // colour rows, then mask rows
    Put16(dib, 1);
    Put16(dib, 32);
    dib.append(24, '\0');
    const auto inFrame = [&icon, side](std::uint32_t x, std::uint32_t y) {
      const auto frame = static_cast<std::uint32_t>(icon.transparentFrame);
      return x < frame || y < frame || x >= side - frame || y >= side - frame;
    };
    for (std::uint32_t y = 0; y < side; ++y)
      for (std::uint32_t x = 0; x < side; ++x) Put32(dib, inFrame(x, y) ? 0 : icon.argb);
    const std::uint32_t maskRow = ((side + 31) / 32) * 4;
    for (std::uint32_t y = 0; y < side; ++y) {  // a set bit leaves the pixel undrawn
      std::string row(maskRow, '\0');
      for (std::uint32_t x = 0; x < side; ++x)
        if (inFrame(x, y)) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
      dib += row;
    }
    group += static_cast<char>(side >= 256 ? 0 : side);
    group += static_cast<char>(side >= 256 ? 0 : side);
    group += '\0';
    group += '\0';
    Put16(group, 1);
    Put16(group, 32);
    Put32(group, static_cast<std::uint32_t>(dib.size()));
    Put16(group, id);
    resources.push_back({3, id++, std::move(dib)});
  }
  resources.push_back({14, groupId, std::move(group)});
  return resources;
}

}  // namespace qx::test
