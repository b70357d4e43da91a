// The file-system layer's contract: what an entry is, links never followed where the
// caller says so, and the single steps the file operations are made of.
#include "common/filesys/host_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/filesys/folder_entries.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// Builds a folder, a 5-byte file, a relative link to each, and a link to a name that does not
// exist; each test builds its own copy in a fresh TempDir.
struct Tree {
  test::TempDir dir;
  std::string at(const std::string& name) const { return dir / name; }
  Tree() {
    fs::create_directory(dir / "folder");
    dir.Write("file.txt", "12345");
    // The link targets are relative, so they resolve against the folder that holds the link.
    fs::create_symlink("folder", dir / "folder-link");
    fs::create_symlink("file.txt", dir / "file-link");
    fs::create_symlink("gone", dir / "dangling");
  }
};

TEST(HostEntry, TellsEachKindWithAndWithoutFollowingLinks) {
  const Tree tree;
  struct Row {
    const char* name;
    EntryType followed, itself;
  };
  for (const Row& row :
       {Row{"folder", EntryType::kFolder, EntryType::kFolder}, Row{"file.txt", EntryType::kFile, EntryType::kFile},
        Row{"folder-link", EntryType::kFolder, EntryType::kLink}, Row{"file-link", EntryType::kFile, EntryType::kLink},
        Row{"dangling", EntryType::kMissing, EntryType::kLink},
        Row{"missing", EntryType::kMissing, EntryType::kMissing}}) {
    // With one argument HostEntryFacts follows links, so the dangling link reads as missing.
    EXPECT_EQ(HostEntryFacts(tree.at(row.name)).type, row.followed) << row.name;
    // With false as the second argument the entry itself is described, so all three links read as
    // kLink.
    EXPECT_EQ(HostEntryFacts(tree.at(row.name), false).type, row.itself) << row.name;
  }
  EXPECT_EQ(HostEntryFacts(tree.at("file.txt")).size, 5);
  // Following the link reaches the same file, so both paths report one fileId.
  EXPECT_EQ(HostEntryFacts(tree.at("file-link")).fileId, HostEntryFacts(tree.at("file.txt")).fileId);
  EXPECT_FALSE(HostEntryFacts("").Exists());
}

TEST(HostEntry, ReadOnlyIsTheOwnerWriteRightAndCanBeCleared) {
  const Tree tree;
  const std::string file = tree.at("file.txt");
  // Only read rights are left, with no owner write bit, and that is what readOnly reflects.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_TRUE(HostEntryFacts(file).readOnly);
  EXPECT_TRUE(ClearHostReadOnly(file));
  EXPECT_FALSE(HostEntryFacts(file).readOnly);
  // Clearing fails on a path that does not exist.
  EXPECT_FALSE(ClearHostReadOnly(tree.at("missing")));
}

TEST(HostEntry, RenameWithoutReplacingLeavesAnExistingTarget) {
  const Tree tree;
  tree.dir.Write("other.txt", "another");
  // The target exists, so the rename without replacing fails and file.txt keeps its 5 bytes.
  EXPECT_FALSE(RenameHostEntryNoReplace(tree.at("other.txt"), tree.at("file.txt")));
  EXPECT_EQ(HostEntryFacts(tree.at("file.txt")).size, 5);
  EXPECT_TRUE(RenameHostEntryNoReplace(tree.at("other.txt"), tree.at("new.txt")));
  EXPECT_TRUE(RenameHostEntry(tree.at("new.txt"), tree.at("file.txt")));
  EXPECT_EQ(HostEntryFacts(tree.at("file.txt")).size, 7) << "replaced by the renamed file";
  EXPECT_FALSE(HostEntryFacts(tree.at("new.txt")).Exists());
}

TEST(FolderHandle, ListsEntriesAndNeverOpensALinkAsAFolder) {
  const Tree tree;
  const FolderHandle folder = FolderHandle::Open(tree.dir.path());
  ASSERT_TRUE(folder.IsOpen());
  std::map<std::string, std::pair<bool, bool>> seen;
  // Records for each name whether it is a folder and whether it is a link; a link reports folder
  // false even when it leads to a folder.
  folder.ForEachEntry([&seen](const FolderEntry& entry) { seen[entry.name] = {entry.folder, entry.link}; });
  const std::map<std::string, std::pair<bool, bool>> expected = {{"dangling", {false, true}},
                                                                 {"file-link", {false, true}},
                                                                 {"file.txt", {false, false}},
                                                                 {"folder", {true, false}},
                                                                 {"folder-link", {false, true}}};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(folder.OpenChild("folder").IsOpen());
  // OpenChild does not follow a link, even one that leads to a folder.
  EXPECT_FALSE(folder.OpenChild("folder-link").IsOpen());
  // Open follows links unless false is passed as the second argument.
  EXPECT_FALSE(FolderHandle::Open(tree.at("folder-link"), false).IsOpen());
  EXPECT_TRUE(FolderHandle::Open(tree.at("folder-link")).IsOpen());
  EXPECT_TRUE(folder.RemoveFile("file-link"));
  EXPECT_TRUE(HostEntryFacts(tree.at("file.txt")).IsFile()) << "the link goes, never what it leads to";
}

}  // namespace
}  // namespace qx
