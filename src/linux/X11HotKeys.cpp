#include "linux/X11HotKeys.h"

#include "core/platform/MacKeyCodes.h"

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

    // Qt's key codes of printable keys are their Latin-1 characters, as X's key symbols are (in lower
    // case, as the key itself is named).
    std::optional<KeySym> keySymOf(Qt::Key key)
    {
        if (key >= Qt::Key_F1 && key <= Qt::Key_F20)
            return XK_F1 + (key - Qt::Key_F1);
        if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde)
            return QChar(key).toLower().unicode();
        static const QHash<int, KeySym> named { { Qt::Key_Left, XK_Left }, { Qt::Key_Right, XK_Right },
            { Qt::Key_Up, XK_Up }, { Qt::Key_Down, XK_Down }, { Qt::Key_Return, XK_Return },
            { Qt::Key_Tab, XK_Tab }, { Qt::Key_Backspace, XK_BackSpace }, { Qt::Key_Delete, XK_Delete },
            { Qt::Key_Escape, XK_Escape }, { Qt::Key_Home, XK_Home }, { Qt::Key_End, XK_End },
            { Qt::Key_PageUp, XK_Prior }, { Qt::Key_PageDown, XK_Next } };
        const auto found = named.constFind(key);
        return found == named.cend() ? std::nullopt : std::optional(*found);
    }

    // Command is Control and Option is Alt, as Qt names a Mac's keys; the Mac's Control is the logo key.
    unsigned modifiersOf(Qt::KeyboardModifiers held)
    {
        unsigned modifiers = 0;
        if (held & Qt::ControlModifier)
            modifiers |= ControlMask;
        if (held & Qt::AltModifier)
            modifiers |= Mod1Mask;
        if (held & Qt::ShiftModifier)
            modifiers |= ShiftMask;
        if (held & Qt::MetaModifier)
            modifiers |= Mod4Mask;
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

std::optional<EventHandlerRef> X11HotKeys::installHotKeyPressedHandler(std::function<void(HotKeyID)> handler)
{
    if (!m_display)
        return std::nullopt;
    m_handler = std::move(handler);
    return EventHandlerRef { 1 };
}

QStringList X11HotKeys::keyCaps(quint32 keyCode, quint32 modifiers) const
{
    const std::optional<QKeyCombination> combination = MacKeyCodes::toQt({ keyCode, modifiers });
    if (!combination)
        return MacKeyCodes::keyCaps({ keyCode, modifiers });
    // Qt writes the keys as this desktop does ("Ctrl+Alt+M"); a "+" key itself is never among them.
    return QKeySequence(*combination).toString(QKeySequence::NativeText).split(u'+');
}

// An X server does not say which client holds a grab.
std::optional<QString> X11HotKeys::holderOf(quint32, quint32) const
{
    return std::nullopt;
}

void X11HotKeys::removeEventHandler(EventHandlerRef)
{
    m_handler = nullptr;
}

std::optional<HotKeyRef> X11HotKeys::registerEventHotKey(quint32 keyCode, quint32 modifiers, HotKeyID id)
{
    const std::optional<QKeyCombination> qtCombination = MacKeyCodes::toQt({ keyCode, modifiers });
    const std::optional<KeySym> keySym = qtCombination ? keySymOf(qtCombination->key()) : std::nullopt;
    if (!m_display || !keySym)
        return std::nullopt;
    const Grab combination { XKeysymToKeycode(m_display, *keySym),
        modifiersOf(qtCombination->keyboardModifiers()), id };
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
                m_handler(combination.id);
        }
    }
}

} // namespace tuckbay::xdg
