/*
 * Builds small PE images and icon files in memory, byte by byte, for tests. Version blocks and
 * icon groups become PeResource entries, ResourceSection lays any list of them out as a .rsrc
 * section, and MakePeImageWithResources or MakePeFile wraps that section in headers. All numbers
 * are little-endian. Set32 overwrites four bytes in place, unlike the appending Put16 and Put32,
 * so each header is allocated at full size first and then patched. ResourceSection must be given
 * the section's RVA before it runs, because its data entries hold RVAs. MakeIcoFile and
 * MakeLauncherResources reuse what MakeIconResources returns.
 */
#include "support/pe_maker.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "support/little_endian.h"

namespace qx::test {
namespace {

// Overwrites out[at] to out[at + 3] with v, low byte first. out must already reach that far, since
// operator[] does not grow the string.
void Set32(std::string& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
// Pads relative to the start of out. A Block is built in its own string and each child is placed
// at a 4-aligned offset in its parent, so the padding inside a child stays aligned in the parent
// too.
void Pad4(std::string& out) {
  while (out.size() % 4) out += '\0';
}

// Returns UTF-16LE bytes with a terminating zero unit: u"ab" gives 6 bytes.
std::string Utf16(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) Put16(out, c);
  Put16(out, 0);
  return out;
}

// wLength, wValueLength, wType, key, padding, value, padding, children.
std::string Block(const std::u16string& key, const std::string& value, std::uint32_t valueLength, bool text,
                  const std::vector<std::string>& children) {
  // The six header bytes are reserved now and patched once the size is known. Byte 5 stays 0, so
  // wType is 0 or 1.
  std::string block(6, '\0');
  block += Utf16(key);
  Pad4(block);
  block += value;
  for (const std::string& child : children) {
    Pad4(block);
    block += child;
  }
  // wLength counts the header, the key, the value and every child, but no padding after the last
  // child.
  block[0] = static_cast<char>(block.size() & 0xFF);
  block[1] = static_cast<char>(block.size() >> 8);
  // valueLength is in the caller's unit: characters including the terminator for text values,
  // bytes for binary ones.
  block[2] = static_cast<char>(valueLength & 0xFF);
  block[3] = static_cast<char>(valueLength >> 8);
  block[4] = text ? 1 : 0;
  return block;
}

}  // namespace

// Nests VS_VERSION_INFO, then StringFileInfo, then one block per table, then one per string, plus
// VarFileInfo with Translation when there are translations. u"登录器" gets valueLength 4 and 8 value
// bytes.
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
    // Each translation is one 32-bit word: 0x04b00804 holds language 0x0804 in its low half and
    // code page 0x04b0 in its high half.
    for (std::uint32_t t : info.translations) Put32(pairs, t);
    top.push_back(Block(u"VarFileInfo", "", 0, true,
                        {Block(u"Translation", pairs, static_cast<std::uint32_t>(pairs.size()), false, {})}));
  }
  // The fixed value is a 52-byte VS_FIXEDFILEINFO holding only its signature; every version number
  // and flag stays zero.
  std::string fixed;
  Put32(fixed, 0xFEEF04BD);
  fixed.resize(52, '\0');
  return Block(u"VS_VERSION_INFO", fixed, 52, false, top);
}

namespace {

// The .rsrc section at sectionRva: the root directory (types ascending), one directory
// per type (names, then ids, ascending), one language directory per name or id, the data
// entries, the names, then the data.
std::string ResourceSection(std::vector<PeResource> resources, std::uint32_t sectionRva) {
  // names before ids, each ascending, then languages
  const auto key = [](const PeResource& r) { return std::make_tuple(r.type, r.name.empty(), r.name, r.id); };
  // The sort puts named keys before numeric ones, because name.empty() is false for names. It is
  // stable, and directories are written in this order, so the resources of each type and of each
  // key end up adjacent.
  std::stable_sort(resources.begin(), resources.end(), [&key](const PeResource& a, const PeResource& b) {
    return std::make_pair(key(a), a.language) < std::make_pair(key(b), b.language);
  });
  // Both loops rely on the sort. types lists each distinct type once, and keyStarts marks where
  // each run of one (type, name or id) begins.
  std::vector<std::uint32_t> types;
  std::vector<std::size_t> keyStarts;  // first resource of each (type, name or id)
  for (std::size_t i = 0; i < resources.size(); ++i) {
    if (types.empty() || types.back() != resources[i].type) types.push_back(resources[i].type);
    if (i == 0 || key(resources[i]) != key(resources[i - 1])) keyStarts.push_back(i);
  }
  // A directory is a 16-byte header plus 8 bytes per entry. A root with two types takes 32 bytes,
  // so the first type directory starts at 32.
  auto directorySize = [](std::size_t entries) { return static_cast<std::uint32_t>(16 + 8 * entries); };
  // This first pass only computes offsets. at walks the layout in the same order as the writing
  // pass below, so the two passes must change together.
  std::uint32_t at = directorySize(types.size());
  std::vector<std::uint32_t> typeAt;
  for (std::uint32_t type : types) {
    typeAt.push_back(at);
    at += directorySize(
        std::count_if(keyStarts.begin(), keyStarts.end(), [&](std::size_t k) { return resources[k].type == type; }));
  }
  std::vector<std::uint32_t> languageAt, entryAt, nameAt, dataAt;
  for (std::size_t k = 0; k < keyStarts.size(); ++k) {
    languageAt.push_back(at);
    const std::size_t end = k + 1 < keyStarts.size() ? keyStarts[k + 1] : resources.size();
    at += directorySize(end - keyStarts[k]);
  }
  // Each data entry takes 16 bytes: RVA, size, code page and a reserved word.
  for (std::size_t i = 0; i < resources.size(); ++i, at += 16) entryAt.push_back(at);
  for (std::size_t k = 0; k < keyStarts.size(); ++k) {
    nameAt.push_back(at);
    // A name is a 16-bit length plus its UTF-16 units, with no terminator, so u"MAINICON" takes 18
    // bytes. Numeric keys add nothing but still get a nameAt slot, so nameAt stays indexed like
    // keyStarts.
    if (!resources[keyStarts[k]].name.empty())
      at += static_cast<std::uint32_t>(2 + 2 * resources[keyStarts[k]].name.size());
  }
  // Names can leave at on a 2-byte boundary. Data starts 4-aligned, matching the Pad4 before the
  // data below.
  at = (at + 3) & ~3u;
  for (const PeResource& r : resources) {
    dataAt.push_back(at);
    // Each datum is padded to 4 bytes: 17 bytes take 20.
    at += static_cast<std::uint32_t>((r.data.size() + 3) & ~std::size_t{3});
  }

  // Writes zero characteristics, time stamp and version, then the named and numeric entry counts,
  // then the entries. Named entries must come first, which the sort ensures.
  auto directory = [](std::string& out, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& entries,
                      std::uint32_t named) {
    out.append(12, '\0');
    Put16(out, named);
    Put16(out, static_cast<std::uint32_t>(entries.size() - named));
    for (const auto& [id, target] : entries) {
      Put32(out, id);
      Put32(out, target);
    }
  };
  // The high bit marks a target as a subdirectory, or a name field as an offset to a name string.
  // Language entries point at data entries and leave it clear.
  constexpr std::uint32_t kSub = 0x80000000u;
  std::string section;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> root;
  for (std::size_t t = 0; t < types.size(); ++t) root.emplace_back(types[t], kSub | typeAt[t]);
  directory(section, root, 0);
  for (std::uint32_t type : types) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> keys;
    std::uint32_t named = 0;
    for (std::size_t k = 0; k < keyStarts.size(); ++k) {
      const PeResource& r = resources[keyStarts[k]];
      if (r.type != type) continue;
      named += r.name.empty() ? 0 : 1;
      keys.emplace_back(r.name.empty() ? r.id : kSub | nameAt[k], kSub | languageAt[k]);
    }
    directory(section, keys, named);
  }
  for (std::size_t k = 0; k < keyStarts.size(); ++k) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> languages;
    const std::size_t end = k + 1 < keyStarts.size() ? keyStarts[k + 1] : resources.size();
    for (std::size_t i = keyStarts[k]; i < end; ++i) languages.emplace_back(resources[i].language, entryAt[i]);
    directory(section, languages, 0);
  }
  for (std::size_t i = 0; i < resources.size(); ++i) {
    // Data entries hold RVAs, hence sectionRva is added. Directory and name offsets stay relative
    // to the section start.
    Put32(section, sectionRva + dataAt[i]);
    Put32(section, static_cast<std::uint32_t>(resources[i].data.size()));
    Put32(section, 0);
    Put32(section, 0);
  }
  for (std::size_t k = 0; k < keyStarts.size(); ++k) {
    const std::u16string& name = resources[keyStarts[k]].name;
    if (name.empty()) continue;
    Put16(section, static_cast<std::uint32_t>(name.size()));
    for (char16_t c : name) Put16(section, c);
  }
  Pad4(section);
  for (const PeResource& r : resources) {
    section += r.data;
    Pad4(section);
  }
  return section;
}

}  // namespace

// Type 16 with id 1 is RT_VERSION. The language is PeResource's default, 0x0804.
std::string MakePeImage(const std::string& versionBlock, bool pe32Plus) {
  if (versionBlock.empty()) return MakePeImageWithResources({}, pe32Plus);
  return MakePeImageWithResources({{16, 1, versionBlock}}, pe32Plus);
}

// The headers fill the first 0x200 bytes, and the one section follows at file offset 0x200, mapped
// at RVA 0x1000. Only the signatures, machine, section count, optional-header size and magic, the
// directory count and the resource directory are set; all other header fields stay zero.
std::string MakePeImageWithResources(const std::vector<PeResource>& resources, bool pe32Plus) {
  constexpr std::uint32_t kPe = 0x40, kSectionRva = 0x1000, kSectionFile = 0x200;
  const std::uint32_t optionalSize = pe32Plus ? 240 : 224;
  std::string image(kSectionFile, '\0');
  image[0] = 'M';
  image[1] = 'Z';
  // e_lfanew at 0x3C points at the PE signature placed at 0x40.
  Set32(image, 0x3C, kPe);
  image.replace(kPe, 4, std::string("PE\0\0", 4));
  image[kPe + 4] = 0x4C;  // i386
  image[kPe + 5] = 0x01;
  image[kPe + 6] = 1;  // one section
  // The PE32+ optional header is 16 bytes longer, and all of that extra length comes before the
  // directories, which start at 96 or 112.
  image[kPe + 20] = static_cast<char>(optionalSize);
  const std::size_t optional = kPe + 24;
  image[optional] = 0x0B;
  image[optional + 1] = pe32Plus ? 0x02 : 0x01;
  const std::size_t directories = optional + (pe32Plus ? 112 : 96);
  // NumberOfRvaAndSizes is the last field before the directory array.
  Set32(image, directories - 4, 16);

  std::string section;
  if (!resources.empty()) {
    section = ResourceSection(resources, kSectionRva);
    // Each directory takes 8 bytes, and entry 2 is the resource table.
    Set32(image, directories + 16, kSectionRva);
    Set32(image, directories + 20, static_cast<std::uint32_t>(section.size()));
  }
  const std::size_t table = optional + optionalSize;
  // The section header is written even without resources, as an empty .rsrc, because the file
  // header always counts one section.
  image.replace(table, 5, ".rsrc");
  // These are VirtualSize, VirtualAddress, SizeOfRawData and PointerToRawData, in that order.
  Set32(image, table + 8, static_cast<std::uint32_t>(section.size()));
  Set32(image, table + 12, kSectionRva);
  Set32(image, table + 16, static_cast<std::uint32_t>(section.size()));
  Set32(image, table + 20, kSectionFile);
  return image + section;
}

// Each image becomes a type 3 (RT_ICON) resource: a 40-byte BITMAPINFOHEADER, then side*side
// 32-bit pixels, then a 1-bit mask. The type 14 group gathers a 14-byte entry per icon naming its
// id, and it is pushed last, so callers can take it with back().
std::vector<PeResource> MakeIconResources(const std::vector<IconImage>& images, std::uint32_t groupId,
                                          std::uint32_t firstIconId) {
  std::vector<PeResource> resources;
  std::string group;
  // The group header is reserved 0, type 1 and the image count.
  Put16(group, 0);
  Put16(group, 1);
  Put16(group, static_cast<std::uint32_t>(images.size()));
  std::uint32_t id = firstIconId;
  for (const IconImage& icon : images) {
    const auto side = static_cast<std::uint32_t>(icon.size);
    std::string dib;
    Put32(dib, 40);  // BITMAPINFOHEADER
    Put32(dib, side);
    // The height is doubled because the DIB holds the colour rows and then the mask rows.
    Put32(dib, side * 2);  // colour rows, then mask rows
    Put16(dib, 1);
    Put16(dib, 32);
    // Six zero dwords: compression, image size, both resolutions and both palette counts.
    dib.append(24, '\0');
    const auto inFrame = [&icon, side](std::uint32_t x, std::uint32_t y) {
      const auto frame = static_cast<std::uint32_t>(icon.transparentFrame);
      // With size 32 and frame 2, the frame is columns and rows 0 to 1 and 30 to 31. A frame of at
      // least half the side makes every pixel transparent.
      return x < frame || y < frame || x >= side - frame || y >= side - frame;
    };
    // Rows go out bottom-up as DIBs expect. That changes nothing here, because the frame is
    // symmetric.
    for (std::uint32_t y = 0; y < side; ++y)
      for (std::uint32_t x = 0; x < side; ++x) Put32(dib, inFrame(x, y) ? 0 : icon.argb);
    // Mask rows are padded to 32 bits: a side of 16 gives 4 bytes, and 48 gives 8.
    const std::uint32_t maskRow = ((side + 31) / 32) * 4;
    for (std::uint32_t y = 0; y < side; ++y) {  // a set bit leaves the pixel undrawn
      std::string row(maskRow, '\0');
      for (std::uint32_t x = 0; x < side; ++x)
        if (inFrame(x, y)) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
      dib += row;
    }
    // Width and height take one byte each, so 256 or more is stored as 0. Colour count and
    // reserved follow as zeros.
    group += static_cast<char>(side >= 256 ? 0 : side);
    group += static_cast<char>(side >= 256 ? 0 : side);
    group += '\0';
    group += '\0';
    Put16(group, 1);
    Put16(group, 32);
    Put32(group, static_cast<std::uint32_t>(dib.size()));
    Put16(group, id);
    // Ids are handed out in order: firstIconId, firstIconId + 1, and so on.
    resources.push_back({3, id++, std::move(dib)});
  }
  resources.push_back({14, groupId, std::move(group)});
  return resources;
}

// Sums the image as 16-bit little-endian words, skipping both words of the CheckSum field, folds
// the carries into 16 bits and adds the file length. An odd final byte counts as a word whose high
// byte is zero.
std::uint32_t PeCheckSum(const std::string& image, std::size_t checkSumAt) {
  std::uint64_t sum = 0;
  for (std::size_t at = 0; at < image.size(); at += 2) {
    if (at == checkSumAt || at == checkSumAt + 2) continue;
    std::uint32_t word = static_cast<unsigned char>(image[at]);
    if (at + 1 < image.size()) word |= static_cast<std::uint32_t>(static_cast<unsigned char>(image[at + 1])) << 8;
    sum += word;
  }
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint32_t>(sum + image.size());
}

// Places the sections at SectionAlignment in memory and at FileAlignment on disk, after 0x400
// header bytes. It builds .rsrc once its RVA is known, writes headers sized from that layout,
// appends each section padded to 0x200, then the overlay, and sets the checksum last.
std::string MakePeFile(const PeLayout& layout) {
  constexpr std::uint32_t kFileAlign = 0x200, kSectionAlign = 0x1000, kHeaders = 0x400;
  const auto alignFile = [](std::size_t n) {
    return static_cast<std::uint32_t>((n + kFileAlign - 1) / kFileAlign * kFileAlign);
  };
  const auto alignSection = [](std::size_t n) {
    return static_cast<std::uint32_t>((n + kSectionAlign - 1) / kSectionAlign * kSectionAlign);
  };
  struct Section {
    std::string name, bytes;
    std::uint32_t characteristics;
    std::uint32_t rva = 0, rawAt = 0;
  };
  std::vector<Section> sections{{".text", std::string(0x180, '\xCC'), 0x60000020u}};
  const std::size_t resourceIndex = sections.size();
  sections.push_back({".rsrc", {}, 0x40000040u});
  std::size_t relocationIndex = 0;
  if (layout.relocationAfterResources) {
    relocationIndex = sections.size();
    std::string block;
    Put32(block, 0x1000);  // page
    Put32(block, 12);      // block size
    Put16(block, 0x3010);  // HIGHLOW at 0x1010
    Put16(block, 0);
    // The zero entry pads the block to its stated 12 bytes. Its page, 0x1000, is the RVA of .text.
    sections.push_back({".reloc", block, 0x42000040u});
  }
  if (layout.sectionAfterResources) sections.push_back({".data", std::string(0x80, '\x5A'), 0xC0000040u});

  std::uint32_t rva = kSectionAlign, rawAt = kHeaders;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    sections[i].rva = rva;
    if (i == resourceIndex && !layout.resources.empty()) sections[i].bytes = ResourceSection(layout.resources, rva);
    sections[i].rawAt = rawAt;
    // An empty section still takes a page of address space. An empty .rsrc at 0x2000 still moves
    // .reloc to 0x3000, although it takes no file space because alignFile(0) is 0.
    rva += alignSection(std::max<std::size_t>(sections[i].bytes.size(), 1));
    rawAt += alignFile(sections[i].bytes.size());
  }

  const std::uint32_t optionalSize = layout.pe32Plus ? 240 : 224;
  const std::uint32_t tableSize = static_cast<std::uint32_t>(40 * sections.size());
  // Without headerRoom, the PE header is moved back so the section table ends exactly at 0x400.
  // PE32 with two sections gives 0x400 - (24 + 224 + 80) = 0x2B8.
  const std::uint32_t pe = layout.headerRoom ? 0x80 : kHeaders - (24 + optionalSize + tableSize);
  std::string image(kHeaders, '\0');
  image[0] = 'M';
  image[1] = 'Z';
  Set32(image, 0x3C, pe);
  image.replace(pe, 4, std::string("PE\0\0", 4));
  Set32(image, pe + 4, layout.pe32Plus ? 0x8664 : 0x14C);
  image[pe + 6] = static_cast<char>(sections.size());
  image[pe + 20] = static_cast<char>(optionalSize);
  const std::size_t optional = pe + 24;
  image[optional] = 0x0B;
  image[optional + 1] = layout.pe32Plus ? 0x02 : 0x01;
  // SizeOfCode is the aligned size of .text, and SizeOfInitializedData is the sum of the aligned
  // sizes of every other section.
  std::uint32_t initialized = 0;
  for (const Section& section : sections)
    if (section.name != ".text") initialized += alignFile(section.bytes.size());
  Set32(image, optional + 4, alignFile(sections[0].bytes.size()));
  Set32(image, optional + 8, initialized);
  // AddressOfEntryPoint is the start of .text.
  Set32(image, optional + 16, 0x1000);
  Set32(image, optional + 32, kSectionAlign);
  Set32(image, optional + 36, kFileAlign);
  // After the loop, rva is the end of the last section, which is written as SizeOfImage.
  // SizeOfHeaders is written next.
  Set32(image, optional + 56, rva);
  Set32(image, optional + 60, kHeaders);
  const std::size_t directories = optional + (layout.pe32Plus ? 112 : 96);
  Set32(image, directories - 4, 16);
  if (!layout.resources.empty()) {
    Set32(image, directories + 2 * 8, sections[resourceIndex].rva);
    Set32(image, directories + 2 * 8 + 4, static_cast<std::uint32_t>(sections[resourceIndex].bytes.size()));
  }
  if (layout.relocationAfterResources) {
    // Directory entry 5, the base relocation table, covers exactly the .reloc bytes.
    Set32(image, directories + 5 * 8, sections[relocationIndex].rva);
    Set32(image, directories + 5 * 8 + 4, static_cast<std::uint32_t>(sections[relocationIndex].bytes.size()));
  }
  const std::size_t table = optional + optionalSize;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const Section& s = sections[i];
    const std::size_t at = table + 40 * i;
    // Names are copied without a terminator into the zeroed table.
    image.replace(at, s.name.size(), s.name);
    Set32(image, at + 8, static_cast<std::uint32_t>(s.bytes.size()));
    Set32(image, at + 12, s.rva);
    // SizeOfRawData is aligned, while VirtualSize above is the exact length.
    Set32(image, at + 16, alignFile(s.bytes.size()));
    Set32(image, at + 20, s.rawAt);
    Set32(image, at + 36, s.characteristics);
  }
  for (const Section& s : sections) {
    image += s.bytes;
    // The padding makes each section start at the rawAt computed earlier.
    image.resize(alignFile(image.size()), '\0');
  }
  if (layout.certificate) {
    // Directory entry 4, the certificate table, holds a file offset rather than an RVA: here,
    // where the overlay begins.
    Set32(image, directories + 4 * 8, static_cast<std::uint32_t>(image.size()));
    Set32(image, directories + 4 * 8 + 4, static_cast<std::uint32_t>(layout.overlay.size()));
  }
  image += layout.overlay;
  // The checksum is computed last, so it covers the overlay. PeCheckSum skips the field, so
  // writing the checksum does not change the sum.
  if (layout.checkSum) Set32(image, optional + 64, PeCheckSum(image, optional + 64));
  return image;
}

// The group's 6-byte header serves as the ICONDIR as it is. The first 12 bytes of each 14-byte
// group entry match an icon directory entry, which then needs a 32-bit file offset where the group
// had a 16-bit id. With two images, the first DIB starts at 6 + 32 = 38.
std::string MakeIcoFile(const std::vector<IconImage>& images, bool zeroPlanesAndBits) {
  std::vector<PeResource> icons = MakeIconResources(images);
  const std::string group = icons.back().data;
  icons.pop_back();
  std::string file = group.substr(0, 6);
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * icons.size());
  for (std::size_t i = 0; i < icons.size(); ++i) {
    std::string entry = group.substr(6 + 14 * i, 12);  // fields and size; the id is dropped
    // Bytes 4 to 7 of an entry are the plane count and the bit count.
    if (zeroPlanesAndBits) entry.replace(4, 4, std::string(4, '\0'));
    file += entry;
    Put32(file, offset);
    offset += static_cast<std::uint32_t>(icons[i].data.size());
  }
  for (const PeResource& icon : icons) file += icon.data;
  return file;
}

// The MAINICON group has id 0 but is named, so its id is unused. Only its resources get
// mainIconLanguage; everything else keeps 0x0804.
std::vector<PeResource> MakeLauncherResources(std::uint32_t mainIconLanguage, bool withMainIcon) {
  std::vector<PeResource> resources;
  if (withMainIcon) {
    resources = MakeIconResources({{32, 0xFF0000FF}, {16, 0xFF00FF00}}, 0, 1);
    for (PeResource& r : resources) r.language = mainIconLanguage;
    resources.back().name = u"MAINICON";
  }
  for (PeResource& r : MakeIconResources({{48, 0xFFFFFF00}}, 7, 3)) resources.push_back(std::move(r));
  std::string strings;
  // A string-table block holds 16 length-prefixed UTF-16 strings, and the first one here is 2
  // units long.
  Put16(strings, 2);
  Put16(strings, u'你');
  Put16(strings, u'好');
  strings.append(30, '\0');  // the other 15 strings of the block are empty
  resources.push_back({6, 1, strings});
  // Type 10 is RT_RCDATA. Its id 0 is unused because the resource is named.
  resources.push_back({10, 0, "server=10.0.0.5\r\n", u"CONFIG"});
  resources.push_back({16, 1, MakeVersionBlock({{{u"080404b0", {{u"FileDescription", u"登录器"}}}}, {0x04b00804}})});
  return resources;
}

}  // namespace qx::test
