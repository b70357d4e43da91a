// qx pe resources: the resources of a Windows executable as the tool reads and rewrites
// them (type, name or id, language, size, MD5 of the bytes).
#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/cli.h"
#include "cli/engine_page_json.h"
#include "cli/path_arguments.h"
#include "common/digest/md5.h"
#include "common/files/file_ops.h"
#include "common/json/json_writer.h"
#include "common/pe/resource_tree.h"

namespace qx::cli {

void AddPeCommands(CLI::App& app, CliContext& context) {
  auto* pe = app.add_subcommand("pe", "Windows executables: their resources");
  // `pe` alone is a usage error: exactly one subcommand must follow it.
  pe->require_subcommand(1);
  auto file = std::make_shared<std::string>();
  auto* resources = pe->add_subcommand("resources", "List EXE's resources: type, name or id, language, size, MD5");
  resources->add_option("EXE", *file, "Executable (PE32 or PE32+)")->required();
  resources->callback([&context, file] {
    std::string image;
    // A relative EXE path is made absolute before reading. The failure text still quotes the path
    // as given.
    if (const ReadResult read = ReadFileBytes(PathArgument(*file), image); read != ReadResult::kRead)
      return context.Fail(ReadFailureText(read, *file));
    // nullopt covers both a file that is not a PE image and a malformed resource tree.
    const std::optional<std::vector<Resource>> tree = ReadResourceTree(image);
    if (!tree) return context.Fail("not a PE image with a well-formed resource tree: " + *file);
    // An empty JSON array that the loop fills when JSON output is on.
    JsonValue list = JsonStrings({});
    for (const Resource& r : *tree) {
      // Text mode prints five tab-separated columns per resource. JSON adds whether the name is a
      // string and the code page.
      const std::string type = ResourceKeyText(r.type), name = ResourceKeyText(r.name), md5 = Md5OfBytes(r.data);
      if (!context.json) {
        context.out << type << "\t" << name << "\t" << r.language << "\t" << r.data.size() << "\t" << md5 << "\n";
        continue;
      }
      JsonValue item = JsonValue::Object();
      item.members = {{"type", JsonString(type)},
                      {"name", JsonString(name)},
                      {"named", JsonBool(r.name.IsNamed())},
                      {"language", JsonNumber(r.language)},
                      {"codePage", JsonNumber(r.codePage)},
                      {"size", JsonNumber(static_cast<double>(r.data.size()))},
                      {"md5", JsonString(md5)}};
      list.items.push_back(std::move(item));
    }
    if (context.json) context.out << WriteJson(list) << "\n";
  });
}

}  // namespace qx::cli
