/*
 * Builds a new PE image whose resource directory points at a tree laid out from a given resource
 * list. Build first checks the headers and the sections: alignments, the section table inside the
 * headers, raw data ranges in order and apart, and virtual ranges apart and within 32 bits. Place
 * then picks the existing resource section, or a new section entry in the header's zero bytes.
 * InPlace or NewSection fill head_ (a copy of the headers) and body_, and record changed extents
 * in sizes_. Finish appends the trailing bytes, fixes the size, directory and checksum fields, and
 * joins head_ and body_, so a Layout serves one Build.
 */
#include "common/pe/resource_layout.h"

#include <algorithm>
#include <map>
#include <optional>

#include "common/pe/image_bytes.h"
#include "common/pe/pe_headers.h"
#include "common/pe/pe_resources.h"

namespace qx {
namespace {

constexpr std::uint32_t kNewSectionCharacteristics = 0x40000040u;  // initialized data, readable
// Relative addresses are 32-bit, so every new end is checked against this before it is cast to
// std::uint32_t.
constexpr std::uint64_t kAddressLimit = 0xFFFFFFFFu;

// Rounds up to a multiple of a non-zero alignment, e.g. AlignUp(0x1234, 0x200): 0x1433 / 0x200 =
// 10, times 0x200 gives 0x1400.
std::uint64_t AlignUp(std::uint64_t value, std::uint64_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

// Counts the larger of the virtual and raw sizes, so raw bytes beyond a small or zero VirtualSize
// still occupy memory; the 64-bit sum cannot wrap.
std::uint64_t VirtualEnd(const PeSection& s) {
  return std::uint64_t{s.virtualAddress} + std::max(s.virtualSize, s.rawSize);
}
std::uint64_t RawEnd(const PeSection& s) { return std::uint64_t{s.rawAt} + s.rawSize; }
// Half-open range: rva at VirtualEnd is outside.
bool Contains(const PeSection& s, std::uint32_t rva) { return rva >= s.virtualAddress && rva < VirtualEnd(s); }

// Where the new tree goes.
struct Placement {
  // Both empty (Placement{}) means a new section in the header; relocation is set only together
  // with grown.
  std::optional<std::size_t> grown;       // the section rebuilt in place
  std::optional<std::size_t> relocation;  // the section moved behind it
};

// Holds a view of the input image and a reference to its parsed headers, both of which must
// outlive the Layout.
class Layout {
 public:
  // bytes_ reads the input, never head_, so fields read later (SizeOfInitializedData, certificate
  // offset, checksum) are the original values.
  Layout(std::string_view image, const PeHeaders& headers) : in_(image), h_(headers), bytes_{image} {}

  ResourceLayoutResult Build(const std::vector<Resource>& resources) {
    // Alignments as the loader takes them: powers of two, the file's at most 64 KiB.
    const auto powerOfTwo = [](std::uint32_t n) { return n != 0 && (n & (n - 1)) == 0; };
    // These checks keep every AlignUp divisor non-zero and let Start copy the whole header region.
    if (!powerOfTwo(h_.fileAlignment) || !powerOfTwo(h_.sectionAlignment) || h_.fileAlignment > 0x10000 ||
        h_.sectionAlignment < h_.fileAlignment || h_.sizeOfHeaders > in_.size())
      return Error();
    // The headers, then the sections' raw data, each inside the file and apart.
    const std::size_t tableEnd = h_.sectionTableAt + h_.sections.size() * kSectionHeaderSize;
    // HasHeaderRoom and NewSection write right after this table end, so it must lie inside the
    // headers.
    if (tableEnd > h_.sizeOfHeaders) return Error();
    // Sections with no raw data take no file bytes and are left out of the file-order check.
    std::vector<PeSection> byFile;
    for (const PeSection& s : h_.sections)
      if (s.rawSize != 0) byFile.push_back(s);
    std::sort(byFile.begin(), byFile.end(), [](const PeSection& a, const PeSection& b) { return a.rawAt < b.rawAt; });
    sectionsEnd_ = h_.sizeOfHeaders;
    for (const PeSection& s : byFile) {
      // E.g. headers end at 0x400, sections at 0x400 (0x200 bytes) and 0x600 (0x400 bytes) give
      // sectionsEnd_ 0xA00; a section starting at 0x500 fails because 0x500 < 0x600.
      if (s.rawAt < sectionsEnd_ || RawEnd(s) > in_.size()) return Error();  // overlapping, or a truncated file
      // After the loop sectionsEnd_ is where the last raw data ends; anything behind it is
      // trailing data that Finish keeps.
      sectionsEnd_ = RawEnd(s);
    }
    // An address that would reach two sections, or none in 32 bits.
    if (Overlapping()) return Error();
    const std::optional<Placement> placement = Place();
    if (!placement) return NoRoom();
    return placement->grown ? InPlace(resources, *placement) : NewSection(resources);
  }

 private:
  static ResourceLayoutResult Error() { return {{}, ResourceLayoutError::kNotAnImage}; }
  static ResourceLayoutResult NoRoom() { return {{}, ResourceLayoutError::kNoRoom}; }

  // The RVA field of data directory `index`, or 0 when the optional header has no such entry.
  std::uint32_t Directory(unsigned index) const {
    const auto at = h_.DirectoryAt(index);
    return at ? *bytes_.U32(*at) : 0;
  }

  // The section the tree can grow in: it starts with the tree and nothing follows it in
  // memory or in the file, except a relocation section that can move.
  std::optional<Placement> Place() const {
    const std::uint32_t rva = Directory(kResourceDirectory);
    // Section indexes in memory order, so the sections after the resource section in memory can be
    // counted.
    std::vector<std::size_t> order(h_.sections.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
      return h_.sections[a].virtualAddress < h_.sections[b].virtualAddress;
    });
    // The rva != 0 guard stops an absent directory from matching a section at address 0; the tree
    // must start exactly at its section's address.
    const auto at = std::find_if(order.begin(), order.end(),
                                 [&](std::size_t i) { return rva != 0 && h_.sections[i].virtualAddress == rva; });
    if (at != order.end()) {
      const PeSection& s = h_.sections[*at];
      const std::size_t followers = static_cast<std::size_t>(order.end() - at) - 1;
      // Last in memory and last in the file: the section can grow or shrink without touching
      // another one.
      if (followers == 0 && RawEnd(s) == sectionsEnd_) return Placement{*at, {}};
      if (followers == 1) {
        const PeSection& next = h_.sections[*(at + 1)];
        const std::uint32_t relocations = Directory(kRelocationDirectory);
        // The single follower must hold the relocation directory, start right where the resource
        // data ends in the file and be last in the file, so it can be appended after the new tree
        // unchanged.
        if (relocations != 0 && Contains(next, relocations) && RawEnd(s) == next.rawAt && RawEnd(next) == sectionsEnd_)
          return Placement{*at, *(at + 1)};
      }
    }
    // Every other layout falls back to a new section.
    if (HasHeaderRoom()) return Placement{};
    return std::nullopt;
  }

  // E.g. a section at 0x1000 whose end is 0x2800 and the next at 0x2000 overlap, so the image is
  // rejected.
  bool Overlapping() const {
    std::vector<PeSection> sorted = h_.sections;
    std::sort(sorted.begin(), sorted.end(),
              [](const PeSection& a, const PeSection& b) { return a.virtualAddress < b.virtualAddress; });
    for (std::size_t i = 1; i < sorted.size(); ++i)
      if (VirtualEnd(sorted[i - 1]) > sorted[i].virtualAddress) return true;
    return !sorted.empty() && VirtualEnd(sorted.back()) > kAddressLimit;
  }

  // One more section entry fits before the headers end and before any section's data,
  // over bytes nothing uses (zeros).
  bool HasHeaderRoom() const {
    const std::size_t tableEnd = h_.sectionTableAt + h_.sections.size() * kSectionHeaderSize;
    std::size_t limit = h_.sizeOfHeaders;
    for (const PeSection& s : h_.sections)
      if (s.rawSize != 0) limit = std::min<std::size_t>(limit, s.rawAt);
    if (tableEnd + kSectionHeaderSize > limit) return false;
    const std::string_view room = in_.substr(tableEnd, kSectionHeaderSize);
    // Only all-zero bytes are taken, so nothing stored in that slack is overwritten.
    return std::all_of(room.begin(), room.end(), [](char c) { return c == 0; });
  }

  // The image up to keep: the headers copied (every placement changes fields there), the
  // rest kept as it is.
  void Start(std::size_t keep) {
    // head_ is a writable copy, since every placement edits header fields.
    head_.assign(in_.substr(0, h_.sizeOfHeaders));
    // Keep adds a run of the input image, which the result goes on referring to, while Add appends
    // bytes built here; keep is a file offset at or after the headers.
    body_.Keep(in_.substr(h_.sizeOfHeaders, keep - h_.sizeOfHeaders));
  }
  std::size_t Size() const { return head_.size() + body_.size(); }

  // E.g. a 0x3A0-byte tree with FileAlignment 0x200 becomes 0x400 bytes, zero-filled.
  std::string Padded(std::string section) const {
    section.resize(AlignUp(section.size(), h_.fileAlignment), '\0');
    return section;
  }

  ResourceLayoutResult InPlace(const std::vector<Resource>& resources, const Placement& placement) {
    const PeSection& s = h_.sections[*placement.grown];
    // The tree is built at the section's own address, so the data RVAs it writes are valid where
    // it lands.
    const std::string tree = BuildResourceSection(resources, s.virtualAddress);
    const std::string raw = Padded(tree);
    if (s.virtualAddress + std::uint64_t{raw.size()} > kAddressLimit) return NoRoom();
    Start(s.rawAt);
    body_.Add(raw);
    // Header offsets 8 and 16 are VirtualSize and SizeOfRawData; VirtualSize gets the unpadded
    // tree size.
    StoreLe32(head_, s.headerAt + 8, static_cast<std::uint32_t>(tree.size()));
    StoreLe32(head_, s.headerAt + 16, static_cast<std::uint32_t>(raw.size()));
    sizes_[*placement.grown] = {static_cast<std::uint32_t>(tree.size()), s.virtualAddress};
    if (placement.relocation) {
      const PeSection& r = h_.sections[*placement.relocation];
      // E.g. the tree at 0x5000 with 0x1400 raw bytes and SectionAlignment 0x1000: 0x6400 rounds
      // up to 0x7000, the moved section's address.
      const std::uint64_t movedEnd = AlignUp(s.virtualAddress + raw.size(), h_.sectionAlignment);
      if (movedEnd + std::max(r.virtualSize, r.rawSize) > kAddressLimit) return NoRoom();
      const auto moved = static_cast<std::uint32_t>(movedEnd);
      // The moved raw data starts right after the padded tree in the output.
      const auto movedAt = static_cast<std::uint32_t>(Size());
      body_.Keep(in_.substr(r.rawAt, r.rawSize));
      // Offsets 12 and 20 are VirtualAddress and PointerToRawData.
      StoreLe32(head_, r.headerAt + 12, moved);
      StoreLe32(head_, r.headerAt + 20, movedAt);
      // The directory keeps its place inside the section: at 0x7010 in a section moved from 0x7000
      // to 0x8000 it becomes 0x8010.
      StoreLe32(head_, *h_.DirectoryAt(kRelocationDirectory),
                Directory(kRelocationDirectory) - r.virtualAddress + moved);
      sizes_[*placement.relocation] = {std::max(r.virtualSize, r.rawSize), moved};
    }
    // Negative when the tree shrinks; Finish adds it to SizeOfInitializedData.
    const std::int64_t grown = static_cast<std::int64_t>(raw.size()) - s.rawSize;
    return Finish(s.virtualAddress, tree.size(), grown, h_.sections.size());
  }

  ResourceLayoutResult NewSection(const std::vector<Resource>& resources) {
    std::uint64_t end = h_.sizeOfHeaders;
    // The new section goes after the highest virtual end, e.g. an end of 0x9A00 with
    // SectionAlignment 0x1000 gives address 0xA000.
    for (const PeSection& s : h_.sections) end = std::max(end, VirtualEnd(s));
    const std::uint64_t address = AlignUp(end, h_.sectionAlignment);
    const auto rva = static_cast<std::uint32_t>(address);
    const std::string tree = BuildResourceSection(resources, rva);
    const std::string raw = Padded(tree);
    if (address + raw.size() > kAddressLimit) return NoRoom();
    Start(sectionsEnd_);
    // Pads the kept raw data to FileAlignment so the new section's raw data starts at an aligned
    // offset.
    body_.Add(std::string(AlignUp(Size(), h_.fileAlignment) - Size(), '\0'));
    // The entry goes right after the existing table, on the zero bytes HasHeaderRoom checked.
    const std::size_t header = h_.sectionTableAt + h_.sections.size() * kSectionHeaderSize;
    head_.replace(header, 8, std::string(".rsrc\0\0\0", 8));
    StoreLe32(head_, header + 8, static_cast<std::uint32_t>(tree.size()));
    StoreLe32(head_, header + 12, rva);
    StoreLe32(head_, header + 16, static_cast<std::uint32_t>(raw.size()));
    // PointerToRawData is the output size after the padding, which is where raw is appended below.
    StoreLe32(head_, header + 20, static_cast<std::uint32_t>(Size()));
    StoreLe32(head_, header + 36, kNewSectionCharacteristics);
    // NumberOfSections sits 6 bytes into the signature and file header (4-byte signature, 2-byte
    // Machine).
    StoreLe16(head_, h_.peAt + 6, static_cast<std::uint32_t>(h_.sections.size() + 1));
    // The new section's index is one past the old ones, so Finish finds its extent here, not in
    // h_.sections.
    sizes_[h_.sections.size()] = {static_cast<std::uint32_t>(tree.size()), rva};
    body_.Add(raw);
    return Finish(rva, tree.size(), static_cast<std::int64_t>(raw.size()), h_.sections.size() + 1);
  }

  // The fields every placement fixes, then the bytes behind the sections.
  ResourceLayoutResult Finish(std::uint32_t treeRva, std::size_t treeSize, std::int64_t grown,
                              std::size_t sectionCount) {
    // Where the trailing bytes will start in the new file, taken before they are appended.
    const std::size_t newEnd = Size();
    body_.Keep(in_.substr(sectionsEnd_));
    const std::size_t opt = h_.optionalAt;
    // Unsigned wraparound makes a negative grown subtract, e.g. 0x3000 + (-0x200) stores 0x2E00.
    StoreLe32(head_, opt + kSizeOfInitializedDataAt,
              static_cast<std::uint32_t>(*bytes_.U32(opt + kSizeOfInitializedDataAt) + grown));
    std::uint64_t imageEnd = h_.sizeOfHeaders;
    // sizes_ supplies the changed sections' new extents, including the new section's index, which
    // has no entry in h_.sections.
    for (std::size_t i = 0; i < sectionCount; ++i) {
      const auto known = sizes_.find(i);
      const std::uint64_t end = known != sizes_.end() ? std::uint64_t{known->second.second} + known->second.first
                                                      : VirtualEnd(h_.sections[i]);
      imageEnd = std::max(imageEnd, end);
    }
    StoreLe32(head_, opt + kSizeOfImageAt, static_cast<std::uint32_t>(AlignUp(imageEnd, h_.sectionAlignment)));
    if (const auto at = h_.DirectoryAt(kResourceDirectory)) {
      StoreLe32(head_, *at, treeRva);
      // The directory's size is the unpadded tree.
      StoreLe32(head_, *at + 4, static_cast<std::uint32_t>(treeSize));
    }
    // This entry holds a file offset, not an RVA, so it shifts with the trailing bytes, e.g. old
    // end 0x8000, offset 0x8010, new end 0x8400 gives 0x8410.
    if (const auto at = h_.DirectoryAt(kCertificateDirectory)) {
      const std::uint32_t offset = *bytes_.U32(*at);
      if (offset != 0 && offset >= sectionsEnd_)
        StoreLe32(head_, *at, static_cast<std::uint32_t>(offset - sectionsEnd_ + newEnd));
    }
    // A zero checksum stays zero; otherwise it is computed over head_ followed by every body run,
    // the new file in order.
    if (*bytes_.U32(opt + kCheckSumAt) != 0) {
      std::vector<std::string_view> runs{head_};
      runs.insert(runs.end(), body_.runs().begin(), body_.runs().end());
      StoreLe32(head_, opt + kCheckSumAt, ImageCheckSum(runs, opt + kCheckSumAt));
    }
    ImageBytes image = std::move(body_);  // its new runs move with it
    // The edited headers go before the body's runs to form the whole file.
    image.AddFront(std::move(head_));
    return {std::move(image), ResourceLayoutError::kNone};
  }

  std::string_view in_;
  const PeHeaders& h_;
  LittleEndianBytes bytes_;
  // End of the last raw data in the input, set by Build.
  std::size_t sectionsEnd_ = 0;
  std::string head_;                                                      // the headers of the new image
  ImageBytes body_;                                                       // everything after them
  // Only sections whose extent changed; Finish uses VirtualEnd for the others.
  std::map<std::size_t, std::pair<std::uint32_t, std::uint32_t>> sizes_;  // section: virtual size, address
};

}  // namespace

ResourceLayoutResult ImageWithResources(std::string_view image, const std::vector<Resource>& resources) {
  const std::optional<PeHeaders> headers = ReadPeHeaders(image);
  // An optional header without a resource directory entry has nowhere to point at a tree, so it
  // counts as not an image.
  if (!headers || headers->DirectoryAt(kResourceDirectory) == std::nullopt)
    return {{}, ResourceLayoutError::kNotAnImage};
  return Layout(image, *headers).Build(resources);
}

}  // namespace qx
