#include "linux/X11HotKeys.h"

#include <QKeySequence>
#include <QSocketNotifier>

// Xlib's macros (None, Bool, Status…) would clash with Qt's names: it comes last.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace tuckbay::xdg {

namespace {

    constexpr unsigned lockModifiers[] = { 0, LockMask, Mod2Mask, LockMask | Mod2Mask };

    // Set while a grab is being checked: X reports a refused grab as an error, not as an answer.
    bool grabRefused = false;

    int noteRefusal(Display*, XErrorEvent* error)
    {
        if (error->error_code == BadAccess)
            grabRefused = true;
        return 0;
    }

    std::optional<KeySym> keySymOf(quint32 macKeyCode)
    {
        if (macKeyCode == keyCodeM)
            return XK_m;
        return std::nullopt;
    }

    unsigned modifiersOf(quint32 macModifiers)
    {
        unsigned modifiers = 0;
        if (macModifiers & cmdKeyModifier)
            modifiers |= ControlMask;
        if (macModifiers & optionKeyModifier)
            modifiers |= Mod1Mask;
        return modifiers;
    }

} // namespace

X11HotKeys::X11HotKeys(const QByteArray& display)
    : m_display(XOpenDisplay(display.isEmpty() ? nullptr : display.constData()))
{
    if (!m_display)
        return;
    m_events = std::make_unique<QSocketNotifier>(ConnectionNumber(m_display), QSocketNotifier::Read);
    QObject::connect(m_events.get(), &QSocketNotifier::activated, m_events.get(), [this] { readEvents(); });
}

X11HotKeys::~X11HotKeys()
{
    m_events.reset();
    if (m_display)
        XCloseDisplay(m_display);
}

std::optional<EventHandlerRef> X11HotKeys::installHotKeyPressedHandler(std::function<void()> handler)
{
    if (!m_display)
        return std::nullopt;
    m_handler = std::move(handler);
    return EventHandlerRef { 1 };
}

QStringList X11HotKeys::keyCaps(quint32 keyCode, quint32 modifiers) const
{
    Qt::KeyboardModifiers held;
    if (modifiers & cmdKeyModifier)
        held |= Qt::ControlModifier;
    if (modifiers & optionKeyModifier)
        held |= Qt::AltModifier;
    const QKeyCombination combination(held, keyCode == keyCodeM ? Qt::Key_M : Qt::Key_unknown);
    // Qt writes the keys as this desktop does ("Ctrl+Alt+M"); a "+" key itself is never among them.
    return QKeySequence(combination).toString(QKeySequence::NativeText).split(u'+');
}

void X11HotKeys::removeEventHandler(EventHandlerRef)
{
    m_handler = nullptr;
}

std::optional<HotKeyRef> X11HotKeys::registerEventHotKey(quint32 keyCode, quint32 modifiers, HotKeyID)
{
    const std::optional<KeySym> keySym = keySymOf(keyCode);
    if (!m_display || !keySym)
        return std::nullopt;
    const Grab combination { XKeysymToKeycode(m_display, *keySym), modifiersOf(modifiers) };
    if (combination.keyCode == 0 || !grab(combination))
        return std::nullopt;
    m_grabs.insert(++m_lastRef, combination);
    return HotKeyRef { m_lastRef };
}

void X11HotKeys::unregisterEventHotKey(HotKeyRef ref)
{
    if (const auto grabbed = m_grabs.constFind(quint64(ref)); grabbed != m_grabs.cend()) {
        ungrab(*grabbed);
        m_grabs.erase(grabbed);
    }
}

bool X11HotKeys::grab(const Grab& combination)
{
    const Window root = DefaultRootWindow(m_display);
    XSync(m_display, False);
    grabRefused = false;
    const auto previous = XSetErrorHandler(noteRefusal);
    for (const unsigned locks : lockModifiers)
        XGrabKey(m_display, combination.keyCode, combination.modifiers | locks, root, True, GrabModeAsync,
            GrabModeAsync);
    XSync(m_display, False);
    XSetErrorHandler(previous);
    if (grabRefused) {
        ungrab(combination);
        return false;
    }
    return true;
}

void X11HotKeys::ungrab(const Grab& combination)
{
    const Window root = DefaultRootWindow(m_display);
    for (const unsigned locks : lockModifiers)
        XUngrabKey(m_display, combination.keyCode, combination.modifiers | locks, root);
    XFlush(m_display);
}

void X11HotKeys::readEvents()
{
    while (XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type != KeyPress)
            continue;
        const unsigned modifiers = event.xkey.state & ~(LockMask | Mod2Mask);
        for (const Grab& combination : std::as_const(m_grabs)) {
            if (int(event.xkey.keycode) == combination.keyCode && modifiers == combination.modifiers
                && m_handler)
                m_handler();
        }
    }
}

} // namespace tuckbay::xdg
