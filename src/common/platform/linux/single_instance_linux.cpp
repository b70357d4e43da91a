// The instance claim is an flock on a file in the user's runtime folder (atomic, and
// released by the kernel when the process ends in any way); the holder listens on a
// Unix socket next to it for "show" requests from later starts.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "common/platform/single_instance.h"

namespace qx {
namespace {

constexpr char kShowRequest[] = "show";

// A folder only this user can use: $XDG_RUNTIME_DIR, else /tmp/qx-<uid> made private.
std::string DefaultRuntimeFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') return runtime;
  const std::string folder = "/tmp/qx-" + std::to_string(::getuid());
  ::mkdir(folder.c_str(), 0700);
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
      (info.st_mode & 077) != 0)
    return {};
  return folder;
}

// File names from the instance name: a hash, so any name gives a short, safe file name.
std::string ChannelBase(const std::string& folder, const std::string& name) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = folder + "/qx-";
  for (int shift = 60; shift >= 0; shift -= 4) text += kHex[(hash >> shift) & 0xF];
  return text;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

class LinuxSingleInstance : public SingleInstance {
 public:
  explicit LinuxSingleInstance(std::string folder) : folder_(std::move(folder)) {}

  ~LinuxSingleInstance() override {
    if (listener_.joinable()) {
      const char stop = 0;
      (void)!::write(stopPipe_[1], &stop, 1);
      listener_.join();
    }
    for (int fd : {listenFd_, stopPipe_[0], stopPipe_[1]})
      if (fd >= 0) ::close(fd);
    if (listenFd_ >= 0) ::unlink(socketPath_.c_str());
    if (lockFd_ >= 0) ::close(lockFd_);
  }

  bool Claim(const std::string& name) override {
    if (lockFd_ >= 0) return true;
    const std::string folder = Folder();
    if (folder.empty()) return true;  // nowhere to keep a lock: better to run than to refuse
    const std::string base = ChannelBase(folder, name);
    const int fd = ::open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool held = errno == EWOULDBLOCK;
      ::close(fd);
      return !held;
    }
    lockFd_ = fd;
    socketPath_ = base + ".sock";
    Listen();
    return true;
  }

  bool AskHolderToShow(const std::string& name) override {
    const std::string folder = Folder();
    sockaddr_un address;
    if (folder.empty() || !FillAddress(ChannelBase(folder, name) + ".sock", address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    const bool sent = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                      ::send(fd, kShowRequest, sizeof kShowRequest - 1, MSG_NOSIGNAL) ==
                          static_cast<ssize_t>(sizeof kShowRequest - 1);
    ::close(fd);
    return sent;
  }

  // Handlers run under the lock, so one being replaced (at shutdown) is never still running.
  void SetShowHandler(std::function<void()> handler) override {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
    if (pending_ && handler_) {
      pending_ = false;
      handler_();
    }
  }

 private:
  std::string Folder() const { return folder_.empty() ? DefaultRuntimeFolder() : folder_; }

  // Without a channel the claim still holds; later starts then only fail to reach us.
  void Listen() {
    sockaddr_un address;
    if (!FillAddress(socketPath_, address)) return;
    ::unlink(socketPath_.c_str());  // left by a holder that crashed; we hold the lock now
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) return;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 4) != 0 ||
        ::pipe2(stopPipe_, O_CLOEXEC) != 0) {
      ::close(listenFd_);
      listenFd_ = -1;
      return;
    }
    listener_ = std::thread([this] { Serve(); });
  }

  void Serve() {
    for (;;) {
      pollfd fds[2] = {{listenFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (fds[1].revents != 0) return;
      if (fds[0].revents & POLLIN) HandleConnection();
    }
  }

  void HandleConnection() {
    const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    const timeval wait{0, 200'000};  // a silent peer must not stall the listener
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char request[sizeof kShowRequest] = {};
    std::size_t got = 0;
    while (got < sizeof kShowRequest - 1) {
      const ssize_t n = ::recv(client, request + got, sizeof kShowRequest - 1 - got, 0);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    ::close(client);
    if (std::strcmp(request, kShowRequest) != 0) return;
    std::lock_guard lock(mutex_);
    if (handler_)
      handler_();
    else
      pending_ = true;  // delivered when a handler is set
  }

  std::string folder_;
  std::string socketPath_;
  int lockFd_ = -1;
  int listenFd_ = -1;
  int stopPipe_[2] = {-1, -1};
  std::thread listener_;
  std::mutex mutex_;
  std::function<void()> handler_;
  bool pending_ = false;
};

}  // namespace

std::unique_ptr<SingleInstance> MakeSingleInstance(const std::string& runtimeFolder) {
  return std::make_unique<LinuxSingleInstance>(runtimeFolder);
}

}  // namespace qx
