// qx text read: a text file decoded the way the tool reads server files.
#include <CLI/CLI.hpp>

#include <ostream>

#include "cli/cli.h"
#include "common/files/file_ops.h"
#include "common/text/text_file.h"

namespace qx::cli {

void AddTextCommands(CLI::App& app, CliContext& context) {
  auto* text = app.add_subcommand("text", "Text files in GBK or UTF-8");
  text->require_subcommand(1);
  auto file = std::make_shared<std::string>();
  auto* read = text->add_subcommand("read", "Print a file decoded to UTF-8 (UTF-8 when it looks so, else GBK)");
  read->add_option("FILE", *file)->required();
  read->callback([&context, file] {
    std::string bytes;
    if (const ReadResult read = ReadFileBytes(*file, bytes); read != ReadResult::kRead)
      return context.Fail(ReadFailureText(read, *file));
    context.out << DecodeTextBytes(bytes);
  });
}

}  // namespace qx::cli
