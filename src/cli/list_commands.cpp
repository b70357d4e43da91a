// qx list templates|history|generate: the server list generator of the "生成列表" page.
#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/cli.h"
#include "cli/command_support.h"
#include "cli/console_ui.h"
#include "cli/engine_page_json.h"
#include "cli/path_arguments.h"
#include "common/files/file_ops.h"
#include "common/json/json_writer.h"
#include "common/text/text_file.h"
#include "launcher/server_list/server_list.h"
#include "launcher/server_list/server_list_page.h"

namespace qx::cli {
namespace {

// Options parse straight into the page's fields, so the page handed to WriteServerList already
// holds the placeholder values. 文本 is filled from the template only when the command runs.
struct ListArgs {
  std::string templateFile, out;
  ServerListPage page;
};

void AddGenerate(CLI::App& list, CliContext& context) {
  // Shared so that the callback, which runs after parsing, still owns the option targets once
  // AddGenerate has returned.
  auto args = std::make_shared<ListArgs>();
  auto* generate = list.add_subcommand("generate", "Fill a template's placeholders and write the server list");
  generate->add_option("--template", args->templateFile, "Template file (UTF-8 or GBK)")->required();
  generate->add_option("--name", args->page.名称.text, "{名称}: the zone name");
  generate->add_option("--server-ip", args->page.服务端IP.text, "{服务端IP}");
  generate->add_option("--server-port", args->page.服务端端口.text, "{服务端端口}");
  generate->add_option("--micro-ip", args->page.微端IP.text, "{微端IP}; also put on top of the address history");
  generate->add_option("--micro-port", args->page.微端端口.text, "{微端端口}");
  generate->add_option("--out", args->out, "The list file written (GBK)")->required();
  generate->callback([&context, args] {
    std::string bytes;
    const std::string templateFile = PathArgument(args->templateFile);
    // An unreadable template ends the command before any page or output work is done.
    if (const ReadResult read = ReadFileBytes(templateFile, bytes); read != ReadResult::kRead)
      return context.Fail(ReadFailureText(read, args->templateFile));
    args->page.文本 = DecodeTextBytes(bytes);
    ConsoleUi ui;
    const std::string out = PathArgument(args->out);
    const bool written = WriteServerList(args->page, ToolDir(), out, ui);
    // Each notice goes to context.Fail. In JSON mode ok is false exactly when there were notices,
    // even if the file was written.
    for (const std::string& notice : ui.notices) context.Fail(notice);
    if (written && !context.json) context.out << "wrote " << out << "\n";
    if (context.json) {
      JsonValue report = JsonValue::Object();
      report.members = {{"file", JsonString(out)}, {"ok", JsonBool(ui.notices.empty())}, {"notices", JsonStrings(ui.notices)}};
      context.out << WriteJson(report) << "\n";
    }
  });
}

}  // namespace

void AddListCommands(CLI::App& app, CliContext& context) {
  auto* list = app.add_subcommand("list", "Server lists from templates (生成列表) in ToolDir/列表备份");
  // require_subcommand(1) makes a bare `qx list` a usage error.
  list->require_subcommand(1);
  list->add_subcommand("templates", "The list templates, as the page's 列表模板 offers them")->callback([&context] {
    PrintNames(context, ListTemplates(ToolDir()));
  });
  list->add_subcommand("history", "The micro-client address history (微端记录.TXT)")->callback([&context] {
    // A history that yields no value prints as an empty list.
    PrintNames(context, ReadHistory(ToolDir()).value_or(std::vector<std::string>{}));
  });
  AddGenerate(*list, context);
}

}  // namespace qx::cli
