#pragma once

#include "foundation/TProgress.h"
#include "model/TObjectRef.h"

#include <QDateTime>
#include <QHash>
#include <QPointF>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class TCursorMan;
class TEgoNetGraphDisplay;
class TEgoNetGraphEx;
class TEgoOrganizer;
class TLargeLayout;
class TMapOrganizer;
class TMapRings;
class TOrganizeThread;
class TOrganizedNode;
class TProtection;
class TSpringEmbeddingOrganizer;

// The graph file a view shows, and the one way of opening, saving and closing it and of running
// its layouts: the desktop program and circlewright-tool both go through here, so a file opens
// and saves the same way in both. Messages reach the user through UserDialogs().
class TGraphDocument
{
public:
    static inline const QString Untitled = QStringLiteral("Untitled");
    static inline const QString Extension = QStringLiteral(".eng");

    // With a host, clearing goes through it, so that zoom and scrolling start afresh as well.
    explicit TGraphDocument(TEgoNetGraphDisplay& view, TEgoNetGraphEx* host = nullptr);
    ~TGraphDocument();
    TGraphDocument(const TGraphDocument&) = delete;
    TGraphDocument& operator=(const TGraphDocument&) = delete;

    // The file's path, or Untitled while the graph was never opened or saved.
    const QString& FileName() const { return FFileName; }
    // Whether the name ends in ".eng", or ".engx" for a protected network (any case); other names
    // are never asked about.
    static bool IsGraphFileName(const QString& fileName);

    // What runs the reading of a file: by default at once; the program puts it on a worker
    // thread with a progress dialog and Cancel, a cancelled open changing nothing.
    TWorkRunner Runner;
    // Raised after a successful open, before the graph counts as unchanged (the program sets
    // up its pages here), and before a file is written (the pages commit what they hold).
    std::function<void()> OnOpened;
    // Works on a network read, on the reading's thread, before it replaces the graph: what the
    // program's pages would do to it anyway is done while the window still paints.
    std::function<void(TEgoNetModel&)> PrepareOpened;
    std::function<void()> OnSaving;

    // Reads the file; only a file that reads whole replaces the graph. A name that does not end
    // in ".eng" or ".engx", or names no file, reads nothing and says nothing; a file that is not
    // a graph file, or fails to read, says so. A protected file asks for its password first, and
    // its key then protects the network. On failure the graph, its file name, its changed state
    // and its protection stay exactly as they were. shownAs names the file in the password's
    // question when it is a copy of another (a recovery copy).
    bool Open(const QString& fileName, const QString& shownAs = QString());
    // The graph becomes a new, empty one, "Untitled", with the built-in display settings and
    // no password.
    void New();
    // Writes the graph to the file, which becomes the document's file. When it cannot be
    // written the reason is shown, and name, caption and the changed state stay as they were.
    // When another program changed the document's own file since it was opened or saved, the
    // user is asked before it is overwritten; a file deleted meanwhile is simply written again.
    bool SaveTo(const QString& fileName);
    // The window goes: a graph block of ours on the clipboard goes with it, and the key of a
    // protected network is wiped.
    void Close();
    // Writes what a save would write to another file, leaving the document's name and changed
    // state alone (a recovery copy, readable by its owner alone and protected as the network
    // is). Raises EStreamError when the file cannot be written.
    void WriteCopy(const QString& fileName) const;
    // The graph now belongs to that file (a recovered copy of it) without anything being read
    // or written.
    void Adopt(const QString& fileName);
    // The key of the network's password, none for a network without one. A new key (or none)
    // protects the next save and recovery copy; the one it replaces is wiped.
    const std::shared_ptr<TProtection>& Protection() const;
    void SetProtection(std::shared_ptr<TProtection> protection);

    // Layouts. Pausing keeps the current layout's state; starting prepares a new run from the
    // current positions.
    void PauseLayout();
    void StartLayout();
    // Makes the spring layout the current one, not animated.
    TSpringEmbeddingOrganizer& UseSpringLayout();
    // Makes the layout around the centre (which may be none) the current one.
    TEgoOrganizer& PrepareEgoLayout(TOrganizedNode* centre, bool animate);
    // The Organize command: the whole graph once by the spring layout, hourglass until done.
    void Organize();
    // Persons new to the network's links (IDs) are placed beside those they are linked to and
    // settled by the spring layout; with holdOthers nobody else moves (an import), otherwise
    // the whole network is organized around them as Organize does (links made).
    void PlaceNewcomers(const QSet<QString>& newcomers, bool holdOthers);
    // The layout around a person, animated.
    void StartEgoLayout(TOrganizedNode* person);
    // Makes the personal map around the centre the current layout, in sectors by the person
    // attribute, or by link type when it is empty. Each run maps the network as it is then; the
    // rings and sector names appear when a run has brought everybody to their places.
    TMapOrganizer& PreparePersonalMap(TOrganizedNode* centre, const QString& attribute, bool animate);
    // The personal map around a person, animated.
    void StartPersonalMap(TOrganizedNode* centre, const QString& attribute);
    // Makes the move to the places of a layout for large networks the current layout: the
    // persons it placed go there, fitted to the window as Best Fit would fit them, and a network
    // that had to shrink for that leaves the host zoomed out by as much; persons it left out stay.
    TMapOrganizer& PrepareLargeLayout(const TLargeLayout& layout, bool animate);
    // The same, animated.
    void StartLargeLayout(const TLargeLayout& layout);
    static inline const QString LargeLayoutName = QStringLiteral("Layout for Large Networks");
    // A layout run ended: the links are straightened and the hourglass goes.
    void LayoutDone();
    TEgoOrganizer* EgoLayout() const { return FEgoLayout.get(); }
    bool LayoutRunning() const;

private:
    // What the file on disk looked like when this document last read or wrote it.
    struct TStamp
    {
        bool Exists = false;
        qint64 Size = 0;
        QDateTime Modified;
        bool operator==(const TStamp&) const = default;
    };
    static TStamp StampOf(const QString& fileName);
    void ShowLayoutCursor();

    // The large layout's places, scaled and shifted as Best Fit would fit them in the window;
    // zoom becomes the scale where that is less than 1.
    QHash<QString, QPointF> FittedPlan(const TLargeLayout& layout, double& zoom) const;
    // Puts an organizer that moves every person to a planned place in charge, made at first use.
    TMapOrganizer& PrepareMove(std::unique_ptr<TMapOrganizer>& organizer, const QString& name,
                               std::function<QHash<QString, QPointF>()> plan, bool animate);
    // Runs the organizer just prepared; the layout's cursor goes once it has stopped.
    void StartPrepared();
    // Where the persons go on the map around centre, and the rings they will show.
    QHash<QString, QPointF> PlanPersonalMap(const TObjectRef<TOrganizedNode>& centre, const QString& attribute);

    TEgoNetGraphDisplay& FView;
    TEgoNetGraphEx* FHost;
    QString FFileName = Untitled;
    TStamp FStamp;
    std::unique_ptr<TEgoOrganizer> FEgoLayout;
    std::unique_ptr<TMapOrganizer> FMapLayout;
    std::unique_ptr<TMapOrganizer> FLargeLayout;
    // The rings of the map being made, shown when its run arrives.
    std::unique_ptr<TMapRings> FComingRings;
    // The hourglass of a running layout, held until it reports done.
    std::shared_ptr<TCursorMan> FLayoutCursor;
};
