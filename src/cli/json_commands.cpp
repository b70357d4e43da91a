// qx json get|set|format: values of JSON files by path, and the formatter.
#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/cli.h"
#include "common/files/file_ops.h"
#include "common/json/json_document.h"
#include "common/json/script_formatter.h"
#include "common/text/gbk.h"
#include "common/text/text_file.h"

namespace qx::cli {
namespace {

// Shared by get, set and format; only set uses text.
struct JsonArgs {
  std::string file, path, text;
};

// The file's text decoded (UTF-8 or GBK); false with an error when it cannot be read.
bool ReadJsonFile(CliContext& context, const std::string& file, std::string& bytes) {
  // Leaves the bytes undecoded. Each caller runs DecodeTextBytes itself, and set also keeps the
  // bytes to choose the encoding it writes back.
  const ReadResult read = ReadFileBytes(file, bytes);
  if (read == ReadResult::kRead) return true;
  context.Fail(ReadFailureText(read, file));
  return false;
}

}  // namespace

void AddJsonCommands(CLI::App& app, CliContext& context) {
  auto* json = app.add_subcommand("json", "Read, write and format JSON files");
  json->require_subcommand(1);
  auto args = std::make_shared<JsonArgs>();

  auto* get = json->add_subcommand("get", "Print the value at PATH as text (empty when missing)");
  get->add_option("FILE", args->file)->required();
  get->add_option("PATH", args->path, "e.g. port, a.b, ['rsp_body'][0]; empty for the whole document")->required();
  get->callback([&context, args] {
    std::string bytes;
    if (!ReadJsonFile(context, args->file, bytes)) return;
    JsonDocument document;
    // A path that is missing from the document prints an empty line rather than failing.
    if (!document.Parse(DecodeTextBytes(bytes))) return context.Fail("not JSON: " + args->file);
    context.out << document.GetText(args->path) << "\n";
  });

  auto* set = json->add_subcommand("set", "Store TEXT as a string at PATH and write the file back compact");
  set->add_option("FILE", args->file)->required();
  set->add_option("PATH", args->path)->required();
  set->add_option("TEXT", args->text)->required();
  set->callback([&context, args] {
    std::string bytes;
    if (!ReadJsonFile(context, args->file, bytes)) return;
    JsonDocument document;
    if (!document.Parse(DecodeTextBytes(bytes))) return context.Fail("not JSON: " + args->file);
    document.SetText(args->path, args->text);
    // The file keeps its encoding: UTF-8 stays UTF-8, anything else is written as GBK.
    const std::string text = document.ToText();
    // The encoding test runs on the original bytes, so a GBK file is written back as GBK and a
    // UTF-8 file as UTF-8.
    if (!WriteBytes(args->file, IsUtf8Text(bytes) ? text : Utf8ToGbk(text))) context.Fail("cannot write " + args->file);
  });

  auto* format = json->add_subcommand("format", "Print the file re-indented");
  format->add_option("FILE", args->file)->required();
  format->callback([&context, args] {
    std::string bytes;
    if (!ReadJsonFile(context, args->file, bytes)) return;
    // Format does not parse with JsonDocument; it prints the reformatted decoded text and writes
    // nothing back.
    context.out << FormatScript(DecodeTextBytes(bytes)) << "\n";
  });
}

}  // namespace qx::cli
