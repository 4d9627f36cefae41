// Times programs from their start to their window on the X display, by the server's own events
// rather than by looking every few milliseconds: a look with xdotool took 15 ms here, as long
// as the start it was to time. Usage:
//   brask_time_to_window RUNS TITLE -- PROGRAM [ARG...] [-- PROGRAM [ARG...]]...
// The programs are started in turn, RUNS times each. Each run ends when a top-level window
// titled exactly TITLE is mapped and then drawn into (the first damage the server reports on
// it); the program is then ended. Prints, per program, each run's milliseconds to the window
// mapped and to its first drawing, the medians, and each median's ratio to the last program's.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "brask_time_to_window: %s\n", why.c_str());
  std::exit(1);
}

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr),
      &std::free);
  if (!reply) Fail(std::string("cannot intern the atom ") + name);
  return reply->atom;
}

struct Display {
  xcb_connection_t* c = nullptr;
  xcb_window_t root = 0;
  xcb_atom_t netWmName = 0, utf8 = 0;
  uint8_t damageEvent = 0;
};

// The window's title as Qt sets it: _NET_WM_NAME in UTF-8, else WM_NAME.
std::string Title(const Display& d, xcb_window_t window) {
  const std::pair<xcb_atom_t, xcb_atom_t> names[] = {{d.netWmName, d.utf8},
                                                     {XCB_ATOM_WM_NAME, XCB_ATOM_STRING}};
  for (const auto& [property, type] : names) {
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(d.c, xcb_get_property(d.c, 0, window, property, type, 0, 256),
                               nullptr),
        &std::free);
    if (reply && xcb_get_property_value_length(reply.get()) > 0)
      return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                         xcb_get_property_value_length(reply.get()));
  }
  return {};
}

Display Connect() {
  Display d;
  d.c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(d.c)) Fail("cannot connect to the display (is DISPLAY set?)");
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(d.c, &xcb_damage_id);
  if (!damage || !damage->present) Fail("the display has no DAMAGE extension");
  d.damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
  free(xcb_damage_query_version_reply(
      d.c, xcb_damage_query_version(d.c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
      nullptr));
  d.root = xcb_setup_roots_iterator(xcb_get_setup(d.c)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(d.c, d.root, XCB_CW_EVENT_MASK, &mask);
  d.netWmName = Atom(d.c, "_NET_WM_NAME");
  d.utf8 = Atom(d.c, "UTF8_STRING");
  return d;
}

struct Run {
  double mapped = 0, drawn = 0;
};

// Starts the program and waits, for at most 20 s, for its window to be mapped and drawn.
Run TimeOnce(Display& d, const std::string& title, const std::vector<char*>& argv) {
  while (xcb_generic_event_t* stale = xcb_poll_for_event(d.c)) free(stale);
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    Fail(std::string("cannot start ") + argv[0]);
  xcb_window_t window = 0;  // the program's, once mapped
  Run run;
  while (true) {
    xcb_generic_event_t* event = xcb_poll_for_event(d.c);
    if (!event) {
      if (xcb_connection_has_error(d.c)) Fail("lost the display");
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) Fail(std::string(argv[0]) + " ended early");
      if (Milliseconds(start, Clock::now()) > 20000) {
        kill(pid, SIGKILL);
        Fail(std::string("no window titled \"") + title + "\" from " + argv[0] + " within 20 s");
      }
      pollfd fd{xcb_get_file_descriptor(d.c), POLLIN, 0};
      poll(&fd, 1, 100);
      continue;
    }
    const uint8_t type = event->response_type & 0x7f;
    const Clock::time_point now = Clock::now();
    if (type == XCB_CREATE_NOTIFY) {
      // Watched for drawing from its creation, before it can be drawn into.
      const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
      xcb_damage_create(d.c, xcb_generate_id(d.c), created->window,
                        XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
      xcb_flush(d.c);
    } else if (type == XCB_MAP_NOTIFY && !window) {
      const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
      if (Title(d, map->window) == title) {
        window = map->window;
        run.mapped = Milliseconds(start, now);
      }
    } else if (type == d.damageEvent && window) {
      const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
      if (damage->drawable == window) {
        run.drawn = Milliseconds(start, now);
        free(event);
        break;
      }
    }
    free(event);  // errors (a damage object of a window already gone) are of no interest
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
    std::fprintf(stderr, "usage: %s RUNS TITLE -- PROGRAM [ARG...] [-- PROGRAM [ARG...]]...\n",
                 argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  if (runs < 1) Fail(std::string("not a number of runs: \"") + argv[1] + "\"");
  const std::string title = argv[2];
  std::vector<std::vector<char*>> programs;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0)
      programs.emplace_back();
    else
      programs.back().push_back(argv[i]);
  }
  for (auto& program : programs) {
    if (program.empty()) Fail("a \"--\" with no program after it");
    program.push_back(nullptr);
  }
  Display display = Connect();
  std::vector<std::vector<Run>> times(programs.size());
  for (int r = 0; r < runs; ++r)
    for (size_t p = 0; p < programs.size(); ++p)
      times[p].push_back(TimeOnce(display, title, programs[p]));
  std::vector<Run> medians;
  for (const std::vector<Run>& runsOfOne : times) {
    std::vector<double> mapped, drawn;
    for (const Run& run : runsOfOne) {
      mapped.push_back(run.mapped);
      drawn.push_back(run.drawn);
    }
    medians.push_back({Median(mapped), Median(drawn)});
  }
  for (size_t p = 0; p < programs.size(); ++p) {
    std::printf("%s", programs[p][0]);
    for (size_t a = 1; programs[p][a]; ++a) std::printf(" %s", programs[p][a]);
    std::printf("\n  mapped (ms):");
    for (const Run& run : times[p]) std::printf(" %.1f", run.mapped);
    std::printf("\n  drawn (ms): ");
    for (const Run& run : times[p]) std::printf(" %.1f", run.drawn);
    std::printf("\n  median: mapped %.1f ms, drawn %.1f ms", medians[p].mapped, medians[p].drawn);
    if (p + 1 < programs.size())
      std::printf("; ratio to the last: mapped %.2f, drawn %.2f",
                  medians[p].mapped / medians.back().mapped,
                  medians[p].drawn / medians.back().drawn);
    std::printf("\n");
  }
  xcb_disconnect(display.c);
  return 0;
}
