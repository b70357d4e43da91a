/*
 * Queries and controls X11 top-level windows through libxcb. The first call opens one connection
 * through call_once. If that fails, every method returns empty, false or 0 from then on. The
 * Connection holds the root window, the atoms interned once at connect, and a mutex that lets one
 * request-and-reply exchange run at a time. Window lists come from the manager's EWMH lists,
 * titles from _NET_WM_NAME or WM_NAME, and text is handed out as GBK. Show, hide, close and ping
 * are sent as X events, and each action ends with a round trip so the server has processed it
 * before the method returns.
 */
#include "common/platform/linux/xcb_window_system.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "common/platform/linux/xcb_api.h"
#include "common/text/gbk.h"

namespace qx::linux_platform {
namespace {

// Class names are cut to this many characters, not bytes.
constexpr std::size_t kClassNameLimit = 259;
// How long IsResponsive waits for a ping answer, in milliseconds.
constexpr int kPingTimeoutMs = 128;

// libxcb replies are malloc'ed and must be released with free; Reply ties that to scope.
template <typename T>
struct FreeDeleter {
  void operator()(T* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter<T>>;

// Each byte of 0x80 or above becomes two UTF-8 bytes: 0xE9 gives C3 A9.
std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Counts characters by lead bytes, skipping continuation bytes (10xxxxxx). For example, "héllo"
// with count 2 gives "hé", which is three bytes.
std::string FirstCharacters(const std::string& utf8, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; i < utf8.size() && n < count; ++n) {
    ++i;
    while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
  }
  return utf8.substr(0, i);
}

// Only called once a connection is open, which needs the library loaded.
const XcbApi& Xcb() { return *LoadXcb(); }

}  // namespace

struct XcbWindowSystem::Connection {
  xcb_connection_t* link = nullptr;
  xcb_window_t root = 0;
  std::mutex lock;  // one request/answer exchange at a time (the ping reads events)
  // Filled once in Connect; an atom whose lookup failed holds XCB_ATOM_NONE.
  xcb_atom_t clientListStacking = 0, clientList = 0, wmName = 0, utf8 = 0, wmPid = 0, protocols = 0, deleteWindow = 0,
             activeWindow = 0, closeWindow = 0, ping = 0;
  // Raised for each ping, so an answer to an earlier ping cannot be mistaken for the current one.
  std::uint32_t pingStamp = 0;

  ~Connection() {
    if (link) Xcb().disconnect(link);
  }

  xcb_atom_t Atom(const char* name) {
    const auto cookie = Xcb().intern_atom(link, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    Reply<xcb_intern_atom_reply_t> reply(Xcb().intern_atom_reply(link, cookie, nullptr));
    // only_if_exists is 0, so the server creates the atom when it is missing; a failed reply gives
    // XCB_ATOM_NONE.
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  // The property's bytes; empty when it is missing or the window is gone.
  std::string Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    // The length is counted in 4-byte units, so up to 4 MiB is read. The delete flag is 0, so the
    // property is left in place.
    const auto cookie = Xcb().get_property(link, 0, window, property, type, 0, 1 << 20);
    Reply<xcb_get_property_reply_t> reply(Xcb().get_property_reply(link, cookie, nullptr));
    // A null reply (the window is gone) and a NONE type (no such property) both give an empty
    // string.
    if (!reply || reply->type == XCB_ATOM_NONE) return {};
    const int length = Xcb().get_property_value_length(reply.get());
    return std::string(static_cast<const char*>(Xcb().get_property_value(reply.get())),
                       static_cast<std::size_t>(std::max(length, 0)));
  }

  std::vector<std::uint32_t> Words(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    const std::string bytes = Property(window, property, type);
    // A trailing partial word is dropped. memcpy avoids reading unaligned 32-bit values from the
    // string.
    std::vector<std::uint32_t> words(bytes.size() / 4);
    if (!words.empty()) std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
  }

  bool HasProtocol(xcb_window_t window, xcb_atom_t protocol) {
    const auto list = Words(window, protocols, XCB_ATOM_ATOM);
    return std::find(list.begin(), list.end(), protocol) != list.end();
  }

  std::string Title(xcb_window_t window) {
    std::string title = Property(window, wmName, utf8);
    if (title.empty()) {
      title = Property(window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY);
      if (!IsValidUtf8(title)) title = Latin1ToUtf8(title);
    }
    return title;
  }

  // The managed top-level windows, top of the stack first: the manager's stacking list,
  // else its client list, else (no manager) the root's children that carry a class.
  std::vector<xcb_window_t> TopLevel() {
    // The stacking list is preferred because it carries stacking order; the client list is the
    // fallback.
    std::vector<std::uint32_t> list = Words(root, clientListStacking, XCB_ATOM_WINDOW);
    if (list.empty()) list = Words(root, clientList, XCB_ATOM_WINDOW);
    if (list.empty()) {
      // Used only when no manager publishes a list; a child counts as a top-level window only if
      // it has WM_CLASS.
      Reply<xcb_query_tree_reply_t> tree(Xcb().query_tree_reply(link, Xcb().query_tree(link, root), nullptr));
      if (!tree) return {};
      const xcb_window_t* children = Xcb().query_tree_children(tree.get());
      for (int i = 0; i < Xcb().query_tree_children_length(tree.get()); ++i)
        if (!Property(children[i], XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).empty()) list.push_back(children[i]);
    }
    std::reverse(list.begin(), list.end());  // both lists run bottom to top
    return list;
  }

  void SendClientMessage(xcb_window_t destination, xcb_window_t window, xcb_atom_t type,
                         std::array<std::uint32_t, 5> data, std::uint32_t mask) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    // Format 32 makes data32 the five words the receiver reads.
    event.format = 32;
    event.window = window;
    event.type = type;
    std::copy(data.begin(), data.end(), event.data.data32);
    // propagate is 0, so the event goes to clients that selected mask on destination; mask 0 means
    // the window's owner.
    Xcb().send_event(link, 0, destination, mask, reinterpret_cast<const char*>(&event));
  }

  // A round trip: the server has done every request sent before.
  void Sync() {
    // get_input_focus is used only for its round trip; the reply is freed at once.
    Reply<xcb_get_input_focus_reply_t> sync(Xcb().get_input_focus_reply(link, Xcb().get_input_focus(link), nullptr));
  }

  // A round trip, then every event that came meanwhile is dropped.
  void DiscardEvents() {
    Sync();
    // Each queued event is freed as the loop takes it, until poll_for_event returns null.
    while (Reply<xcb_generic_event_t> event{Xcb().poll_for_event(link)}) {
    }
  }

  // Waits for the window's answer to a ping, which arrives as a message to the root.
  bool AwaitPong(xcb_window_t window, std::uint32_t stamp) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPingTimeoutMs);
    for (;;) {
      while (Reply<xcb_generic_event_t> event{Xcb().poll_for_event(link)}) {
        // 0x7F clears the high bit that marks events sent with SendEvent, which the ping answer
        // is.
        if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) continue;
        const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
        // The atom, stamp and window must all match, so stray client messages and late pongs are
        // skipped.
        if (message->type == protocols && message->data.data32[0] == ping && message->data.data32[1] == stamp &&
            message->data.data32[2] == window)
          return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                              std::chrono::steady_clock::now());
      // Gives up at the deadline or when the connection has failed; otherwise waits on the socket
      // for the remaining time, then drains events again.
      if (left.count() <= 0 || Xcb().connection_has_error(link)) return false;
      pollfd entry{Xcb().get_file_descriptor(link), POLLIN, 0};
      ::poll(&entry, 1, static_cast<int>(left.count()));
    }
  }
};

XcbWindowSystem::XcbWindowSystem(std::string displayName) : displayName_(std::move(displayName)) {}
XcbWindowSystem::~XcbWindowSystem() = default;

XcbWindowSystem::Connection* XcbWindowSystem::Open() {
  // Connect runs once per object. A failed attempt is not retried, and connection_ stays null.
  std::call_once(opened_, [this] { Connect(); });
  return connection_.get();
}

void XcbWindowSystem::Connect() {
  const char* fromEnvironment = std::getenv("DISPLAY");
  // An explicit display name wins; DISPLAY is used only when the name is empty.
  const std::string name = displayName_.empty() && fromEnvironment ? fromEnvironment : displayName_;
  if (name.empty() || !LoadXcb()) return;
  auto connection = std::make_unique<Connection>();
  connection->link = Xcb().connect(name.c_str(), nullptr);
  // Returning drops the unique_ptr, whose destructor disconnects the failed link.
  if (Xcb().connection_has_error(connection->link)) return;
  const xcb_screen_t* screen = Xcb().setup_roots_iterator(Xcb().get_setup(connection->link)).data;
  if (!screen) return;
  Connection& c = *connection;
  c.root = screen->root;
  c.clientListStacking = c.Atom("_NET_CLIENT_LIST_STACKING");
  c.clientList = c.Atom("_NET_CLIENT_LIST");
  c.wmName = c.Atom("_NET_WM_NAME");
  c.utf8 = c.Atom("UTF8_STRING");
  c.wmPid = c.Atom("_NET_WM_PID");
  c.protocols = c.Atom("WM_PROTOCOLS");
  c.deleteWindow = c.Atom("WM_DELETE_WINDOW");
  c.activeWindow = c.Atom("_NET_ACTIVE_WINDOW");
  c.closeWindow = c.Atom("_NET_CLOSE_WINDOW");
  c.ping = c.Atom("_NET_WM_PING");
  // Published only after full setup, so Open returns null after any earlier return.
  connection_ = std::move(connection);
}

bool XcbWindowSystem::Connected() { return Open() != nullptr; }

std::vector<WindowRecord> XcbWindowSystem::EnumTopWindows() {
  std::vector<WindowRecord> records;
  Connection* c = Open();
  if (!c) return records;
  std::lock_guard lock(c->lock);
  for (xcb_window_t window : c->TopLevel()) {
    WindowRecord record;
    record.handle = window;
    const std::vector<std::uint32_t> pid = c->Words(window, c->wmPid, XCB_ATOM_CARDINAL);
    // Windows without _NET_WM_PID get process id 0.
    record.processId = pid.empty() ? 0 : pid[0];
    record.title = c->Title(window);
    const std::string classes = c->Property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
    // WM_CLASS holds instance then class: "xterm\0XTerm\0" gives "XTerm". With no zero byte the
    // whole value is taken, and the second cut drops anything after the class.
    const std::size_t zero = classes.find('\0');  // "instance\0Class\0"
    std::string className = zero == std::string::npos ? classes : classes.substr(zero + 1);
    className = className.substr(0, className.find('\0'));
    record.className = FirstCharacters(IsValidUtf8(className) ? className : Latin1ToUtf8(className),
                                       kClassNameLimit);
    records.push_back(std::move(record));
  }
  return records;
}

bool XcbWindowSystem::IsWindowAlive(WindowHandle window) {
  Connection* c = Open();
  // Window 0 is rejected without asking the server.
  if (!c || window == 0) return false;
  std::lock_guard lock(c->lock);
  const auto cookie = Xcb().get_window_attributes(c->link, window);
  Reply<xcb_get_window_attributes_reply_t> reply(Xcb().get_window_attributes_reply(c->link, cookie, nullptr));
  // The reply is null when the server answered with an error, which is how a destroyed window
  // shows.
  return reply != nullptr;
}

bool XcbWindowSystem::IsWindowVisible(WindowHandle window) {
  Connection* c = Open();
  if (!c || window == 0) return false;
  std::lock_guard lock(c->lock);
  const auto cookie = Xcb().get_window_attributes(c->link, window);
  Reply<xcb_get_window_attributes_reply_t> reply(Xcb().get_window_attributes_reply(c->link, cookie, nullptr));
  // Viewable means the window and all its ancestors are mapped, not only the window itself.
  return reply != nullptr && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

WindowHandle XcbWindowSystem::ParentOf(WindowHandle window) {
  Connection* c = Open();
  if (!c) return 0;
  std::lock_guard lock(c->lock);
  const std::vector<std::uint32_t> owner = c->Words(window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
  // The owner is the first word of WM_TRANSIENT_FOR; 0 when there is none.
  return owner.empty() ? 0 : owner[0];
}

// The GBK byte length of the title, the same bytes ReadTextGbk returns.
std::size_t XcbWindowSystem::TextLength(WindowHandle window) { return ReadTextGbk(window, SIZE_MAX).size(); }

std::string XcbWindowSystem::ReadTextGbk(WindowHandle window, std::size_t maxBytes) {
  Connection* c = Open();
  if (!c) return {};
  std::lock_guard lock(c->lock);
  return Utf8ToGbk(c->Title(window)).substr(0, maxBytes);
}

bool XcbWindowSystem::IsResponsive(WindowHandle window) {
  // IsWindowAlive takes and releases the lock itself. Once it returns true, Open is known to be
  // non-null.
  if (!IsWindowAlive(window)) return false;
  Connection* c = Open();
  std::lock_guard lock(c->lock);
  // Windows that do not list _NET_WM_PING cannot be asked, and are counted as responsive.
  if (!c->HasProtocol(window, c->ping)) return true;
  const std::uint32_t stamp = ++c->pingStamp;
  // Answers come to the root window: listen there only while waiting for this one.
  std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  Xcb().change_window_attributes(c->link, c->root, XCB_CW_EVENT_MASK, &mask);
  // Sent to the window itself with an empty mask, so only its owner receives the ping.
  c->SendClientMessage(window, window, c->protocols, {c->ping, stamp, window, 0, 0}, XCB_EVENT_MASK_NO_EVENT);
  Xcb().flush(c->link);
  const bool answered = c->AwaitPong(window, stamp);
  // The root's event mask is cleared and queued events dropped, so no leftover events reach the
  // next exchange.
  mask = XCB_EVENT_MASK_NO_EVENT;
  Xcb().change_window_attributes(c->link, c->root, XCB_CW_EVENT_MASK, &mask);
  c->DiscardEvents();
  return answered;
}

bool XcbWindowSystem::ShowWindow(WindowHandle window, bool visible) {
  if (!IsWindowAlive(window)) return false;
  Connection* c = Open();
  std::lock_guard lock(c->lock);
  // EWMH requests to the root go out with both substructure masks so the window manager receives
  // them.
  const std::uint32_t toManager = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
  if (visible) {
    Xcb().map_window(c->link, window);
    // _NET_ACTIVE_WINDOW with source indication 2 asks the manager to raise and focus the window
    // that was just mapped.
    c->SendClientMessage(c->root, window, c->activeWindow, {2, XCB_CURRENT_TIME, 0, 0, 0}, toManager);
  } else {
    Xcb().unmap_window(c->link, window);
    // The synthetic unmap tells the manager the window is withdrawn (ICCCM 4.1.4).
    xcb_unmap_notify_event_t event{};
    event.response_type = XCB_UNMAP_NOTIFY;
    event.event = c->root;
    event.window = window;
    // The synthetic UnmapNotify goes to the root, where the manager listens.
    Xcb().send_event(c->link, 0, c->root, toManager, reinterpret_cast<const char*>(&event));
  }
  // The round trip makes sure the server has handled the requests before true is returned.
  c->Sync();
  return true;
}

bool XcbWindowSystem::PostClose(WindowHandle window) {
  if (!IsWindowAlive(window)) return false;
  Connection* c = Open();
  std::lock_guard lock(c->lock);
  // WM_DELETE_WINDOW is used when the window supports it. Otherwise the manager is asked to close
  // it through _NET_CLOSE_WINDOW, with source indication 2.
  if (c->HasProtocol(window, c->deleteWindow)) {
    c->SendClientMessage(window, window, c->protocols, {c->deleteWindow, XCB_CURRENT_TIME, 0, 0, 0},
                         XCB_EVENT_MASK_NO_EVENT);
  } else {
    c->SendClientMessage(c->root, window, c->closeWindow, {XCB_CURRENT_TIME, 2, 0, 0, 0},
                         XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
  }
  c->Sync();
  return true;
}

}  // namespace qx::linux_platform
