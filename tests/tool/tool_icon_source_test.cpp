/*
 * Tests which icon source IconSourceOf picks for each kind of tool file. A program image with an
 * icon resource gives an extracted icon file. A .desktop Icon= line gives an image path or a theme
 * name. A .desktop whose Exec runs wine on a program gives that program's icon. Every other case,
 * including .lnk and missing files, gives an empty source.
 */
#include "tool/tool_icon_source.h"

#include <gtest/gtest.h>

#include "common/pe/icon_resource.h"
#include "support/pe_maker.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

TEST(ToolIconSource, EachKindOfToolHasItsOwnSource) {
  test::TempDir folder;
  const std::string image = test::MakePeImageWithResources(test::MakeIconResources({{32, 0xFF00FF00}}));
  // The expected icon file comes from IconFileOfImage on the same image at size 32.
  const std::string icon = IconFileOfImage(image, 32);
  ASSERT_FALSE(icon.empty());
  folder.Write("Tools/MapEdit.EXE", image);
  folder.Write("NoIcon.exe", test::MakePeImage({}));
  folder.Write("Picture.desktop", "[Desktop Entry]\nExec=run\nIcon=/usr/share/pixmaps/map.png\n");
  folder.Write("Themed.desktop", "[Desktop Entry]\nExec=run\nIcon=accessories-text-editor\n");
  folder.Write("Made.desktop", "[Desktop Entry]\nExec=wine \"" + folder / "Tools/MapEdit.EXE" + "\" %f\n");
  folder.Write("Plain.desktop", "[Desktop Entry]\nExec=run %f\n");
  folder.Write("a.lnk", "L");

  struct Case {
    const char* name;
    ToolIconSource expected;
  } cases[] = {
      {"Tools/MapEdit.EXE", {icon, "", ""}},
      {"NoIcon.exe", {}},
      {"Picture.desktop", {"", "/usr/share/pixmaps/map.png", ""}},
      {"Themed.desktop", {"", "", "accessories-text-editor"}},
      {"Made.desktop", {icon, "", ""}},  // a shortcut this tool made shows its program's icon
      {"Plain.desktop", {}},
      {"a.lnk", {}},
      {"missing.exe", {}},
  };
  for (const Case& c : cases) {
    const ToolIconSource source = IconSourceOf(folder / c.name, 32);
    EXPECT_EQ(source.iconFile, c.expected.iconFile) << c.name;
    EXPECT_EQ(source.imageFile, c.expected.imageFile) << c.name;
    EXPECT_EQ(source.themeName, c.expected.themeName) << c.name;
    EXPECT_EQ(source.empty(), c.expected.empty()) << c.name;
  }
}

}  // namespace
}  // namespace qx
