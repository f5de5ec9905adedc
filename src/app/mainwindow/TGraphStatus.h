#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QLabel;
class QStatusBar;
class TEgoNetGraphEx;

// The status bar under the graph: persons and links shown and in all, the selection and the zoom,
// kept up to date while the window is shown, and a short word after a command.
class TGraphStatus : public QObject
{
public:
    TGraphStatus(QStatusBar& bar, TEgoNetGraphEx& host);

    // Also runs with every update (the window's unsaved-changes mark).
    std::function<void()> OnUpdate;

    // Shown for a few seconds over the left part of the bar.
    void ShowMessage(const QString& text);
    void Update();

private:
    QStatusBar& FBar;
    TEgoNetGraphEx& FHost;
    QLabel* FCounts;
    QLabel* FSelection;
    QLabel* FZoom;
    QTimer FTimer;
};
