// Cold start from outside, as a user sees it: from starting the process to
// the window being shown (the page's ready call), and to the first frame of
// page content (the window's centre pixel leaving the background colour).
// The app and the bare WebKitGTK window are measured alternately in one run.
//
// usage: startup_bench <app> <bare window> [rounds]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr unsigned long kBackground = 0x141210;

struct Sample {
  double shown_ms = -1;
  double painted_ms = -1;
};

Window find_window(Display* display, Window root) {
  Window parent, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      if (std::strcmp(name, "Lumora Writer") == 0) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable) {
          found = children[i];
        }
      }
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

unsigned long centre_pixel(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return kBackground;
  XImage* image = XGetImage(display, window, attributes.width / 2, attributes.height * 45 / 100, 1, 1,
                            AllPlanes, ZPixmap);
  if (!image) return kBackground;
  unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

Sample measure(Display* display, const std::string& program, const std::string& data_dir) {
  Sample sample;
  const auto start = Clock::now();
  pid_t child = ::fork();
  if (child == 0) {
    ::setenv("LUMORA_WRITER_DIR", data_dir.c_str(), 1);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  auto elapsed = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
  Window root = DefaultRootWindow(display);
  Window window = 0;
  while (elapsed() < 20000) {
    if (!window) {
      window = find_window(display, root);
      if (window) sample.shown_ms = elapsed();
    }
    if (window) {
      unsigned long pixel = centre_pixel(display, window);
      if (pixel != kBackground && pixel != 0) {
        sample.painted_ms = elapsed();
        break;
      }
    }
    ::usleep(500);
  }
  ::kill(child, SIGKILL);
  int status;
  ::waitpid(child, &status, 0);
  ::usleep(200000);  // let the server forget the window
  return sample;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_bench <app> <bare window> [rounds]\n");
    return 2;
  }
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 7;
  // Windows come and go while they are inspected; such errors are expected.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "startup_bench: no X display\n");
    return 1;
  }
  const std::string data_dir =
      (std::filesystem::temp_directory_path() / ("lumora-startup-" + std::to_string(::getpid()))).string();
  std::vector<double> app_shown, app_painted, bare_shown, bare_painted;
  // One unmeasured start of each warms the file cache for both.
  measure(display, argv[1], data_dir);
  measure(display, argv[2], data_dir);
  for (int i = 0; i < rounds; ++i) {
    Sample app = measure(display, argv[1], data_dir);
    Sample bare = measure(display, argv[2], data_dir);
    app_shown.push_back(app.shown_ms);
    app_painted.push_back(app.painted_ms);
    bare_shown.push_back(bare.shown_ms);
    bare_painted.push_back(bare.painted_ms);
  }
  std::error_code ec;
  std::filesystem::remove_all(data_dir, ec);
  const double as = median(app_shown), ap = median(app_painted);
  const double bs = median(bare_shown), bp = median(bare_painted);
  std::printf("start-up to app_ready (window shown): %.0f ms, bare window %.0f ms, ratio %.2fx (target <= 1.25x)\n",
              as, bs, as / bs);
  std::printf("start-up to first paint:              %.0f ms, bare window %.0f ms, ratio %.2fx (target <= 1.25x)\n",
              ap, bp, ap / bp);
  XCloseDisplay(display);
  return 0;
}
