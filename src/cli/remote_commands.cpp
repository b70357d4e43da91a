// qx notice read, qx public-ip: the remote notice as the tool reads it, and the public
// address as the settings window's search finds it.
#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "cli/cli.h"
#include "cli/command_support.h"
#include "cli/engine_page_json.h"
#include "cli/path_arguments.h"
#include "common/files/file_ops.h"
#include "common/json/json_writer.h"
#include "common/paths/host_path.h"
#include "common/platform/clock.h"
#include "common/text/text_file.h"
#include "remote/notice_reader.h"
#include "remote/public_address_lookup.h"

namespace qx::cli {
namespace {

// Builds an object with ok first, then the scalar fields, then the files and ads arrays. Both
// arrays are typed as arrays before any push, so a record with no files or ads still carries them
// as lists.
JsonValue NoticeToJson(bool ok, const NoticeRecord& record) {
  JsonValue files;
  files.kind = JsonValue::Kind::kArray;
  for (const NoticeFile& file : record.files) {
    JsonValue entry = JsonValue::Object();
    entry.members = {{"name", JsonString(file.name)},
                     {"url", JsonString(file.url)},
                     {"md5", JsonString(file.md5)},
                     {"category", JsonString(file.category)}};
    files.items.push_back(std::move(entry));
  }
  JsonValue ads;
  ads.kind = JsonValue::Kind::kArray;
  for (const NoticeAd& ad : record.ads) {
    JsonValue entry = JsonValue::Object();
    entry.members = {{"title", JsonString(ad.title)}, {"link", JsonString(ad.link)}};
    ads.items.push_back(std::move(entry));
  }
  JsonValue result = JsonValue::Object();
  result.members = {{"ok", JsonBool(ok)},
                    {"version", JsonString(record.version)},
                    {"forcedVersion", JsonString(record.forcedVersion)},
                    {"cloudLink", JsonString(record.cloudLink)},
                    {"updateLink", JsonString(record.updateLink)},
                    {"updateDigest", JsonString(record.updateDigest)},
                    {"updateLog", JsonString(record.updateLog)},
                    {"onlineAddress", JsonString(record.onlineAddress)},
                    {"feedbackAddress", JsonString(record.feedbackAddress)},
                    {"onlineCount", JsonString(record.onlineCount)},
                    {"files", std::move(files)},
                    {"ads", std::move(ads)}};
  return result;
}

// The plain-text form: one "label: value" line per scalar field in the table's order, the update
// log under its own heading (it may span lines), then one tab-separated line per file and per ad.
void PrintNotice(std::ostream& out, const NoticeRecord& record) {
  // Holds pointers into record, so the table must not outlive it.
  const std::pair<const char*, const std::string*> fields[] = {
      {"版本号", &record.version},           {"强制更新版本", &record.forcedVersion},
      {"网盘", &record.cloudLink},           {"自动", &record.updateLink},
      {"自动MD5", &record.updateDigest},     {"在线接口", &record.onlineAddress},
      {"反馈接口", &record.feedbackAddress}, {"在线人数", &record.onlineCount}};
  for (const auto& [name, value] : fields) out << name << ": " << *value << "\n";
  out << "日志:\n" << record.updateLog << "\n";
  for (const NoticeFile& file : record.files)
    out << "文件: " << file.category << "\t" << file.name << "\t" << file.md5 << "\t" << file.url << "\n";
  for (const NoticeAd& ad : record.ads) out << "广告: " << ad.title << "\t" << ad.link << "\n";
}

// Reads from a note file when one is given, or else fetches through the share link in the tool
// folder's settings. The online count is asked for only after a successful remote read. The record
// is printed even when reading failed, and the failure is reported afterwards.
void ReadNotice(CliContext& context, const std::string& file) {
  RemoteNotice notice;
  bool ok = false;
  if (!file.empty()) {
    // A missing file fails before any parsing, with nothing printed.
    if (!FileExists(file)) return context.Fail("cannot read " + file);
    ok = notice.ReadNote(ReadTextFile(file));
  } else {
    const RemoteSettings settings = ReadRemoteSettings(ToolDir());
    if (settings.shareLink.empty())
      return context.Fail("no notice share link is set (公告分享链接 of QX.INI, section 远程)");
    const NoticeFetch fetch{settings, SteadyClock()};
    ok = ReadRemoteNotice(notice, fetch);
    SessionCookies cookies;
    if (ok) ReadOnlineCount(notice, cookies, fetch);
  }
  const auto record = notice.Snapshot();
  if (context.json)
    context.out << WriteJson(NoticeToJson(ok, *record)) << "\n";
  else
    PrintNotice(context.out, *record);
  if (!ok) context.Fail("the notice could not be read (no sections, or a field of its update section is missing)");
}

// Tries services 0 to kAddressServiceCount-1 in order. It prints only the first non-empty address,
// with its service index, and fails only when every service came back empty.
void FindPublicAddress(CliContext& context) {
  const RemoteSettings settings = ReadRemoteSettings(ToolDir());
  for (int service = 0; service < kAddressServiceCount; ++service) {
    const std::string address = LookUpPublicAddress(service, settings);
    if (address.empty()) continue;
    if (context.json) {
      JsonValue result = JsonValue::Object();
      result.members = {{"address", JsonString(address)}, {"service", JsonNumber(service)}};
      context.out << WriteJson(result) << "\n";
    } else {
      context.out << address << "\t"
                  << "地址服务" << service << "\n";
    }
    return;
  }
  context.Fail("no address service gave an address");
}

}  // namespace

void AddRemoteCommands(CLI::App& app, CliContext& context) {
  auto* notice = app.add_subcommand("notice", "The remote notice");
  // Exactly one subcommand is required, so a bare "notice" is a usage error.
  notice->require_subcommand(1);
  // An empty value means fetch; PathArgument converts the value only when one was given.
  auto file = std::make_shared<std::string>();
  auto* read = notice->add_subcommand("read", "Read the notice (fetched with the online count, or from a file)");
  read->add_option("--file", *file, "A note's plain text to read instead of fetching it");
  read->callback([&context, file] { ReadNotice(context, file->empty() ? std::string() : PathArgument(*file)); });

  app.add_subcommand("public-ip", "This machine's public address from the address services, in order")
      ->callback([&context] { FindPublicAddress(context); });
}

}  // namespace qx::cli
