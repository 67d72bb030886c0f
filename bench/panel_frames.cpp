// Times the shelf panel as a person sees it, at the X level: from a click on Tuckbay's item in the
// menu bar to the panel's first frame with real content, and from a keystroke in its search field to
// the frame that shows the filtered list. Driven by bench/panel_frames.sh, which starts Xvfb and Tuckbay.
//   panel_frames CLICK_X CLICK_Y OPENINGS KEYSTROKES
// prints one line per measurement: "open N FIRST SETTLED" and "key N FIRST SETTLED" in milliseconds.
//
// How a frame is told: after the input is sent the panel's pixels are read back with XGetImage every
// millisecond, and each picture that differs from the last is kept with the time it was first seen.
// Once the picture has not changed for a while it is final. FIRST is the first picture that differs
// from what was there before (the screen under the new window, or the panel before the keystroke);
// SETTLED is the first picture that is the final one, which for an opening means the panel with its
// items drawn and for a keystroke the filtered list. Pictures count as the same when fewer than
// `samePart` of their pixels differ, so that the blinking text cursor is no change. With
// PANEL_FRAMES_PICTURES set to a folder, every picture seen is written there (open-N-M.ppm, key-N-M.ppm, and
// what was beneath the panel: open-N-beneath.ppm) to look at.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

// The machine has the XTest library but not its headers; these are its declarations.
extern "C" {
int XTestFakeButtonEvent(Display*, unsigned int button, Bool isPress, unsigned long delay);
int XTestFakeKeyEvent(Display*, unsigned int keycode, Bool isPress, unsigned long delay);
int XTestFakeMotionEvent(Display*, int screen, int x, int y, unsigned long delay);
}

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto pollInterval = std::chrono::milliseconds(1);
// Longer than any pause between two frames of one change, shorter than the cursor's blink (500 ms).
constexpr auto settledAfter = std::chrono::milliseconds(450);
constexpr auto afterClosing = std::chrono::milliseconds(500);
constexpr auto giveUpAfter = std::chrono::seconds(20);
// The text cursor is about 15 pixels, the panel's rounded corners (unpainted, so the screen's) some 200;
// a frame that draws the panel or changes its list changes most of its 250,000.
constexpr double samePart = 0.01;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

struct Frame {
    Clock::time_point seen;
    Picture picture;
};

struct Timing {
    double firstMs = -1;
    double settledMs = -1;
};

Display* display = nullptr;

int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
} // a window that unmaps while it is read

std::optional<Picture> grab(Window window, int x, int y, int width, int height)
{
    XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    Picture picture { width, height, std::vector<std::uint32_t>(static_cast<size_t>(width) * height) };
    // Xvfb's 24-bit screen keeps 32 bits a pixel, in rows of bytes_per_line.
    for (int row = 0; row < height; ++row)
        std::memcpy(&picture.pixels[static_cast<size_t>(row) * width],
            image->data + row * image->bytes_per_line, static_cast<size_t>(width) * sizeof(std::uint32_t));
    XDestroyImage(image);
    return picture;
}

bool same(const Picture& a, const Picture& b)
{
    if (a.width != b.width || a.height != b.height)
        return false;
    const long differing = std::inner_product(a.pixels.begin(), a.pixels.end(), b.pixels.begin(), 0L,
        std::plus<>(), [](std::uint32_t p, std::uint32_t q) { return (p ^ q) & 0xffffff ? 1L : 0L; });
    return differing < samePart * static_cast<double>(a.pixels.size());
}

std::set<Window> viewableTopLevels()
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::set<Window> windows;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return windows;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
            windows.insert(children[i]);
    }
    XFree(children);
    return windows;
}

std::optional<Picture> grabWindow(Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    return grab(window, 0, 0, attributes.width, attributes.height);
}

// A picture as a binary PPM, which any viewer opens.
void save(const Picture& picture, const std::string& name)
{
    const char* folder = std::getenv("PANEL_FRAMES_PICTURES");
    if (!folder)
        return;
    std::ofstream file(std::string(folder) + "/" + name + ".ppm", std::ios::binary);
    file << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
    for (const std::uint32_t pixel : picture.pixels)
        file << static_cast<char>(pixel >> 16) << static_cast<char>(pixel >> 8) << static_cast<char>(pixel);
}

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Reads the window's pictures until they settle; `before` is what showed there before the input.
Timing watch(
    Window window, Clock::time_point sent, const std::optional<Picture>& before, const std::string& name)
{
    std::vector<Frame> frames;
    // A busy program shows nothing new for a while: the wait for the picture to settle starts once
    // something has changed.
    bool changed = !before;
    while (Clock::now() - sent < giveUpAfter) {
        std::this_thread::sleep_for(pollInterval);
        std::optional<Picture> picture = grabWindow(window);
        const auto now = Clock::now();
        if (picture && (frames.empty() || picture->pixels != frames.back().picture.pixels)) {
            changed = changed || !same(*picture, *before);
            frames.push_back({ now, std::move(*picture) });
        } else if (changed && now - frames.back().seen > settledAfter)
            break;
    }
    for (size_t i = 0; i < frames.size(); ++i)
        save(frames[i].picture, name + "-" + std::to_string(i));
    Timing timing;
    if (frames.empty())
        return timing;
    const Picture& final = frames.back().picture;
    for (const Frame& frame : frames) {
        if (timing.firstMs < 0 && (!before || !same(frame.picture, *before)))
            timing.firstMs = msBetween(sent, frame.seen);
        if (same(frame.picture, final)) {
            timing.settledMs = msBetween(sent, frame.seen);
            break;
        }
    }
    return timing;
}

void pressKey(KeySym symbol)
{
    const unsigned int code = XKeysymToKeycode(display, symbol);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

void click(int x, int y)
{
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XSync(display, False);
    XTestFakeButtonEvent(display, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display, Button1, False, CurrentTime);
    XFlush(display);
}

// The new window the click opened, waited for; the time it was sent in `sent`.
std::optional<Window> openPanel(int x, int y, Clock::time_point& sent)
{
    const std::set<Window> before = viewableTopLevels();
    sent = Clock::now();
    click(x, y);
    while (Clock::now() - sent < giveUpAfter) {
        for (Window window : viewableTopLevels())
            if (!before.contains(window))
                return window;
        std::this_thread::sleep_for(pollInterval);
    }
    return std::nullopt;
}

bool closePanel(Window panel)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        pressKey(XK_Escape);
        for (int wait = 0; wait < 5000; ++wait) {
            std::this_thread::sleep_for(pollInterval);
            if (!viewableTopLevels().contains(panel)) {
                // The desktop beneath repaints what the panel covered, before it is read as what the
                // next opening's panel has to differ from.
                std::this_thread::sleep_for(afterClosing);
                return true;
            }
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: panel_frames CLICK_X CLICK_Y OPENINGS KEYSTROKES\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const int openings = std::atoi(argv[3]), keystrokes = std::atoi(argv[4]);
    display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "panel_frames: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    const int screenWidth = DisplayWidth(display, 0), screenHeight = DisplayHeight(display, 0);

    for (int opening = 1; opening <= openings; ++opening) {
        const std::optional<Picture> screen = grab(root, 0, 0, screenWidth, screenHeight);
        Clock::time_point sent;
        const std::optional<Window> panel = openPanel(x, y, sent);
        if (!panel) {
            std::fprintf(stderr, "panel_frames: no window opened after the click\n");
            return 1;
        }
        // What the server showed where the panel opened: the screen beneath it.
        XWindowAttributes attributes;
        XGetWindowAttributes(display, *panel, &attributes);
        std::optional<Picture> beneath;
        if (screen) {
            beneath = Picture { attributes.width, attributes.height, {} };
            for (int row = attributes.y; row < attributes.y + attributes.height; ++row)
                for (int column = attributes.x; column < attributes.x + attributes.width; ++column)
                    beneath->pixels.push_back(
                        row >= 0 && row < screenHeight && column >= 0 && column < screenWidth
                            ? screen->pixels[static_cast<size_t>(row) * screenWidth + column]
                            : 0);
        }
        if (beneath)
            save(*beneath, "open-" + std::to_string(opening) + "-beneath");
        const Timing open = watch(*panel, sent, beneath, "open-" + std::to_string(opening));
        std::printf("open %d %.1f %.1f\n", opening, open.firstMs, open.settledMs);
        std::fflush(stdout);

        // Typed on the last opening: a digit that keeps some items, then Backspace that brings all back.
        for (int key = 1; opening == openings && key <= keystrokes; ++key) {
            const std::optional<Picture> shown = grabWindow(*panel);
            sent = Clock::now();
            pressKey(key % 2 ? XK_7 : XK_BackSpace);
            const Timing typed = watch(*panel, sent, shown, "key-" + std::to_string(key));
            std::printf("key %d %.1f %.1f\n", key, typed.firstMs, typed.settledMs);
            std::fflush(stdout);
        }
        if (!closePanel(*panel)) {
            std::fprintf(stderr, "panel_frames: the panel did not close on Escape\n");
            return 1;
        }
    }
    XCloseDisplay(display);
    return 0;
}
