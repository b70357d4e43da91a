/*
 * Starts and stops a system nginx for tests. It also provides helpers that pick free loopback
 * ports, run command-line tools and make a short-lived certificate authority with openssl.
 * NginxServer writes an nginx.conf that keeps pid, logs and temporary paths in its folder and
 * serves folder/www on one plain port, plus a TLS and HTTP/2 port when given certificates. Start
 * spawns nginx in its own process group, then polls until every port accepts or the process exits.
 * The constructor retries Start up to three times, because a chosen port can be taken before nginx
 * binds it. Stop sends SIGTERM, then after five seconds SIGKILL to the whole group.
 */
#include "http/nginx_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace qx::test {
namespace {

// This deadline applies to each start attempt separately.
constexpr auto kStartWait = std::chrono::seconds(10);
constexpr auto kStopWait = std::chrono::seconds(5);

}  // namespace

// The kernel's choice of a free port.
int UnusedPort() {
  // Binds port 0, reads back the kernel's pick and closes the socket, so the port is only known
  // free at that moment. Returns 0 when any step fails.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  if (fd >= 0) ::close(fd);
  return port;
}

namespace {

bool Accepts(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool connected = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) ::close(fd);
  return connected;
}

// Starts a program with an argument vector, its output discarded, in a process group of
// its own (so a server that will not stop is ended with its workers) and asked to end when
// the test program ends, however that happens.
pid_t Spawn(const std::vector<std::string>& args) {
  // argv points into the strings of args, which stay alive in the caller through the fork. The
  // child runs in its own copy of that memory.
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // Taken before fork so the child can compare it with getppid after prctl.
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  // The parent gets the child pid, or -1 when fork failed; everything below runs only in the
  // child.
  if (pid != 0) return pid;
  ::setpgid(0, 0);
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  // If the parent died between fork and prctl, the death signal will never come, so the child
  // exits instead of running on.
  if (::getppid() != parent) ::_exit(127);
  // stdin, stdout and stderr all point at /dev/null. If execvp fails, the child exits with 127,
  // which RunTool returns as the status.
  const int null = ::open("/dev/null", O_RDWR);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(null, fd);
  ::execvp(argv[0], argv.data());
  ::_exit(127);
}

// Tries the usual sbin locations first, since they are often not on a normal user's PATH;
// otherwise execvp searches PATH for nginx.
std::string NginxProgram() {
  for (const char* candidate : {"/usr/sbin/nginx", "/usr/local/sbin/nginx"})
    if (::access(candidate, X_OK) == 0) return candidate;
  return "nginx";
}

// nginx switches its workers to another user only when it starts as root: then they run
// as the test's own user, who owns the folder.
std::string UserLine() {
  // Empty unless running as root. The directive names the effective user and group, so the workers
  // can use the folder.
  if (::geteuid() != 0) return {};
  const passwd* user = ::getpwuid(::geteuid());
  const group* group = ::getgrgid(::getegid());
  if (!user || !group) return {};
  return "user " + std::string(user->pw_name) + " " + std::string(group->gr_name) + ";\n";
}

// Keeps at most the last 2000 bytes so a problem message stays short; a file that cannot be read
// gives empty text.
std::string Tail(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

}  // namespace

// A failed fork, a failed waitpid or death by a signal all give -1; otherwise the exit code is
// returned, 127 when exec failed.
int RunTool(const std::vector<std::string>& args) {
  const pid_t pid = Spawn(args);
  if (pid <= 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TestCertificates MakeTestCertificates(const std::string& folder) {
  TestCertificates files{folder + "/ca.pem", folder + "/server.pem", folder + "/server.key"};
  const std::string caKey = folder + "/ca.key", request = folder + "/server.csr", extensions = folder + "/server.ext";
  std::ofstream(extensions) << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n";
  const std::vector<std::string> ec = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
  std::vector<std::string> makeCa = {"openssl", "req", "-x509"};
  makeCa.insert(makeCa.end(), ec.begin(), ec.end());
  makeCa.insert(makeCa.end(),
                {"-keyout", caKey, "-out", files.caFile, "-days", "2", "-subj", "/CN=QX test CA", "-addext",
                 "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
  std::vector<std::string> makeRequest = {"openssl", "req"};
  makeRequest.insert(makeRequest.end(), ec.begin(), ec.end());
  makeRequest.insert(makeRequest.end(), {"-keyout", files.keyFile, "-out", request, "-subj", "/CN=127.0.0.1"});
  const std::vector<std::string> sign = {"openssl",    "x509",
                                         "-req",       "-in",
                                         request,      "-CA",
                                         files.caFile, "-CAkey",
                                         caKey,        "-CAcreateserial",
                                         "-out",       files.certificateFile,
                                         "-days",      "2",
                                         "-extfile",   extensions};
  files.made = RunTool(makeCa) == 0 && RunTool(makeRequest) == 0 && RunTool(sign) == 0;
  return files;
}

// Each failed Start leaves pid_ at -1, and each attempt picks fresh ports. Running tells the
// caller whether any attempt succeeded.
NginxServer::NginxServer(const std::string& folder, std::string_view locations, const TestCertificates* certificates)
    : folder_(folder) {
  std::filesystem::create_directories(Root());
  for (int attempt = 0; attempt < 3 && !Start(locations, certificates); ++attempt) {
  }
}

NginxServer::~NginxServer() { Stop(); }

std::string NginxServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::string NginxServer::TlsUrl(std::string_view path) const {
  return "https://127.0.0.1:" + std::to_string(tlsPort_) + std::string(path);
}

// daemon off keeps nginx in the foreground, so the spawned pid is the master itself. The pid file,
// error log and every temporary path point into the folder, and locations is inserted verbatim
// into the plain server block.
bool NginxServer::Start(std::string_view locations, const TestCertificates* certificates) {
  port_ = UnusedPort();
  tlsPort_ = certificates ? UnusedPort() : 0;
  const std::string& f = folder_;
  std::ostringstream conf;
  conf << "daemon off;\nmaster_process on;\nworker_processes 1;\n"
       << UserLine() << "pid " << f << "/nginx.pid;\nerror_log " << f
       << "/error.log warn;\nevents { worker_connections 128; }\nhttp {\n"
       << "  access_log off;\n  client_body_temp_path " << f << "/body;\n  proxy_temp_path " << f
       << "/proxy;\n  fastcgi_temp_path " << f << "/fastcgi;\n  uwsgi_temp_path " << f << "/uwsgi;\n  scgi_temp_path "
       << f << "/scgi;\n  default_type application/octet-stream;\n  types { text/html html; }\n"
       << "  server {\n    listen 127.0.0.1:" << port_ << ";\n    root " << Root() << ";\n"
       << locations << "\n  }\n";
  if (certificates)
    conf << "  server {\n    listen 127.0.0.1:" << tlsPort_ << " ssl http2;\n    ssl_certificate "
         << certificates->certificateFile << ";\n    ssl_certificate_key " << certificates->keyFile << ";\n    root "
         << Root() << ";\n  }\n";
  conf << "}\n";
  std::ofstream(f + "/nginx.conf") << conf.str();

  // -p sets the prefix and -e the early error log, so even messages before the config is read land
  // in the folder.
  pid_ = Spawn({NginxProgram(), "-p", f, "-c", f + "/nginx.conf", "-e", f + "/error.log"});
  if (pid_ <= 0) {
    problem_ = "nginx could not be started";
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + kStartWait;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // Reaping the exited child here keeps it from lingering as a zombie.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {  // it ended: most likely a port taken meanwhile
      pid_ = -1;
      problem_ = Tail(f + "/error.log");
      return false;
    }
    // Ready only when every configured port accepts; this is re-checked every 20 ms until the
    // deadline.
    if (Accepts(port_) && (!certificates || Accepts(tlsPort_))) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  problem_ = "nginx did not start listening: " + Tail(f + "/error.log");
  // A process that never listened is ended before the next attempt, so none is left running.
  Stop();
  return false;
}

// Returns at once when no process is recorded, so Stop after a failed start or a second Stop does
// nothing.
void NginxServer::Stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);  // fast shutdown: open connections are closed
  const auto deadline = std::chrono::steady_clock::now() + kStopWait;
  int status = 0;
  // WNOHANG makes waitpid return 0 while the child runs; the pid, or -1 once the child is already
  // reaped, ends the wait.
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    // The negative pid sends SIGKILL to the whole group that Spawn created, so workers die with
    // the master; the blocking waitpid then reaps it.
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(-pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid_ = -1;
}

}  // namespace qx::test
