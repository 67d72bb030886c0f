#pragma once

#include <QRectF>
#include <QStringList>

namespace tuckbay {

// A snapshot that shows why items are or are not found; copied to the clipboard for support.
struct MenuBarDiagnosticReport {
    QString osVersion;
    bool accessibilityGranted = false;
    bool screenRecordingGranted = false;
    double menuBarHeight = 0; // points
    int discoveredCount = 0;
    QStringList lines;

    QString formattedText() const;

    // "(x,y wxh)" with every number truncated toward zero.
    static QString frameText(const QRectF& frame);
};

} // namespace tuckbay
