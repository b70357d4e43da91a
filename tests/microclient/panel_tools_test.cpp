// The panel tools: ports, passwords, the public address, the patch finder and the client
// folder candidates.
#include "microclient/panel_tools.h"

#include <gtest/gtest.h>

#include <set>

#include "support/micro_clients.h"
#include "support/scripted_ui.h"

namespace qx {
namespace {

// Holds a page, a context and a scripted UI. Ports, PortTexts and PortColours always handle the
// three port fields in the order server, micro, list.
class PanelTools : public testing::Test {
 protected:
  void Ports(const char* server, const char* micro, const char* list) {
    page.配置.服务器端口.text = server;
    page.配置.微端端口.text = micro;
    page.配置.列表端口.text = list;
  }
  std::vector<std::string> PortTexts() const {
    return {page.配置.服务器端口.text, page.配置.微端端口.text, page.配置.列表端口.text};
  }
  std::vector<Argb> PortColours() const {
    return {page.配置.服务器端口.colour, page.配置.微端端口.colour, page.配置.列表端口.colour};
  }
  test::ScriptedUi ui;
  MicroContext context;
  MicroPage page;
};

struct ShiftCase {
  const char* offset;
  std::vector<const char*> before;
  std::vector<bool> enabled;
  std::vector<std::string> after;
};

class ModifyPorts : public PanelTools, public testing::WithParamInterface<ShiftCase> {};

// ModifyMicroPorts adds the offset to each enabled port field that holds a number.
TEST_P(ModifyPorts, OnlyEnabledNumbersMove) {
  const ShiftCase& c = GetParam();
  page.配置.端口修改值.text = c.offset;
  Ports(c.before[0], c.before[1], c.before[2]);
  page.配置.服务器端口.enabled = c.enabled[0];
  page.配置.微端端口.enabled = c.enabled[1];
  page.配置.列表端口.enabled = c.enabled[2];
  ModifyMicroPorts(page, context, ui);
  EXPECT_EQ(PortTexts(), c.after);
}

// "-100" turns 9100 into 9000. Empty fields stay empty, and disabled fields keep their text. A
// non-numeric field "错误" stays even when enabled, and a non-numeric offset "abc" changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModifyPorts,
    testing::Values(ShiftCase{"-100", {"9100", "8100", "8000"}, {true, true, true}, {"9000", "8000", "7900"}},
                    ShiftCase{"5", {"9100", "", "8000"}, {true, true, true}, {"9105", "", "8005"}},
                    ShiftCase{"5", {"", "", "8000"}, {false, false, true}, {"", "", "8005"}},
                    ShiftCase{"5", {"9100", "错误", "8000"}, {false, true, true}, {"9100", "错误", "8005"}},
                    ShiftCase{"abc", {"9100", "8100", "8000"}, {true, true, true}, {"9100", "8100", "8000"}}));

// runCommand stands in for the system command and checks that "netstat -ano" is asked for. 9100
// (TCP listening) and 8000 (UDP) show as taken, and the unlisted 8100 shows as free. An empty
// field is neutral, and so is a disabled field even when its port is in use. The text "错误" is
// coloured taken.
TEST_F(PanelTools, CheckPortsLeavesEmptyAndDisabledFieldsNeutral) {
  context.runCommand = [](const std::string& command) {
    EXPECT_EQ(command, "netstat -ano");
    return std::string(
        "  TCP    0.0.0.0:9100    0.0.0.0:0    LISTENING    4\r\n"
        "  UDP    0.0.0.0:8000    *:*                       8\r\n");
  };
  Ports("9100", "8100", "8000");
  CheckMicroPorts(page, context, ui);
  EXPECT_EQ(PortColours(), (std::vector<Argb>{kTakenColour, kFreeColour, kTakenColour}));
  Ports("", "错误", "8000");
  page.配置.列表端口.enabled = false;
  CheckMicroPorts(page, context, ui);
  EXPECT_EQ(PortColours(), (std::vector<Argb>{kNeutralColour, kTakenColour, kNeutralColour}));
}

// An empty mask gives the ten digits, and digits plus upper case gives them in that order. The
// symbols are 33 characters from space to tilde. A mask of 15 gives 95 characters, matching 10
// digits, 26 + 26 letters and 33 symbols together.
TEST(PasswordPool, ClassesInOrderAndTheThirtyThreeSymbols) {
  EXPECT_EQ(PasswordPool(0), "0123456789");
  EXPECT_EQ(PasswordPool(kDigits | kUpperCase), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  const std::string symbols = PasswordPool(kSymbols);
  EXPECT_EQ(symbols, " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
  EXPECT_EQ(symbols.size(), 33u);
  EXPECT_EQ(PasswordPool(15).size(), 95u);
}

// Two hundred passwords of length 10 are drawn. Every character must come from the pool, and
// together they must cover all 62 characters.
TEST(RandomPassword, LengthPoolAndEveryCharacterReachable) {
  const std::string pool = PasswordPool(kDigits | kLowerCase | kUpperCase);
  std::set<char> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string password = RandomPassword(10, kDigits | kLowerCase | kUpperCase);
    ASSERT_EQ(password.size(), 10u);
    for (char c : password) {
      ASSERT_NE(pool.find(c), std::string::npos) << password;
      seen.insert(c);
    }
  }
  // 2,000 draws from 62 characters miss one with a chance below 62 * (61/62)^2000 ~ 1e-12.
  EXPECT_EQ(seen.size(), pool.size());
  // Two draws are expected to differ, and a length of 0 gives an empty string.
  EXPECT_NE(RandomPassword(10, 7), RandomPassword(10, 7));
  EXPECT_EQ(RandomPassword(0, 7), "");
}

// Item 7 sets the fixed text "WQBT9". Item 0 makes a new 10-character password from
// PasswordPool(7) each time it is chosen. Item 8 is out of range and leaves the list's first item
// as it was.
TEST_F(PanelTools, PasswordItemsAndTheRandomOne) {
  ChoosePasswordItem(page, context, ui, 7);
  EXPECT_EQ(page.配置.微端密码.text, "WQBT9");
  ChoosePasswordItem(page, context, ui, 0);
  const std::string first = page.配置.微端密码.text;
  EXPECT_EQ(first.size(), 10u);
  EXPECT_EQ(first.find_first_not_of(PasswordPool(7)), std::string::npos);
  ChoosePasswordItem(page, context, ui, 0);
  EXPECT_NE(page.配置.微端密码.text, first);
  ChoosePasswordItem(page, context, ui, 8);
  EXPECT_EQ(page.配置.微端密码.items[0], "随机生成") << "out of range changes nothing";
}

TEST_F(PanelTools, PublicAddressIsAskedAtTheClick) {
  std::string remembered = "1.1.1.1";
  context.localIp = [&remembered] { return remembered; };
  remembered = "8.8.8.8";
  UseLocalIp(page, context, ui);
  EXPECT_EQ(page.配置.IP.text, "8.8.8.8");
}

struct PatchCase {
  const char* label;
  const char* list;
  const char* expected;
};

class PatchFinder : public testing::TestWithParam<PatchCase> {};

// PatchFolderOfList returns the folder right before "Data" on the last package line that is not an
// interface package. When no such line exists it returns "补丁文件夹错误".
TEST_P(PatchFinder, ComponentBeforeDataOnTheLastPackageLine) {
  EXPECT_EQ(PatchFolderOfList(GetParam().list), GetParam().expected);
}

// In LastLine the earlier "旧" line is overruled by the last one. In LetterCaseOfData, "data" in
// lower case still matches and gives "p". A list of only interface packages, text without
// packages, and an empty list all give the error text.
INSTANTIATE_TEST_SUITE_P(
    Lists, PatchFinder,
    testing::Values(PatchCase{"LastLine", "D:\\客户端\\旧\\Data\\a.pak|1\r\nD:\\客户端\\补丁\\Data\\objects.pak|x",
                              "补丁"},
                    PatchCase{"InterfaceLinesIgnored",
                              "D:\\客户端\\补丁\\Data\\a.pak|1\r\nD:\\客户端\\Data\\NewopUI.pak|2\r\n", "补丁"},
                    PatchCase{"OnlyInterfacePackages", "D:\\客户端\\Data\\NewopUI.pak|1\r\nD:\\c\\Data\\ui2.pak|2",
                              "补丁文件夹错误"},
                    PatchCase{"LetterCaseOfData", "D:\\c\\p\\data\\a.pak", "p"},
                    PatchCase{"NoPackages", "hello\r\n", "补丁文件夹错误"}, PatchCase{"Empty", "", "补丁文件夹错误"}),
    [](const auto& info) { return info.param.label; });

// A temporary drive with folder M, which the page treats as the current micro-client D:\M\.
class FindPatch : public PanelTools {
 protected:
  void SetUp() override {
    drive.Write("M/.keep", "");
    page.CurrentMicroClient = "D:\\M\\";
  }
  test::TempDrive drive;
};

// With neither list present, a message names D:\M\pak.txt and the field keeps "旧". JpkList.txt is
// used when pak.txt is missing, and pak.txt wins once it exists. With no current micro-client the
// field is left alone.
TEST_F(FindPatch, PakTxtThenJpkListElseTheBox) {
  page.配置.补丁文件夹.text = "旧";
  FindPatchFolder(page, context, ui);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"微端管理: 找不到：D:\\M\\pak.txt"});
  EXPECT_EQ(page.配置.补丁文件夹.text, "旧");
  test::WriteGbk(drive, "M/JpkList.txt", "D:\\客户端\\乙\\Data\\a.pak|1\r\n");
  FindPatchFolder(page, context, ui);
  EXPECT_EQ(page.配置.补丁文件夹.text, "乙");
  test::WriteGbk(drive, "M/pak.txt", "D:\\客户端\\甲\\Data\\a.pak|1\r\n");
  FindPatchFolder(page, context, ui);
  EXPECT_EQ(page.配置.补丁文件夹.text, "甲");
  page.CurrentMicroClient.clear();
  page.配置.补丁文件夹.text = "x";
  FindPatchFolder(page, context, ui);
  EXPECT_EQ(page.配置.补丁文件夹.text, "x");
}

// The last of 200000 lines has i = 199999, and 199999 % 7 = 2, so the field must become "补丁2".
TEST_F(FindPatch, TwoHundredThousandLines) {
  std::string list;
  for (int i = 0; i < 200000; ++i) list += "D:\\客户端\\补丁" + std::to_string(i % 7) + "\\Data\\p.pak|abc\r\n";
  test::WriteGbk(drive, "M/pak.txt", list);
  FindPatchFolder(page, context, ui);
  EXPECT_EQ(page.配置.补丁文件夹.text, "补丁" + std::to_string(199999 % 7));
}

// Folders directly below the root of a fixed or removable drive count when they hold both a data
// and a map folder, in any letter case. "只有DATA" lacks MAP, "a/b" is two levels down, and F: maps
// to no folder. The old items are replaced, and the order is D's folders, then E's.
TEST_F(PanelTools, ClientFolderCandidatesHoldDataAndMapOneLevelDown) {
  test::TempDir d, e;
  DriveMap drives;
  drives.Set('D', d.path());
  drives.Set('E', e.path());
  // Maps D: and E: to the temporary folders for this scope.
  const ScopedDriveMap scope(drives);
  for (const char* folder : {"16周年/DATA", "16周年/MAP", "旧/data", "旧/map", "只有DATA/DATA", "a/b/DATA", "a/b/MAP"})
    d.Write(std::string(folder) + "/.keep", "");
  e.Write("客户端/Data/.keep", "");
  e.Write("客户端/Map/.keep", "");
  page.配置.客户端文件夹.items = {"old"};
  context.drives = [] {
    return std::vector<DriveInfo>{{"D:", DriveKind::kFixed}, {"E:", DriveKind::kRemovable}, {"F:", DriveKind::kFixed}};
  };
  FillClientFolderCandidates(page, context, ui);
  EXPECT_EQ(page.配置.客户端文件夹.items, (std::vector<std::string>{"D:\\16周年\\", "D:\\旧\\", "E:\\客户端\\"}));
  // Drives of the other kinds hold no candidates.
  for (DriveKind kind : {DriveKind::kRamDisk, DriveKind::kUnknown, DriveKind::kNoRootDir}) {
    // With D: reported as any other kind, only E:'s candidate remains.
    context.drives = [kind] { return std::vector<DriveInfo>{{"D:", kind}, {"E:", DriveKind::kRemovable}}; };
    FillClientFolderCandidates(page, context, ui);
    EXPECT_EQ(page.配置.客户端文件夹.items, std::vector<std::string>{"E:\\客户端\\"});
  }
}

}  // namespace
}  // namespace qx
