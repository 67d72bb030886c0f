#include "ui/common/WindowCompositing.h"

#include <QGuiApplication>

// Xlib's macros (None, Bool, Status…) would clash with Qt's names: it comes last.
#include <X11/Xlib.h>

namespace tuckbay::ui {

// A compositing manager owns the selection _NET_WM_CM_S<n> of the screen it composites.
bool windowSystemComposites()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    // Unsure, the panel takes the look that shows nothing black.
    if (!display)
        return false;
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display));
    const Atom atom = XInternAtom(display, selection.constData(), False);
    return XGetSelectionOwner(display, atom) != 0;
}

} // namespace tuckbay::ui
