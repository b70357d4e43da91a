// qx ini get|set|delete: single items of INI files.
#include <CLI/CLI.hpp>

#include <ostream>

#include "cli/cli.h"
#include "common/files/file_ops.h"
#include "common/profile/profile_file.h"

namespace qx::cli {
namespace {

// One object serves get, set and delete. Only one of them runs per invocation because the ini
// command requires exactly one subcommand.
struct IniArgs {
  std::string file, section, key, value;
  bool hasKey = false;
};

// A file that exists but cannot be read is an error; a missing one reads as empty.
// Only opened here: the item operation reads it.
bool CheckReadable(CliContext& context, const std::string& file) {
  // The library check is qualified because this wrapper has the same name. A missing file passes,
  // so get prints DEFAULT and set can create the file, while an existing unreadable file is
  // reported.
  const ReadResult read = qx::CheckReadable(file);
  if (read == ReadResult::kRead || !FileExists(file)) return true;
  context.Fail(ReadFailureText(read, file));
  return false;
}

}  // namespace

void AddIniCommands(CLI::App& app, CliContext& context) {
  auto* ini = app.add_subcommand("ini", "Read and write items of INI files (GBK)");
  ini->require_subcommand(1);
  auto args = std::make_shared<IniArgs>();

  auto* get = ini->add_subcommand("get", "Print an item's value, or DEFAULT when it is missing");
  get->add_option("FILE", args->file, "INI file (drive form such as D:\\Mir\\Config.ini, or a host path)")->required();
  get->add_option("SECTION", args->section)->required();
  get->add_option("KEY", args->key)->required();
  // DEFAULT is optional, so a missing item prints an empty line when it is left out.
  get->add_option("DEFAULT", args->value, "Printed when the item is missing");
  get->callback([&context, args] {
    if (!CheckReadable(context, args->file)) return;
    context.out << ReadItem(args->file, args->section, args->key, args->value) << "\n";
  });

  auto* set = ini->add_subcommand("set", "Write an item (creates the file and section when missing)");
  set->add_option("FILE", args->file)->required();
  set->add_option("SECTION", args->section)->required();
  set->add_option("KEY", args->key)->required();
  set->add_option("VALUE", args->value)->required();
  set->callback([&context, args] {
    if (!CheckReadable(context, args->file)) return;
    // The readability check comes first so that an existing file which cannot be read is reported
    // rather than written over.
    if (!WriteItem(args->file, args->section, args->key, args->value)) context.Fail("cannot write " + args->file);
  });

  auto* del = ini->add_subcommand("delete", "Remove an item, or a whole section when KEY is left out");
  del->add_option("FILE", args->file)->required();
  del->add_option("SECTION", args->section)->required();
  del->add_option("KEY", args->key);
  del->callback([&context, args] {
    if (!CheckReadable(context, args->file)) return;
    // Unlike get and set, delete needs the file to exist, because CheckReadable lets a missing one
    // through.
    if (!FileExists(args->file)) return context.Fail("no such file: " + args->file);
    // An empty KEY, whether left out or given as "", removes the whole section.
    const bool ok = args->key.empty() ? DeleteSection(args->file, args->section)
                                      : DeleteItem(args->file, args->section, args->key);
    if (!ok) context.Fail("cannot write " + args->file);
  });
}

}  // namespace qx::cli
