#pragma once
// nginx from the system, started by a test on free loopback ports with a configuration
// the test writes into its own folder: in the foreground, logs, pid and temporary files
// in that folder, as the test's user. Stopped and waited for by the destructor.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace qx::test {

// A loopback port nobody listens on now.
int UnusedPort();

// Runs a program with an argument vector (no shell), output discarded; its exit status,
// -1 when it could not run.
int RunTool(const std::vector<std::string>& args);

// A certificate authority and a certificate for 127.0.0.1 signed by it, made in folder
// with the openssl command.
struct TestCertificates {
  std::string caFile, certificateFile, keyFile;
  bool made = false;
};
TestCertificates MakeTestCertificates(const std::string& folder);

class NginxServer {
 public:
  // Serves folder/www. locations is the text of the plain server block (location blocks
  // and directives); with certificates a second server block on its own port serves the
  // same files over TLS and HTTP/2.
  NginxServer(const std::string& folder, std::string_view locations, const TestCertificates* certificates = nullptr);
  ~NginxServer();
  NginxServer(const NginxServer&) = delete;
  NginxServer& operator=(const NginxServer&) = delete;

  bool Running() const { return pid_ > 0; }
  // What went wrong when it is not running (the end of its error log).
  const std::string& Problem() const { return problem_; }
  std::string Url(std::string_view path) const;
  std::string TlsUrl(std::string_view path) const;
  std::string Root() const { return folder_ + "/www"; }

 private:
  bool Start(std::string_view locations, const TestCertificates* certificates);
  void Stop();

  std::string folder_, problem_;
  int port_ = 0, tlsPort_ = 0;
  pid_t pid_ = -1;
};

}  // namespace qx::test
