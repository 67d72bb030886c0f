#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace tuckbay::xdg {

// One entry of a com.canonical.dbusmenu menu as its peer describes it, every property at the protocol's
// default until the peer sends it.
struct DBusMenuEntry final {
    Q_DECLARE_TR_FUNCTIONS(DBusMenuEntry)

public:
    enum class Type { Standard, Separator };
    enum class Toggle { None, Checkmark, Radio };
    enum class ToggleState { Off, On, Indeterminate };

    // The longest icon-data read; a menu's icons are a few dozen points wide.
    static constexpr qsizetype largestIconData = 256 * 1024;
    // The largest icon decoded, in pixels each way.
    static constexpr int largestIconSide = 256;

    int id = 0;
    Type type = Type::Standard;
    // As the peer wrote it: `_` marks the mnemonic, `__` is an underscore.
    QString label;
    bool enabled = true;
    bool visible = true;
    QString iconName;
    QImage icon;
    Toggle toggle = Toggle::None;
    ToggleState toggleState = ToggleState::Indeterminate;
    // children-display "submenu": the entry opens a submenu, even one whose children come later.
    bool opensSubmenu = false;
    QList<int> children;

    // Takes the property `name` as the peer sent it; an invalid `value` (a property the peer removed)
    // brings back the default. A value of the wrong type or beyond the bounds gives the default too and
    // answers the line to report. Properties this model does not show are ignored.
    std::optional<QString> setProperty(const QString& name, const QVariant& value);

    bool hasSubmenu() const { return opensSubmenu || !children.isEmpty(); }

    // The label as a Qt text: the mnemonic written `&`, a literal `&` doubled.
    QString qtLabel() const;
};

} // namespace tuckbay::xdg
