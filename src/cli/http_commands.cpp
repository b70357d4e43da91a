// qx http get, qx download: a request as the tool makes it (HttpRequest, or HttpObjectRequest
// with --object), and a file fetched by the ranged downloader.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <ostream>

#include "cli/cli.h"
#include "common/http/body_charset.h"
#include "common/http/http_headers.h"
#include "common/http/http_object_request.h"
#include "common/http/http_request.h"
#include "common/http/ranged_downloader.h"
#include "common/json/json_value.h"
#include "common/json/json_writer.h"
#include "common/platform/interrupt_stop.h"
#include "common/platform/own_program.h"
#include "common/text/gbk.h"

namespace qx::cli {
namespace {

// Filled by the CLI11 options in AddHttpCommands. Method and timeout stay 0 unless given and are
// handed to the request facilities unchanged; the same holds for the empty strings.
struct GetArgs {
  std::string url, cookies, data, proxy, caFile;
  std::vector<std::string> headers;
  int method = 0;
  int timeout = 0;
  bool noRedirect = false;
  bool object = false;
};

// The defaults of 10 workers and 1024 KiB blocks are what the --workers and --block help texts
// announce, since CLI11 leaves a field unchanged when its option is absent.
struct DownloadArgs {
  std::string url, file, md5, caFile;
  int workers = 10;
  int blockKiB = 1024;
};

// Builds a JSON number. It is used for the integer status and the file size, so a size above 2^53
// bytes would lose precision in the double.
JsonValue Number(double value) {
  JsonValue number;
  number.kind = JsonValue::Kind::kNumber;
  number.number = value;
  return number;
}

// Writes one JSON object on one line, with the members in a fixed order. Status comes in as a
// ready JsonValue because the object facility reports an integer status while the plain request
// reports status text.
void PrintResult(CliContext& context, JsonValue status, const std::string& headers, const std::string& location,
                 const std::string& cookies, const std::string& body) {
  JsonValue result = JsonValue::Object();
  result.members = {{"status", std::move(status)},
                    {"headers", JsonValue::String(headers)},
                    {"location", JsonValue::String(location)},
                    {"cookies", JsonValue::String(cookies)},
                    {"body", JsonValue::String(body)}};
  context.out << WriteJson(result) << "\n";
}

// The options both request facilities share, from the command's arguments.
template <typename Options>
Options OptionsOf(const GetArgs& args) {
  Options options;
  options.url = args.url;
  options.method = args.method;
  options.bodyText = args.data;
  options.cookies = args.cookies;
  // Joins the header lines with CRLF between them and none after. For example {"A: 1", "B: 2"}
  // becomes "A: 1\r\nB: 2", and no --header leaves it empty.
  for (const std::string& header : args.headers)
    options.extraHeaders += (options.extraHeaders.empty() ? "" : "\r\n") + header;
  options.noRedirect = args.noRedirect;
  options.proxy = args.proxy;
  options.timeoutSeconds = args.timeout;
  options.caFile = args.caFile;
  return options;
}

void RunGet(CliContext& context, const GetArgs& args) {
  if (args.object) {
    const auto options = OptionsOf<HttpObjectOptions>(args);
    const HttpObjectResponse response = HttpObjectRequest(options);
    // Only 0 and codes of 700 and above count as failure here. A 404, for example, is not reported
    // as an error, and its body is printed like any other.
    if (response.status == 0 || response.status >= 700)
      return context.Fail("request failed (" + std::to_string(response.status) + "): " + response.error);
    // In JSON mode the body bytes are decoded by their declared charset; the raw path below writes
    // them undecoded.
    if (context.json)
      return PrintResult(context, Number(response.status), response.headers, HeaderValue(response.headers, "Location"),
                         response.returnedCookies, DecodeHtmlBody(response.body));
    // Flushes the text stream first so anything already buffered there appears before the raw
    // bytes. The raw bytes go to rawOut when the context has one, otherwise to out.
    context.out.flush();
    (context.rawOut ? *context.rawOut : context.out) << response.body;
    return;
  }
  const auto options = OptionsOf<HttpRequestOptions>(args);
  const HttpResponse response = HttpRequest(options);
  // The failure message is the status text, followed by the error in parentheses only when that
  // error is non-empty.
  if (response.failed)
    return context.Fail(response.status + (response.error.empty() ? "" : " (" + response.error + ")"));
  if (context.json)
    return PrintResult(context, JsonValue::String(response.status), response.headers, response.location,
                       response.returnedCookies, response.text);
  context.out << response.text;
}

// A one-line bar on the terminal, redrawn when the percentage changes.
class ProgressBar {
 public:
  explicit ProgressBar(std::ostream& err) : err_(err) {}
  void Show(std::int64_t total, std::int64_t written) {
    // A total of 0 or less shows as 100%. For example, 512 MiB written of 1024 gives 50, and
    // filled is then 50 * 40 / 100 = 20 marks.
    const int percent = total > 0 ? static_cast<int>(written * 100 / total) : 100;
    // Redraws only when the whole percentage changes, so many callbacks within one percent cost
    // nothing. shown_ starts at -1, which makes the first call always draw.
    if (percent == shown_) return;
    shown_ = percent;
    constexpr int kWidth = 40;
    const int filled = percent * kWidth / 100;
    char line[160];
    // The leading carriage return moves back to the start of the line, so each draw overwrites the
    // one before.
    std::snprintf(line, sizeof line, "\r[%s%s] %3d%%  %.1f / %.1f MiB", std::string(filled, '#').c_str(),
                  std::string(kWidth - filled, '.').c_str(), percent, written / 1048576.0, total / 1048576.0);
    err_ << line << std::flush;
  }
  void End() {
    // Ends the bar's line only if something was drawn, so later output starts on a fresh line.
    if (shown_ >= 0) err_ << "\n";
  }

 private:
  std::ostream& err_;
  int shown_ = -1;
};

void RunDownload(CliContext& context, const DownloadArgs& args) {
  RangedDownloader downloader;
  downloader.SetCaFile(args.caFile);
  StopToken stop;
  downloader.SetStopToken(&stop);
  // The bar is used only for an interactive run whose standard error is a terminal and which does
  // not produce JSON.
  const bool terminal = context.interactive && StandardErrorIsTerminal() && !context.json;
  // The bar is built even when unused so End can be called unconditionally. Without the callback,
  // shown_ stays -1 and End prints nothing.
  ProgressBar bar(context.err);
  if (terminal)
    downloader.SetProgressCallback(
        [&bar](std::int64_t total, std::int64_t written, const std::string&) { bar.Show(total, written); });
  bool done = false;
  {
    InterruptStop interrupt(stop);
    done = downloader.Open(args.url) && downloader.Download(args.file, args.workers, args.blockKiB, args.md5);
  }
  bar.End();
  // Either failed step is reported through ErrorText.
  if (!done) return context.Fail(downloader.ErrorText());
  if (context.json) {
    JsonValue result = JsonValue::Object();
    result.members = {{"file", JsonValue::String(args.file)},
                      {"size", Number(static_cast<double>(downloader.TotalSize()))},
                      {"name", JsonValue::String(downloader.FileName())}};
    context.out << WriteJson(result) << "\n";
  } else {
    // The plain output reads, for example, "out.bin  1048576 bytes".
    context.out << args.file << "  " << downloader.TotalSize() << " bytes\n";
  }
}

}  // namespace

void AddHttpCommands(CLI::App& app, CliContext& context) {
  auto* http = app.add_subcommand("http", "HTTP requests as the tool makes them");
  // Exactly one of http's subcommands must be given.
  http->require_subcommand(1);
  // The arguments live in a shared_ptr captured by the callback, so they outlive this function
  // until parsing runs the callback.
  auto get = std::make_shared<GetArgs>();
  auto* getCommand = http->add_subcommand("get", "Print the body of URL (decoded by its declared charset)");
  getCommand->add_option("URL", get->url)->required();
  getCommand->add_option("--method", get->method,
                         "Method code: 0 GET, 1 POST, 2 HEAD, 3 PUT, 4 OPTIONS, 5 DELETE, "
                         "6 TRACE, 7 CONNECT, 8 PATCH; others GET");
  getCommand->add_option("--header", get->headers, "A header line \"Name: value\" (repeatable)");
  getCommand->add_option("--cookie", get->cookies, "Cookies to send: a=1; b=2");
  getCommand->add_option("--data", get->data, "Request body (sent as GBK)");
  getCommand->add_flag("--no-redirect", get->noRedirect, "Do not follow redirects");
  getCommand->add_option("--timeout", get->timeout,
                         "Connect and no-progress time-out in seconds (default 30, 15 with --object)");
  getCommand->add_option("--proxy", get->proxy, "Proxy as HOST:PORT");
  getCommand->add_option("--cacert", get->caFile, "Trust these certificate authorities instead of the system's");
  getCommand->add_flag("--object", get->object, "Use the request-object facility: body as bytes, integer status");
  getCommand->callback([&context, get] { RunGet(context, *get); });

  auto download = std::make_shared<DownloadArgs>();
  // Download is registered on the top-level app, not under http.
  auto* downloadCommand = app.add_subcommand("download", "Fetch URL into FILE in ranged blocks by several workers");
  downloadCommand->add_option("URL", download->url)->required();
  downloadCommand->add_option("FILE", download->file)->required();
  downloadCommand->add_option("--workers", download->workers, "Parallel workers (default 10)");
  downloadCommand->add_option("--block", download->blockKiB, "Block size in KiB (default 1024)");
  downloadCommand->add_option("--md5", download->md5, "Expected MD5 digest: FILE is replaced only when it matches");
  downloadCommand->add_option("--cacert", download->caFile,
                              "Trust these certificate authorities instead of the system's");
  downloadCommand->callback([&context, download] { RunDownload(context, *download); });
}

}  // namespace qx::cli
