// first_frame <program> [arguments...]: starts the program and reports how long it took
// to put its first frame on the X server, and how much memory it holds a second later.
// Prints "<milliseconds> <resident KiB>" and ends the program.
//
// "First frame" is the first drawing into a top-level window that carries the program's
// process id (_NET_WM_PID), as the X server's Damage extension reports it: the moment
// the pixels arrive, whatever toolkit or painting path sent them. The window manager's
// own frames are not counted. The same yardstick serves every program measured.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  const auto cookie =
      xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The process id a window was created by, or 0 when it does not say.
pid_t windowPid(xcb_connection_t* c, xcb_window_t window, xcb_atom_t netWmPid) {
  const auto cookie = xcb_get_property(c, 0, window, netWmPid, XCB_ATOM_CARDINAL, 0, 1);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(c, cookie, nullptr), &std::free);
  if (!reply || xcb_get_property_value_length(reply.get()) != 4) return 0;
  return static_cast<pid_t>(
      *static_cast<std::uint32_t*>(xcb_get_property_value(reply.get())));
}

long residentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: first_frame <program> [arguments...]\n");
    return 2;
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "first_frame: no X server\n");
    return 2;
  }
  const auto damageVersion = xcb_damage_query_version(c, 1, 1);
  std::free(xcb_damage_query_version_reply(c, damageVersion, nullptr));
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t netWmPid = atom(c, "_NET_WM_PID");
  // Every window created on the root from now on is reported.
  const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &events);
  xcb_flush(c);
  const std::uint8_t damageNotify =
      xcb_get_extension_data(c, &xcb_damage_id)->first_event + XCB_DAMAGE_NOTIFY;

  const Clock::time_point launch = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }

  double milliseconds = -1;
  const Clock::time_point giveUp = launch + std::chrono::seconds(30);
  while (milliseconds < 0 && Clock::now() < giveUp) {
    std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
        xcb_poll_for_event(c), &std::free);
    if (!event) {
      if (xcb_connection_has_error(c) || waitpid(child, nullptr, WNOHANG) == child) break;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      continue;
    }
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_CREATE_NOTIFY) {
      // Watch it; windows that cannot be drawn into (input only) just answer an error.
      const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
      xcb_damage_create(c, xcb_generate_id(c), created->window,
                        XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
      xcb_flush(c);
    } else if (type == damageNotify) {
      const Clock::time_point drawn = Clock::now();
      const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
      if (windowPid(c, damage->drawable, netWmPid) == child) {
        milliseconds = std::chrono::duration<double, std::milli>(drawn - launch).count();
      }
    }
  }

  long resident = -1;
  if (milliseconds >= 0) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    resident = residentKiB(child);
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  xcb_disconnect(c);
  if (milliseconds < 0) {
    std::fprintf(stderr, "first_frame: %s showed no frame\n", argv[1]);
    return 1;
  }
  std::printf("%.1f %ld\n", milliseconds, resident);
  return 0;
}
