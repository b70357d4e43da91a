/*
 * Runs the qx binary's "sync plan" and "sync run" commands against a drive with three
 * installations. A and B share the prefix 传奇1, while Z has a different name. A and B each hold a
 * MonGen.txt with different bytes but the same time. The tests check the JSON shape of the plan
 * and the copied paths printed one per line. They also check exit code 1 with a message when a run
 * fails, and code 2 for a source that is not on any drive.
 */
#include <gtest/gtest.h>

#include "support/run_cli.h"
#include "sync_fixture.h"

namespace qx {
namespace {

using test::RunQx;

class SyncCliTest : public ::testing::Test {
 protected:
  SyncCliTest() {
    drive.Installation("A", "传奇1区");
    drive.Installation("B", "传奇1B");
    drive.Installation("Z", "别的");
    drive.File("A/Mir200/MonGen.txt", "mon", 1);
    drive.File("B/Mir200/MonGen.txt", "old", 1);
  }
  test::SyncDrive drive;
};

TEST_F(SyncCliTest, PlanShowsTheAnalysisAndTheRowsAsJson) {
  const test::CliResult result = RunQx({"sync", "plan", "D:\\A\\Mir200\\MonGen.txt", "--json"});
  EXPECT_EQ(result.code, 0) << result.err;
  // Z has no MonGen.txt, so its path is empty and both of its flags are false. B differs in
  // content but shares time 1, so sameTime stays true.
  EXPECT_EQ(
      result.out,
      R"({"root":"D:\\A\\","relative":"Mir200\\MonGen.txt","versionName":"传奇1区","prefix":"传奇1","rows":[)"
      R"({"ticked":true,"name":"传奇1区","path":"D:\\A\\Mir200\\MonGen.txt","sameContent":true,"sameTime":true,"folder":"D:\\A"},)"
      R"({"ticked":true,"name":"传奇1B","path":"D:\\B\\Mir200\\MonGen.txt","sameContent":false,"sameTime":true,"folder":"D:\\B"},)"
      R"({"ticked":false,"name":"别的","path":"","sameContent":false,"sameTime":false,"folder":"D:\\Z"}]})"
      "\n");
}

TEST_F(SyncCliTest, RunCopiesOverThePrefixTickedRowsAndListsTheCopies) {
  test::CliResult result = RunQx({"sync", "run", drive / "A/Mir200/MonGen.txt"});
  EXPECT_EQ(result.code, 0) << result.err;
  // Only B is printed: A is the source row itself, and Z's name lacks the prefix.
  EXPECT_EQ(result.out, "D:\\B\\Mir200\\MonGen.txt\n");
  EXPECT_EQ(drive.Read("B/Mir200/MonGen.txt"), "mon");
  EXPECT_FALSE(drive.Exists("Z/Mir200"));

  drive.Installation("C", "传奇1C");
  // C has no Mir200 yet. Force mode creates it and copies into B again even though B already
  // matches A.
  result = RunQx({"sync", "run", "D:\\A\\Mir200", "--force"});
  EXPECT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(result.out, "D:\\B\\Mir200\\MonGen.txt\nD:\\C\\Mir200\\MonGen.txt\n");  // forced: all again
}

TEST_F(SyncCliTest, RunFailsWithoutAnInstallationOrOnAFileNotWritten) {
  drive.Write("Loose/x.txt", "x");
  test::CliResult result = RunQx({"sync", "run", "D:\\Loose\\x.txt", "--force"});
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("错误"), std::string::npos);

  drive.File("A/Mir200/MonGen.txt", "new", 2);
  drive.File("B/Mir200/MonGen.txt", "old", 1);
  // B's file is made read-only, so copying A's newer bytes over it fails and is named in standard
  // error.
  std::filesystem::permissions(drive / "B/Mir200/MonGen.txt", std::filesystem::perms::owner_read);
  result = RunQx({"sync", "run", "D:\\A\\Mir200\\MonGen.txt"});
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find("以下文件无法写入：D:\\B\\Mir200\\MonGen.txt"), std::string::npos) << result.err;
}

TEST_F(SyncCliTest, ASourceOnNoDriveIsAUsageError) {
  const test::CliResult result = RunQx({"sync", "plan", "/nonexistent-root/file"});
  // Code 2 is distinct from the code 1 that failed runs return above.
  EXPECT_EQ(result.code, 2);
}

}  // namespace
}  // namespace qx
