#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class TEgoNetGraphEx;

// View: Zoom In, Zoom Out and Best Fit (the tool bar's own actions), Magnify, the labels choice,
// Show Photos and Show Legend. Magnify is how large the screen shows the picture: it moves
// nobody, is no change of the network and no step of Undo, and the program keeps it in its
// settings file for the next start. Show Photos is the network's display switch for the persons'
// pictures: saved with the network, one step of Undo.
class TViewMenu : public QObject
{
public:
    struct TActions
    {
        QMenu* View;
        QAction* MagnifyLarger;
        QAction* MagnifySmaller;
        QAction* MagnifyActual;
        QAction* LabelsAlways;
        QAction* LabelsReadable;
        QAction* ShowPhotos;
        QAction* ZoomIn;
    };
    // chooseLabels is the Display page's own choice of "Labels:" (true: when readable).
    TViewMenu(TEgoNetGraphEx& host, const TActions& actions, std::function<void(bool)> chooseLabels,
              QObject* parent = nullptr);

    // A short word of what was done, for the status bar.
    std::function<void(const QString&)> OnDone;

    void ShowPhotos(bool shown);

private:
    // The items show the view's present state.
    void Shown();
    void Magnified();

    TEgoNetGraphEx& FHost;
    TActions FActions;
    std::function<void(bool)> FChooseLabels;
};
