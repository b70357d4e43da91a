// The resource writer: an executable's MAINICON replaced by an icon file, checked by our
// reader (every other resource equal, the layout rules) and by icoutils' wrestool.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/pe/icon_file.h"
#include "common/pe/icon_replacement.h"
#include "common/pe/main_icon.h"
#include "common/pe/pe_headers.h"
#include "common/pe/pe_resources.h"
#include "common/pe/resource_layout.h"
#include "common/pe/resource_tree.h"
#include "common/pe/version_resource.h"
#include "support/little_endian.h"
#include "support/pe_maker.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace qx {

// gtest finds PrintTo by argument-dependent lookup, so it sits in qx, not in the anonymous
// namespace. Failure messages then show type/name/language and the data size instead of raw bytes.
void PrintTo(const Resource& r, std::ostream* out) {
  *out << ResourceKeyText(r.type) << "/" << ResourceKeyText(r.name) << "/" << r.language << " (" << r.data.size()
       << " bytes)";
}

namespace {

using test::PeLayout;

// Reads a little-endian 32-bit value at a byte offset of an image or icon file.
std::uint32_t U32(std::string_view bytes, std::size_t at) { return *LittleEndianBytes{bytes}.U32(at); }

const std::vector<test::IconImage> kNewIcon = {{64, 0xFF102030, 4}, {24, 0xFF405060}};

// The icon file as some editors write it, planes and bit count left 0.
const std::string& IconFile() {
  // Built once and kept in a function-local static, so every caller compares against the same
  // bytes.
  static const std::string file = test::MakeIcoFile(kNewIcon, true);
  return file;
}

// The same icon with planes and bit count filled in, as the group must show it.
std::string ShownIcon() { return test::MakeIcoFile(kNewIcon); }

// Every resource but MAINICON and the icons it names, in the loader's order.
std::vector<Resource> Others(std::vector<Resource> resources) {
  // First collects the icon ids the MAINICON group names. The erase below can then drop those
  // icons together with the group while keeping icons that only other groups use.
  std::vector<std::uint32_t> ids;
  for (const Resource& r : resources)
    if (IsMainIconGroup(r))
      for (const IconGroupEntry& entry : ParseIconGroup(r.data).value_or(std::vector<IconGroupEntry>{}))
        ids.push_back(entry.id);
  std::erase_if(resources, [&ids](const Resource& r) {
    return IsMainIconGroup(r) || (!r.type.IsNamed() && r.type.id == kIconResourceType &&
                                  std::find(ids.begin(), ids.end(), r.name.id) != ids.end());
  });
  // Sorting makes the before/after comparison independent of the order in which each tree was
  // read.
  SortResources(resources);
  return resources;
}

// The first 8 bytes of a section header hold its name. The byte after the name must be NUL, so
// ".rsrc" does not match a longer name that begins the same way. nth counts matches from 0.
std::optional<PeSection> SectionNamed(std::string_view image, const PeHeaders& h, std::string_view name, int nth = 0) {
  for (const PeSection& s : h.sections)
    if (image.substr(s.headerAt, 8).starts_with(name) && (image[s.headerAt + name.size()] == 0) && nth-- == 0) return s;
  return std::nullopt;
}

// addedSections is how many sections the writer is expected to append for this layout. It is 0
// when the resource section could be rewritten in place or moved to the end.
struct LayoutCase {
  const char* label;
  PeLayout layout;
  std::size_t addedSections;
};

class IconLayouts : public testing::TestWithParam<LayoutCase> {};

// Builds an executable from the layout, replaces its MAINICON, then checks resources, headers,
// overlay, certificate, checksum, relocations and the version resource of the result.
TEST_P(IconLayouts, MainIconIsReplacedAndEverythingElseStays) {
  const std::string before = test::MakePeFile(GetParam().layout);
  const IconReplacement replaced = ReplaceMainIconOfImage(before, IconFile());
  ASSERT_EQ(replaced.error, IconReplacementError::kNone);
  const std::string after = replaced.image.Joined();

  const auto oldResources = ReadResourceTree(before), newResources = ReadResourceTree(after);
  ASSERT_TRUE(oldResources && newResources);
  EXPECT_EQ(Others(*newResources), Others(*oldResources)) << "other resources keep key, language and bytes";
  const auto group = std::find_if(newResources->begin(), newResources->end(), IsMainIconGroup);
  ASSERT_NE(group, newResources->end());
  EXPECT_EQ(group->language, kMainIconLanguage);
  // Exactly one MAINICON group remains, even in the case that had none before, so the writer adds
  // one rather than leaving a duplicate.
  EXPECT_EQ(std::count_if(newResources->begin(), newResources->end(), IsMainIconGroup), 1);
  const auto entries = ParseIconGroup(group->data);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 2u);
  for (const IconGroupEntry& entry : *entries) EXPECT_NE(entry.id, 3) << "id 3 belongs to the other group";
  // The icon file gives 0 planes and 0 bits, so the group entry must take these values from the
  // image's own DIB header.
  EXPECT_EQ((*entries)[0].image.planes, 1) << "planes from the DIB where the file gives 0";
  EXPECT_EQ((*entries)[0].image.bitCount, 32);
  EXPECT_EQ(IconGroupFile(*newResources), ShownIcon()) << "the group shows the icon file's images";

  // The layout rules.
  const auto h = ReadPeHeaders(after), old = ReadPeHeaders(before);
  ASSERT_TRUE(h && old);
  EXPECT_EQ(h->sections.size(), old->sections.size() + GetParam().addedSections);
  std::uint64_t imageEnd = 0, sectionsEnd = 0;
  for (const PeSection& s : h->sections) {
    // Each section's raw size and file offset stay multiples of the file alignment, and its raw
    // size covers its virtual size.
    EXPECT_EQ(s.rawSize % h->fileAlignment, 0u);
    EXPECT_EQ(s.rawAt % h->fileAlignment, 0u);
    EXPECT_GE(s.rawSize, s.virtualSize);
    imageEnd = std::max<std::uint64_t>(imageEnd, s.virtualAddress + s.virtualSize);
    sectionsEnd = std::max<std::uint64_t>(sectionsEnd, std::uint64_t{s.rawAt} + s.rawSize);
    for (const PeSection& t : h->sections) {
      if (&s == &t) continue;
      // The raw size is used as each section's extent in memory, so two sections that overlap
      // there are reported even if their virtual sizes would not.
      EXPECT_TRUE(s.virtualAddress + s.rawSize <= t.virtualAddress || t.virtualAddress + t.rawSize <= s.virtualAddress)
          << "sections overlap in memory";
    }
  }
  // SizeOfImage must be the end of the highest section rounded up to 0x1000. For example, an end
  // of 0x5234 gives 0x6000.
  EXPECT_EQ(U32(after, h->optionalAt + kSizeOfImageAt), (imageEnd + 0xFFF) / 0x1000 * 0x1000);
  // The resource directory entry holds an RVA and then a size. The RVA must be the start of some
  // section, and the size must be that section's virtual size.
  const std::size_t directory = *h->DirectoryAt(kResourceDirectory);
  const std::uint32_t treeRva = U32(after, directory);
  const auto tree = std::find_if(h->sections.begin(), h->sections.end(),
                                 [treeRva](const PeSection& s) { return s.virtualAddress == treeRva; });
  ASSERT_NE(tree, h->sections.end());
  EXPECT_EQ(U32(after, directory + 4), tree->virtualSize);
  const std::string& overlay = GetParam().layout.overlay;
  // The overlay of '~' bytes must follow the last section unchanged, with nothing between them and
  // nothing after.
  EXPECT_EQ(after.size(), sectionsEnd + overlay.size());
  EXPECT_EQ(after.substr(sectionsEnd), overlay);
  const std::uint32_t oldTreeRva = U32(before, *old->DirectoryAt(kResourceDirectory));
  const auto oldTree = std::find_if(old->sections.begin(), old->sections.end(),
                                    [oldTreeRva](const PeSection& s) { return s.virtualAddress == oldTreeRva; });
  // SizeOfInitializedData drops the old resource section's raw size only when no section was
  // added. When one was added, the old section stays and only the new tree's raw size is added.
  const std::uint32_t replacedRaw = GetParam().addedSections == 0 ? oldTree->rawSize : 0;
  EXPECT_EQ(U32(after, h->optionalAt + kSizeOfInitializedDataAt),
            U32(before, old->optionalAt + kSizeOfInitializedDataAt) - replacedRaw + tree->rawSize);
  if (GetParam().layout.certificate) {
    // The first field of the certificate directory is a file offset. It must point just past the
    // sections, which is where the overlay starts.
    EXPECT_EQ(U32(after, *h->DirectoryAt(kCertificateDirectory)), sectionsEnd);
  }
  if (GetParam().layout.checkSum) {
    // The header checksum is recomputed over the new image; the helper is given the checksum's own
    // offset so it can be left out of the sum.
    EXPECT_EQ(U32(after, h->optionalAt + kCheckSumAt), test::PeCheckSum(after, h->optionalAt + kCheckSumAt));
  }
  // The .reloc section's bytes are copied unchanged and the relocation directory follows it. When
  // nothing was added, .reloc must now sit above the rewritten resource tree in memory.
  if (GetParam().layout.relocationAfterResources) {
    const auto reloc = SectionNamed(after, *h, ".reloc"), oldReloc = SectionNamed(before, *old, ".reloc");
    ASSERT_TRUE(reloc && oldReloc);
    EXPECT_EQ(U32(after, *h->DirectoryAt(kRelocationDirectory)), reloc->virtualAddress);
    EXPECT_EQ(after.substr(reloc->rawAt, reloc->rawSize), before.substr(oldReloc->rawAt, oldReloc->rawSize));
    if (GetParam().addedSections == 0) {
      EXPECT_GT(reloc->virtualAddress, tree->virtualAddress);
    }
  }
  // The version resource must still read back after the rewrite, with its non-ASCII text intact.
  EXPECT_EQ(VersionResourceString(VersionResourceOfImage(after), "FileDescription"), "登录器");
}

// The default image: launcher resources in language 0x0804, a 3000-byte overlay and a checksum to
// keep up to date.
PeLayout Layout(bool pe32Plus, std::uint32_t language = 0x0804) {
  PeLayout layout;
  layout.resources = test::MakeLauncherResources(language);
  layout.pe32Plus = pe32Plus;
  layout.overlay = std::string(3000, '\x7E');
  layout.checkSum = true;
  return layout;
}

// Adds a .reloc section and/or a data section after the resources, and optionally a certificate,
// to a base layout.
PeLayout With(PeLayout layout, bool reloc, bool data, bool certificate = false) {
  layout.relocationAfterResources = reloc;
  layout.sectionAfterResources = data;
  layout.certificate = certificate;
  return layout;
}

// Each case is named after its label in the test output. Only the case that puts both a .reloc and
// a data section behind the resources expects an added section.
INSTANTIATE_TEST_SUITE_P(
    Layouts, IconLayouts,
    testing::Values(LayoutCase{"Pe32ResourcesLast", Layout(false), 0},
                    LayoutCase{"Pe32PlusResourcesLast", Layout(true), 0},
                    LayoutCase{"Pe32RelocationBehind", With(Layout(false), true, false), 0},
                    LayoutCase{"Pe32PlusRelocationBehindWithCertificate", With(Layout(true), true, false, true), 0},
                    LayoutCase{"Pe32SectionBehindNewSection", With(Layout(false), true, true, true), 1},
                    LayoutCase{"MainIconInLanguage1033", Layout(false, 1033), 0},
                    LayoutCase{"MainIconMissing",
                               [] {
                                 // Same as Layout(true), but the launcher resources are built with
                                 // their second argument set to false. The test still expects one
                                 // MAINICON group afterwards.
                                 PeLayout l = Layout(true);
                                 l.resources = test::MakeLauncherResources(0x0804, false);
                                 return l;
                               }(),
                               0}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.label); });

// The layout that needs a new section (.reloc and data behind the resources) without room for one
// more section header must fail with kNoRoom, not write a broken image.
TEST(IconLayout, SectionsBehindWithoutHeaderRoomAreRefused) {
  PeLayout layout = With(Layout(false), true, true);
  layout.headerRoom = false;
  const std::string before = test::MakePeFile(layout);
  EXPECT_EQ(ReplaceMainIconOfImage(before, IconFile()).error, IconReplacementError::kNoRoom);
}

// With no resource tree at all, the result holds exactly the two new icons and their group.
TEST(IconLayout, AnImageWithoutResourcesGetsANewSection) {
  PeLayout layout = Layout(false);
  layout.resources.clear();
  const std::string before = test::MakePeFile(layout);
  const IconReplacement replaced = ReplaceMainIconOfImage(before, IconFile());
  ASSERT_EQ(replaced.error, IconReplacementError::kNone);
  const auto resources = ReadResourceTree(replaced.image.Joined());
  ASSERT_TRUE(resources);
  EXPECT_EQ(resources->size(), 3u) << "two icons and MAINICON";
  EXPECT_EQ(IconGroupFile(*resources), ShownIcon());
}

TEST(IconLayout, OnlyIconsTheOldGroupAloneNamedAreDropped) {
  // The second group also names icon 2: it stays, and the new images take other ids.
  PeLayout layout = Layout(false);
  // A second icon group (helper arguments 7 and 3) whose last resource is the group data.
  auto shared = test::MakeIconResources({{48, 0xFFFFFF00}, {16, 0xFF00FF00}}, 7, 3);
  // Group data is a 6-byte header followed by 14-byte entries, and each entry's id sits 12 bytes
  // in. This sets the second entry's id to 2, an icon the launcher's MAINICON also names.
  shared.back().data.replace(6 + 14 + 12, 2, std::string("\2\0", 2));
  layout.resources = test::MakeLauncherResources();
  // Removes the launcher's own resources with ids 7 and 3, so the shared icon and group below take
  // their place.
  std::erase_if(layout.resources, [](const test::PeResource& r) { return r.id == 7 || r.id == 3; });
  layout.resources.push_back(shared[0]);
  layout.resources.push_back(shared.back());
  const std::string before = test::MakePeFile(layout);
  const IconReplacement replaced = ReplaceMainIconOfImage(before, IconFile());
  ASSERT_EQ(replaced.error, IconReplacementError::kNone);
  const auto tree = ReadResourceTree(replaced.image.Joined());
  std::vector<std::uint32_t> icons;
  for (const Resource& r : *tree)
    if (r.type.id == kIconResourceType) icons.push_back(r.name.id);
  std::sort(icons.begin(), icons.end());
  // Icon 1 belonged only to the old MAINICON, so it is dropped and its id is reused. Icons 2 and 3
  // are kept because the other group names them, and the second new image gets 4.
  EXPECT_EQ(icons, (std::vector<std::uint32_t>{1, 2, 3, 4})) << "1 dropped and reused, 2 and 3 kept, 4 new";
}

// wrestool (icoutils) reads what we wrote: the group MAINICON as an .ico equal to the
// icon file, the other group unchanged.
TEST(IconOracle, WrestoolExtractsTheNewMainIconAndTheOldSecondGroup) {
  // Skipped, not failed, on machines without icoutils.
  if (test::RunShell("command -v wrestool").empty()) GTEST_SKIP() << "wrestool missing (scripts/install-deps.sh)";
  test::TempDir dir;
  for (const bool pe32Plus : {false, true}) {
    const std::string before = test::MakePeFile(With(Layout(pe32Plus, 1033), true, false, true));
    const IconReplacement replaced = ReplaceMainIconOfImage(before, IconFile());
    ASSERT_EQ(replaced.error, IconReplacementError::kNone);
    dir.Write("before.exe", before);
    dir.Write("after.exe", replaced.image.Joined());
    // wrestool 0.32 writes as many bytes again as the group has behind the images (not
    // part of the icon): the .ico ends where its directory says.
    const auto extract = [&dir](const char* file, const char* name) {
      const std::string ico =
          test::RunShell("wrestool -x --type=14 --name=" + std::string(name) + " '" + (dir / file) + "' 2>/dev/null");
      // An .ico file holds its image count at offset 4 and then 16-byte entries with the size at
      // +8 and the offset at +12. The end is the furthest offset plus size: one entry of 0x100
      // bytes at 22 gives 278. Trailing bytes past that are cut.
      std::size_t end = 6;
      for (std::size_t i = 0; ico.size() >= 6 && i < *LittleEndianBytes{ico}.U16(4); ++i)
        end = std::max<std::size_t>(end, U32(ico, 6 + 16 * i + 12) + U32(ico, 6 + 16 * i + 8));
      return ico.substr(0, end);
    };
    EXPECT_EQ(extract("after.exe", "MAINICON"), ShownIcon()) << pe32Plus;
    // Group 7 is read from the unmodified image, so the comparison below checks that the writer
    // left it byte for byte.
    const std::string second = extract("before.exe", "7");
    EXPECT_FALSE(second.empty());
    EXPECT_EQ(extract("after.exe", "7"), second) << pe32Plus;
    const std::string listing = test::RunShell("wrestool -l '" + (dir / "after.exe") + "'");
    // 2052 is 0x0804 in decimal. No resource may still be listed in the original 1033 language.
    EXPECT_NE(listing.find("--type=14 --name='MAINICON' --language=2052"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("--language=1033"), std::string::npos) << "the old group is gone\n" << listing;
  }
}

struct BadIcon {
  const char* label;
  std::string file;
};

class NotAnIcon : public testing::TestWithParam<BadIcon> {};

TEST_P(NotAnIcon, IsRefused) {
  const std::string image = test::MakePeFile(Layout(false));
  EXPECT_EQ(ReplaceMainIconOfImage(image, GetParam().file).error, IconReplacementError::kNotAnIcon);
}

// Changes one byte of a copy; the original is passed by value and left untouched.
std::string WithByte(std::string bytes, std::size_t at, char value) {
  bytes[at] = value;
  return bytes;
}

// The ICO header is reserved, type and count as 16-bit fields. Offset 4 is the count and offset 2
// is the type (2 marks a cursor). Cutting the last byte puts the last image's extent past the end
// of the file.
INSTANTIATE_TEST_SUITE_P(Files, NotAnIcon,
                         testing::Values(BadIcon{"RenamedPng", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
                                         BadIcon{"CountZero", WithByte(IconFile(), 4, 0)},
                                         BadIcon{"TypeCursor", WithByte(IconFile(), 2, 2)},
                                         BadIcon{"EntryBeyondTheFile", IconFile().substr(0, IconFile().size() - 1)},
                                         BadIcon{"Empty", ""}),
                         [](const testing::TestParamInfo<BadIcon>& info) { return std::string(info.param.label); });

// A one-image .ico built by hand whose single entry points at offset 22, just past the 6-byte
// header and 16-byte entry, with a size equal to the PNG's 29 bytes.
TEST(IconFile, PngImagesAreAllowed) {
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\1\0\0\0\1\0\x08\x06\0\0\0", 29);
  std::string ico("\0\0\1\0\1\0\0\0\0\0\0\0\0\0", 14);
  ico += std::string(1, static_cast<char>(png.size())) + std::string("\0\0\0\x16\0\0\0", 7);
  ico += png;
  const auto images = ParseIconFile(ico);
  ASSERT_TRUE(images);
  EXPECT_EQ((*images)[0].bitCount, 32) << "8 bits times RGBA";
  EXPECT_EQ((*images)[0].planes, 1);
}

TEST(ResourceTree, BadExecutablesAreRefused) {
  const std::string good = test::MakePeFile(Layout(false));
  const auto h = ReadPeHeaders(good);
  const std::uint32_t treeAt = SectionNamed(good, *h, ".rsrc")->rawAt;
  std::string loop = good;
  // the first type's directory entry points back at the root directory
  loop.replace(treeAt + 16 + 4, 4, std::string("\0\0\0\x80", 4));
  for (const auto& [label, image] :
       std::vector<std::pair<const char*, std::string>>{{"truncated", good.substr(0, good.size() - 3000 - 0x300)},
                                                        {"not PE", "MZ" + std::string(200, '\0')},
                                                        {"loop", loop}}) {
    // Cutting the 3000-byte overlay plus another 0x300 bytes truncates the sections themselves.
    EXPECT_EQ(ReplaceMainIconOfImage(image, IconFile()).error, IconReplacementError::kNotAnExecutable) << label;
  }
}

// A resource section of `levels` directories, each with one id entry leading to the next,
// the last to a data entry of "abcd".
std::string ChainedTree(std::uint32_t levels, std::uint32_t sectionRva) {
  // Each directory is a 16-byte header plus one 8-byte entry, which is 24 bytes. A data entry is
  // 16 bytes. With 3 levels, the directories sit at 0, 24 and 48, the data entry at 72, and "abcd"
  // at 88.
  constexpr std::uint32_t kDirectory = 24, kDataEntry = 16;
  std::string section;
  for (std::uint32_t level = 0; level < levels; ++level) {
    section += std::string(12, '\0');
    test::Put16(section, 0);  // named entries
    test::Put16(section, 1);  // id entries
    // The ids count up from 1, so a three-level tree reads as type 1, name 2, language 3.
    test::Put32(section, level + 1);
    const std::uint32_t next = (level + 1) * kDirectory;
    // Every entry but the last sets the high bit to lead to the next directory. The last leads to
    // the data entry.
    test::Put32(section, level + 1 < levels ? (next | 0x80000000u) : next);
  }
  // The data entry's RVA points just past itself, at the "abcd" bytes.
  test::Put32(section, sectionRva + levels * kDirectory + kDataEntry);
  test::Put32(section, 4);
  test::Put32(section, 936);
  test::Put32(section, 0);
  return section + "abcd";
}

// The reader walks types, names and languages, never deeper: a tree nested further is
// refused at once, however deep it goes.
TEST(ResourceTree, OnlyThreeLevelsAreRead) {
  const auto three = ReadResourceSection(ChainedTree(3, 0x1000), 0x1000);
  ASSERT_TRUE(three);
  ASSERT_EQ(three->size(), 1u);
  EXPECT_EQ((*three)[0].type.id, 1u);
  EXPECT_EQ((*three)[0].name.id, 2u);
  EXPECT_EQ((*three)[0].language, 3u);
  EXPECT_EQ((*three)[0].data, "abcd");
  // Two levels is too shallow and four or more is too deep. 100000 levels must be refused without
  // walking them all.
  for (const std::uint32_t levels : {2u, 4u, 100'000u})
    EXPECT_FALSE(ReadResourceSection(ChainedTree(levels, 0x1000), 0x1000)) << levels;
}

// Images the layout cannot trust, found by fuzzing: each would have been rewritten into
// one whose resources no longer read.
TEST(IconLayout, ImagesWithOverlappingOrWrappingSectionsAreRefused) {
  const std::string good = test::MakePeFile(Layout(false));
  const auto h = ReadPeHeaders(good);
  // Returns a copy of the good image with a 32-bit little-endian value written at the given
  // offset.
  const auto set = [&good](std::size_t at, std::uint32_t value) {
    std::string image = good;
    for (int i = 0; i < 4; ++i) image[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return image;
  };
  // Header offsets of the first section and of the resource section. Within a section header, +12
  // is the virtual address and +20 the raw data offset.
  const std::size_t text = h->sections[0].headerAt, resources = h->sections[1].headerAt;
  for (const auto& [label, image] : std::vector<std::pair<const char*, std::string>>{
           {"raw data over the headers", set(resources + 20, 0)},
           {"addresses wrapping past 4 GiB", set(text + 12, 0xFFFFFF00)},
           {"file alignment not a power of two", set(h->optionalAt + kFileAlignmentAt, 0xFFFFFFFD)}}) {
    // The resources come from the untouched image, so only the corrupted headers can make
    // ImageWithResources fail.
    EXPECT_EQ(ImageWithResources(image, *ReadResourceTree(good)).error, ResourceLayoutError::kNotAnImage) << label;
  }
}

TEST(ResourceTree, RebuiltSectionReadsBackTheSameResources) {
  const auto resources = ReadResourceTree(test::MakePeFile(Layout(true)));
  ASSERT_TRUE(resources);
  std::vector<Resource> sorted = *resources;
  SortResources(sorted);
  // Building a section at RVA 0x5000 and reading it at the same RVA gives the resources back in
  // sorted order.
  EXPECT_EQ(ReadResourceSection(BuildResourceSection(*resources, 0x5000), 0x5000), sorted);
  const auto group = std::find_if(sorted.begin(), sorted.end(), [](const Resource& r) { return r.type.id == 14; });
  // Under type 14, the named MAINICON sorts before the numeric id 7.
  EXPECT_EQ(ResourceKeyText(group->name), "MAINICON") << "names before ids";
  EXPECT_EQ(ResourceKeyText(std::next(group)->name), "7");
}

}  // namespace
}  // namespace qx
