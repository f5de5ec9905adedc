/*
 * Keeps snapshots of the whole graph (a model copy, caption, description and display settings) as
 * a current state between an undo stack and a redo stack. Record only queues a step name. A
 * zero-interval single-shot timer calls Flush once control returns to the event loop, which
 * captures the state, drops it if nothing changed, and otherwise pushes the old current onto undo
 * and clears redo. Each capture gets a new serial; comparing the current serial with the saved one
 * decides the view's changed flag. Sizes are estimated per state and summed in FBytes, and Trim
 * drops the oldest undo states while the sum exceeds Cap.
 */
#include "view/TUndoHistory.h"

#include "model/SameContent.h"
#include "view/TEgoNetGraphDisplay.h"

#include <QBuffer>

#include <utility>

namespace {

// What a copied object takes beyond the texts and pictures it shares: a guess that errs on the
// safe side, good enough for a cap of hundreds of megabytes.
constexpr qint64 kNodeBytes = 512;
constexpr qint64 kLinkBytes = 384;
constexpr qint64 kAttributeBytes = 16;

} // namespace

struct TUndoHistory::TState
{
    QString Step;
    qint64 Serial = 0;
    qint64 Bytes = 0;
    TEgoNetModel Model;
    QString Caption;
    QString Description;
    TEgoNetDisplaySettings Settings;
};

TUndoHistory::TUndoHistory(TEgoNetGraphDisplay& view)
    : FView(view)
{
    FFlushTimer.setSingleShot(true);
    FFlushTimer.setInterval(0);
    QObject::connect(&FFlushTimer, &QTimer::timeout, [this] { Flush(); });
    Reset();
}

TUndoHistory::~TUndoHistory() = default;

// The serial grows even for captures that Flush later discards. With 10 persons, 20 links and 30
// attributes the estimate is 5120 + 7680 + 480 = 13280 bytes.
std::unique_ptr<TUndoHistory::TState> TUndoHistory::Capture(const QString& step)
{
    auto state = std::make_unique<TState>();
    state->Step = step;
    state->Serial = ++FSerial;
    state->Model.CopyFrom(FView.Model());
    state->Caption = FView.Caption;
    state->Description = FView.Description;
    state->Settings = FView.Settings();
    state->Settings.CaptureFromView();
    qint64 attributes = 0;
    for (const TOrganizedNode* node : state->Model.Nodes())
        attributes += node->Attributes.size();
    for (const TEgoNetEdge* link : state->Model.Links())
        attributes += link->Attributes.size();
    state->Bytes = state->Model.NodeCount() * kNodeBytes + state->Model.LinkCount() * kLinkBytes +
                   attributes * kAttributeBytes;
    return state;
}

bool TUndoHistory::SameContent(const TState& a, const TState& b)
{
    if (a.Caption != b.Caption || a.Description != b.Description || !::SameContent(a.Model, b.Model))
        return false;
    // The settings as their block in the file has them.
    const auto block = [](const TEgoNetDisplaySettings& settings) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        settings.WriteToStream(buffer);
        return buffer.data();
    };
    return block(a.Settings) == block(b.Settings);
}

void TUndoHistory::Restore(const TState& state)
{
    // The step keeps its copy for a later redo or undo.
    TEgoNetModel model;
    model.CopyFrom(state.Model);
    FView.TakeGraph(TGraphHeader{state.Caption, state.Description}, state.Settings, model);
    FView.SetIsChanged(state.Serial != FSavedSerial);
    if (OnRestored)
        OnRestored();
}

void TUndoHistory::Reset()
{
    // Afterwards the current state is the only one and counts as saved.
    FFlushTimer.stop();
    FPending.clear();
    FUndo.clear();
    FRedo.clear();
    FDropped = false;
    FCurrent = Capture(QString());
    FSavedSerial = FCurrent->Serial;
    FBytes = FCurrent->Bytes;
    Changed();
}

void TUndoHistory::Record(const QString& step)
{
    FPending = step;
    FFlushTimer.start();
}

bool TUndoHistory::Flush()
{
    FFlushTimer.stop();
    if (FPending.isEmpty())
        return false;
    auto next = Capture(std::exchange(FPending, QString()));
    // An edit that was reverted before the flush makes no step, but the changed flag is still
    // recomputed against the saved serial.
    if (SameContent(*next, *FCurrent)) {
        FView.SetIsChanged(FCurrent->Serial != FSavedSerial);
        Changed();
        return false;
    }
    FUndo.push_back(std::move(FCurrent));
    FCurrent = std::move(next);
    FBytes += FCurrent->Bytes;
    // Redo states are discarded below, so their bytes leave the sum.
    for (const auto& state : FRedo)
        FBytes -= state->Bytes;
    FRedo.clear();
    Trim();
    Changed();
    return true;
}

void TUndoHistory::Amend()
{
    FFlushTimer.stop();
    FPending.clear();
    FBytes -= FCurrent->Bytes;
    // Replaces the current state in place under its own step name, with no new undo entry. The
    // pending step is dropped.
    FCurrent = Capture(FCurrent->Step);
    FBytes += FCurrent->Bytes;
    Trim();
    Changed();
}

void TUndoHistory::Trim()
{
    // Only undo states are dropped. The current state and any redo states stay even when they
    // alone exceed Cap.
    while (FBytes > Cap && !FUndo.empty()) {
        FBytes -= FUndo.front()->Bytes;
        FUndo.pop_front();
        FDropped = true;
    }
}

void TUndoHistory::MarkSaved()
{
    Flush();
    FSavedSerial = FCurrent->Serial;
}

QString TUndoHistory::UndoText() const
{
    if (FUndo.empty())
        return QStringLiteral("Undo");
    // Names the current state's step, because that is the step an undo takes back.
    const QString text = QStringLiteral("Undo ") + FCurrent->Step;
    return FDropped ? text + QStringLiteral(" (oldest steps dropped)") : text;
}

QString TUndoHistory::RedoText() const
{
    return FRedo.empty() ? QStringLiteral("Redo") : QStringLiteral("Redo ") + FRedo.back()->Step;
}

void TUndoHistory::Undo()
{
    // Flushing first turns a pending change into a step, so undo takes back that change and not
    // the one before it.
    Flush();
    if (FUndo.empty())
        return;
    FRedo.push_back(std::move(FCurrent));
    FCurrent = std::move(FUndo.back());
    FUndo.pop_back();
    Restore(*FCurrent);
    Changed();
}

void TUndoHistory::Redo()
{
    // Flushing first makes any pending change a new step, and that clears the redo stack.
    Flush();
    if (FRedo.empty())
        return;
    FUndo.push_back(std::move(FCurrent));
    FCurrent = std::move(FRedo.back());
    FRedo.pop_back();
    Restore(*FCurrent);
    Changed();
}

void TUndoHistory::Changed()
{
    if (OnChanged)
        OnChanged();
}
